// The build of one language: pages, table of contents, help project, and
// qhelpgenerator run on it.
#include "help/ManualCompiler.h"

#include "core/files/CheckedSave.h"
#include "help/ManualTool.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Starts by clearing what an earlier run collected, so a second call does not list pages or
// keywords twice; m_content stays, because only the constructor reads the sources. The order
// matters: pages fill the titles, keywords and file entries, the table of contents comes next, and
// fillHelpProject() needs all of these results before the generator can run.
bool ManualCompiler::build()
{
    m_sectionsXml.clear();
    m_titles.clear();
    m_keywordEntries.clear();
    m_fileEntries.clear();

    // Checked before the output folder is emptied, so a refused page leaves the files of the
    // previous build in place.
    if (m_pagesRefused)
        return false;
    if (!prepareOutputFolder())
        return false;

    // Cut the markup into blocks, each from one "<rubrique" to the next.
    // One pass over the text: a page of many rubriques costs no more than its length.
    QStringList blocks;
    const QString marker = QStringLiteral("<rubrique");
    // Text ahead of the first marker belongs to no block and is dropped. Searching from first + 1
    // keeps the current marker from being found again. With markers at 0 and 40 the blocks are
    // mid(0, 40) and mid(40, -1), where -1 takes the rest.
    for (qsizetype first = m_content.indexOf(marker); first >= 0;) {
        const qsizetype next = m_content.indexOf(marker, first + 1);
        blocks << m_content.mid(first, next < 0 ? -1 : next - first).trimmed();
        first = next;
    }
    for (const QString &block : std::as_const(blocks)) {
        if (!generatePage(block)) {
            qWarning() << "Can't parse block: " << block;
            return false;
        }
    }

    if (!parseToc()) {
        qWarning() << "Can't parse toc";
        return false;
    }

    // QFile::copy does not overwrite, so this step relies on prepareOutputFolder() having removed
    // the copies of an earlier build.
    for (const QString &image : {QStringLiteral("header.png"), QStringLiteral("headerright.png")}) {
        const QString source = QStringLiteral("%1/../%2").arg(m_sourceFolder, image);
        if (!QFile::copy(source, m_outputFolder + QLatin1Char('/') + image))
            return false;
    }
    m_fileEntries << QStringLiteral("<file>header.png</file>")
                  << QStringLiteral("<file>headerright.png</file>");

    if (!fillHelpProject())
        return false;
    return runGenerator();
}

bool ManualCompiler::prepareOutputFolder()
{
    QDir output(m_outputFolder);
    if (!output.exists())
        return QDir().mkpath(m_outputFolder);
    // Only files directly in the folder are listed and removed; subfolders and their contents
    // stay.
    const QStringList files = output.entryList(QDir::Files);
    for (const QString &name : files) {
        QFile file(output.filePath(name));
        if (!file.remove()) {
            qWarning().noquote() << file.errorString();
            return false;
        }
    }
    return true;
}

bool ManualCompiler::fillHelpProject()
{
    QFile templateFile(QStringLiteral("%1/../%2.qhp").arg(m_sourceFolder, baseName()));
    if (!templateFile.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = templateFile.readAll();
    // The text ends at the first zero byte; anything behind it is ignored.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    QString text = QString::fromUtf8(bytes);

    const auto [name, version] = applicationNameAndVersion();
    // Name, version and language are plain values and are escaped here. Sections, keywords and
    // files are already XML, and escaping them would turn their tags into text.
    text.replace(QStringLiteral("$$APP_NAME"), xmlEscaped(name));
    text.replace(QStringLiteral("$$VERSION"), xmlEscaped(version));
    text.replace(QStringLiteral("$$LOCALE"), xmlEscaped(language()));
    text.replace(QStringLiteral("$$SECTIONS"), m_sectionsXml);
    text.replace(QStringLiteral("$$KEYWORDS"), m_keywordEntries.join(QLatin1Char('\n')));
    text.replace(QStringLiteral("$$FILES"), m_fileEntries.join(QLatin1Char('\n')));

    CheckedSaveFile project(QStringLiteral("%1/%2.qhp").arg(m_outputFolder, baseName()));
    if (!project.open(QIODevice::WriteOnly))
        return false;
    const QByteArray out = text.toUtf8();
    return project.write(out) == out.size() && CheckedSave::commit(project);
}

bool ManualCompiler::runGenerator()
{
    // The name is relative to the output folder: for language "en" and output "doc/tmp/" the
    // result is "doc/generated/en.qch", the folder that compileManual() scans afterwards. An older
    // file is deleted first, so after a failed run there is no help file for this language.
    const QString outputName = QStringLiteral("../generated/%1.qch").arg(language());
    QFile existing(m_outputFolder + QLatin1Char('/') + outputName);
    if (existing.exists() && !existing.remove()) {
        qWarning() << "Can't delete existing help file:" << existing.errorString();
        return false;
    }
    return ManualTool::run(m_generatorPath,
                           {QStringLiteral("./%1.qhp").arg(baseName()), QStringLiteral("-o"),
                            outputName},
                           m_outputFolder)
        == ManualTool::Succeeded;
}
