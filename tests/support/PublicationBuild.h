#pragma once

// A site built into a folder the way a publication builds it: the state the
// folder's last publication recorded is read, the site built against it (an
// internet address, not a preview), and what the publisher records after
// sending is written back (on the site's own thread; a build run in a worker
// starts from no recorded state and records none). Tests of incremental builds and the build
// benchmarks call it twice in a row and look at what the second build wrote.

#include "core/files/CheckedSave.h"

#include <QString>
#include <QStringList>

#include <optional>

class WebProject;

namespace PublicationBuild {

// What starts the build's line for each resource it writes, in the words of
// the catalogues loaded ("Writing " in English).
QString resourceLinePrefix();

// The files the build wrote into output, from its log: each resource line's
// name, each site file told updated (a line that names a file of output:
// the search index's names its stamp), the site map and the screenshot
// (whose lines name no file), each once, in the order told.
QStringList writtenFiles(const QStringList &log, WebProject &project, const QString &output);

// The files the build wrote (writtenFiles); nothing when the build failed.
std::optional<QStringList> run(WebProject &project, const QString &output,
                               const QString &internetAddress = QStringLiteral("http://www.example.com/"));

// The same with the build's files pushed to the disk through sync (a test
// makes it fail); failure receives what the build told when it failed.
std::optional<QStringList> run(WebProject &project, const QString &output, const QString &internetAddress,
                               const CheckedSave::DiskSync &sync, QString *failure);

// A build stopped at its first page, as the user stops a publication: the
// publisher then records nothing. False when the build was not stopped.
bool runStopped(WebProject &project, const QString &output,
                const QString &internetAddress = QStringLiteral("http://www.example.com/"));

} // namespace PublicationBuild
