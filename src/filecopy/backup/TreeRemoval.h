#pragma once

#include <QString>

// Removes a folder and everything below it without ever following a symbolic
// link: a link is removed itself, never the content it points to. True when
// nothing is left (also when nothing was there); a path that is itself a link
// is removed as a link.
namespace TreeRemoval {

bool remove(const QString &path);

} // namespace TreeRemoval
