#pragma once

#include <QString>

class HyperLink;

// The address a previous-format video or sound played, as it goes into the
// attributes of the embed code that replaces it: a web address as typed, a
// file of the site under the published folder of user files, nothing for any
// other link. The link comes from a page file, so the address is escaped for
// an HTML attribute (quoted with ' or "): a hostile page cannot add markup
// to the generated site.
QString legacyMediaAddress(const HyperLink &link);
