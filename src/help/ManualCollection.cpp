/*
 * Turns the compiled help files of one folder into a collection and copies both to the place of
 * installation. build() writes a project that lists the files and runs the generator on it;
 * install() then copies the same files and the collection that build() produced, so it has to come
 * second. The static compileManual() drives the whole chain, with one ManualCompiler per language
 * ahead of the collection. Steps report failure by a false result and a warning, and the first
 * failure ends the chain.
 */
#include "help/ManualCollection.h"

#include "core/files/CheckedSave.h"

#include "help/ManualCompiler.h"
#include "help/ManualPatterns.h"
#include "help/ManualTool.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

ManualCollection::ManualCollection(const QString &helpFolder, const QString &collectionGenerator)
    : m_helpFolder(helpFolder)
    , m_collectionGenerator(collectionGenerator)
{
}

QString ManualCollection::collectionFile() const
{
    return QStringLiteral("%1/manual.qhc").arg(m_helpFolder);
}

QStringList ManualCollection::helpFiles() const
{
    // Sorting by name gives the project the same order of entries on each run. The folder is read
    // anew at each call, so install() copies what is there at that moment.
    return QDir(m_helpFolder).entryList({QStringLiteral("*.qch")}, QDir::Files, QDir::Name);
}

bool ManualCollection::build()
{
    if (!QFileInfo(m_helpFolder).isDir()) {
        qWarning("Path don't exists.");
        return false;
    }
    QStringList lines;
    for (const QString &name : helpFiles())
        lines << QStringLiteral("<file>%1</file>").arg(ManualCompiler::xmlEscaped(name));

    const QString projectPath = QStringLiteral("%1/manual.qhcp").arg(m_helpFolder);
    CheckedSaveFile project(projectPath);
    if (!project.open(QIODevice::WriteOnly)) {
        qWarning() << "Can't read/write collection project help file:" << project.errorString();
        return false;
    }
    QString text = ManualPatterns::collectionTemplate();
    text.replace(QStringLiteral("$$FILES"), lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    const QByteArray bytes = text.toUtf8();
    // The project must be committed before the generator is started, as the generator reads it
    // from disk. A short write counts as a failure.
    if (project.write(bytes) != bytes.size() || !CheckedSave::commit(project)) {
        qWarning() << "Erreur writing collection help content";
        return false;
    }

    QFile collection(collectionFile());
    if (collection.exists() && !collection.remove()) {
        qWarning() << "Can't delete existing collection help file:" << collection.errorString();
        return false;
    }
    // Both arguments are bare file names, "manual.qhcp" and "manual.qhc", to be found in the help
    // folder passed last. Each outcome other than Succeeded ends in false; Failed adds no message
    // here.
    switch (ManualTool::run(m_collectionGenerator,
                            {QFileInfo(projectPath).fileName(), QStringLiteral("-o"),
                             QFileInfo(collectionFile()).fileName()},
                            m_helpFolder)) {
    case ManualTool::Succeeded:
        return true;
    case ManualTool::NotStarted:
        qWarning() << "Can't wait for started collection creator";
        return false;
    case ManualTool::NotFinished:
        qWarning() << "Can't wait for finished collection creator";
        return false;
    case ManualTool::Failed:
        break;
    }
    return false;
}

namespace {

// Copies source over destination through a temporary file in the
// destination's folder, renamed over it when complete.
bool replaceFile(const QString &source, const QString &destination, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    CheckedSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    // Copies in pieces of at most 1 << 20 = 1048576 bytes, so memory use does not grow with the
    // help file. A file of 2500000 bytes takes three turns, the last one with 402848 bytes.
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        // An empty piece alone is not an error; only together with an error state of the source
        // does it end the copy.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            *error = in.errorString();
            // Gives up the temporary file, so a partial copy never takes the place of the
            // destination.
            out.cancelWriting();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            *error = out.errorString();
            out.cancelWriting();
            return false;
        }
    }
    if (!CheckedSave::commit(out)) {
        *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace

// The help files go first and the collection last, so the collection is not replaced before the
// files it lists are there. A failure part way leaves the files already copied in their new state.
bool ManualCollection::install(const QString &targetFolder)
{
    if (!QFileInfo(m_helpFolder).isDir()) {
        qWarning("Documentation source path don't exists for instaling collection");
        return false;
    }
    if (!QDir().mkpath(targetFolder)) {
        qWarning("Can't create target for instaling collection");
        return false;
    }
    const QDir target(targetFolder);
    const QDir help(m_helpFolder);
    QString error;
    for (const QString &name : helpFiles()) {
        if (!replaceFile(help.filePath(name), target.filePath(name), &error)) {
            qWarning() << "Can't copy help:" << error;
            return false;
        }
    }
    const QString collection = collectionFile();
    if (!replaceFile(collection, target.filePath(QFileInfo(collection).fileName()), &error)) {
        qWarning() << "Can't copy collection:" << error;
        return false;
    }
    return true;
}

bool ManualCollection::compileManual(const QString &documentationSourceFolder,
                                     const QString &installationFolder,
                                     const QStringList &languages)
{
    const QDir root(documentationSourceFolder);
    const QString generator = ManualTool::generatorFor(documentationSourceFolder);
    for (const QString &code : languages) {
        const QString sourceFolder = root.filePath(QStringLiteral("%1/").arg(code));
        // A language without a source folder is skipped and is no failure; the collection is then
        // built from whatever help files the generated folder holds.
        if (!QFileInfo(sourceFolder).isDir())
            continue;
        // The languages share one "tmp/" folder, which works because they are built one after the
        // other and each build() clears the files of the one before. The results survive, as they
        // are written to "generated/" beside it.
        ManualCompiler compiler(sourceFolder, root.filePath(QStringLiteral("tmp/")), generator);
        if (!compiler.build()) {
            qWarning() << "Can't generate help file from" << sourceFolder;
            return false;
        }
    }
    const QString helpFolder = root.filePath(QStringLiteral("generated/"));
    ManualCollection collection(helpFolder, generator);
    if (!collection.build()) {
        qWarning() << "Can't generate collection help file from" << helpFolder;
        return false;
    }
    if (!collection.install(installationFolder)) {
        qWarning() << "Can't install collection files";
        return false;
    }
    return true;
}
