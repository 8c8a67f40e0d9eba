#pragma once

#include <QString>

// The one check every address goes through before a generated page names
// it (link targets, frame sources, media and picture addresses): a browser
// follows only relative addresses and the http, https and mailto schemes
// from it. "javascript:", "data:", "vbscript:" and every other scheme could
// run code in the site's origin and are refused.
//
// The scheme is read the way a browser reads it: blanks and control
// characters anywhere are ignored, and character references (which the
// attribute would decode) are decoded. An "&" left before the first "/",
// "?" or "#" could still hide a colon, so such an address is refused too.
bool isSafePageAddress(const QString &address);

// The scheme of an address as a browser reads it, in lower case; empty for
// a relative address or one whose scheme cannot be read safely (see above,
// then isSafePageAddress is false).
QString pageAddressScheme(const QString &address, bool *readable = nullptr);
