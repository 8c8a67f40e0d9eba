#pragma once

#include <QString>

// A stand-in for the installation's runtime files of generated sites: every
// file of the site's support list, in its versioned form ("name@1.ext"). The
// scripts define every function the generated pages call, as recorders that
// note their calls in window.pvCalls, so a page can run in a browser; the
// other files are small placeholders.
namespace StandInRuntime {

// Writes the files below root ("resources_project/file_resources/…") and
// returns root, to be made the installation-data root.
QString create(const QString &root);

// The recorder script (also usable under node with a stub window).
QString recorderScript();

} // namespace StandInRuntime
