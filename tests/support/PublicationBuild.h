#pragma once

// A site built into a folder the way a publication builds it: the state the
// folder's last publication recorded is read, the site built against it (an
// internet address, not a preview), and what the publisher records after
// sending is written back (on the site's own thread; a build run in a worker
// starts from no recorded state and records none). Tests of incremental builds and the build
// benchmarks call it twice in a row and look at what the second build wrote.

#include <QString>
#include <QStringList>

#include <optional>

class WebProject;

namespace PublicationBuild {

// What starts the build's line for each resource it writes, in the words of
// the catalogues loaded ("Writing " in English).
QString resourceLinePrefix();

// The resources the build wrote (the names of its resource
// lines); nothing when the build failed.
std::optional<QStringList> run(WebProject &project, const QString &output,
                               const QString &internetAddress = QStringLiteral("http://www.example.com/"));

// A build stopped at its first page, as the user stops a publication: the
// publisher then records nothing. False when the build was not stopped.
bool runStopped(WebProject &project, const QString &output,
                const QString &internetAddress = QStringLiteral("http://www.example.com/"));

} // namespace PublicationBuild
