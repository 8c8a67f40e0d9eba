#pragma once

// What the user reads when a write of the open site failed: what failed, the
// system's reason, and what to do next. The writers' own errors name a file
// and a reason only ("No space left on device (…/web_project.xml)"), which
// tells a user neither what was lost nor how to get it back; every place
// that reports such a failure words it here, the same way.

#include <QString>

namespace SaveFailureText {

// A file of the site itself (its project file, its page trees) not written.
QString site(const QString &reason);
// A page not written; name is the one the pages panel shows.
QString page(const QString &name, const QString &reason);

} // namespace SaveFailureText
