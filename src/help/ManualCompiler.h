#pragma once

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class QDomNode;

// Compiles one language of the program's manual into a Qt help file.
//
// The manual's sources are a folder per language of HTML pages (with their
// images and an optional keys file) and one table of contents shared by all
// languages. Construction reads the language's pages and converts them into
// the manual markup (rubrique, keyword, image and link tags, "@@" comments);
// build() cuts the markup into pages, writes them as HTML into the output
// folder, turns the table of contents into the sections of a help project and
// runs qhelpgenerator on that project. Failures (a page nested too deep to
// read among them) are reported as warnings on the diagnostic output and end
// the build; whatever was written stays.
//
// The static helpers name pages the same way for the compiler, the help
// window and the help entry points.
class ManualCompiler
{
public:
    ManualCompiler(const QString &sourceFolder, const QString &outputFolder,
                   const QString &generatorPath);

    // Compiles the language into <source root>/generated/<language>.qch.
    bool build();

    // One page from one block of markup that begins with its rubrique tag.
    bool generatePage(const QString &block);
    // Gives every section below node that names no page a page listing its children.
    bool buildVirtualPages(QDomNode &node);
    // Reads the table of contents into sectionsXml().
    bool parseToc();
    // Enters the keys file's pairs into the titles.
    bool readTocKeys();

    static QString htmlToMarkup(const QString &html);
    static QMap<QString, QString> parseTagAttributes(const QString &tag);
    static void filterLocales(QDomNode &node, const QString &locale);

    // "install" -> "install.html", "a#b" -> "a.html#b"; web addresses and the
    // empty text unchanged.
    static QString pageReference(const QString &alias);
    static QString stripHtmlSuffix(const QString &reference);
    // (name, version) of the help, from the application name: "Pavoline" gives
    // ("pavoline", "1.0").
    static QPair<QString, QString> applicationNameAndVersion();

    // Escapes a value for an XML attribute or text of the help project.
    static QString xmlEscaped(const QString &value);

    QString sourceFolder() const { return m_sourceFolder; }
    QString outputFolder() const { return m_outputFolder; }
    QString tocPath() const { return m_tocPath; }
    QString generatorPath() const { return m_generatorPath; }
    QString content() const { return m_content; }
    QString sectionsXml() const { return m_sectionsXml; }
    QString language() const;
    const QMap<QString, QString> &titles() const { return m_titles; }
    QStringList keywordEntries() const { return m_keywordEntries; }
    QStringList fileEntries() const { return m_fileEntries; }

    // The base name of the manual's files ("manual.toc", "manual.qhp", ...).
    static QString baseName();

private:
    bool prepareOutputFolder();
    bool fillHelpProject();
    bool runGenerator();

    // A page was refused while the sources were read: the build fails.
    bool m_pagesRefused = false;
    QString m_sourceFolder;
    QString m_outputFolder;
    QString m_tocPath;
    QString m_generatorPath;
    QString m_content;
    QString m_sectionsXml;
    QMap<QString, QString> m_titles;
    QStringList m_keywordEntries;
    QStringList m_fileEntries;
};
