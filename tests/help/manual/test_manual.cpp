// The manual compiler without the help tools: page names, HTML to markup,
// page generation, virtual pages and the table of contents.
#include "help/ManualCompiler.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Checks ManualCompiler from its small text helpers up to whole pages and the table of contents.
// Table-driven tests feed the static helpers directly; the others build a temporary tree with a
// language folder, a manual.toc beside it and an output folder, then read back the files and lists
// the compiler makes. The order of calls matters: source pages must exist before the compiler is
// constructed, the output folder before generatePage(), and pages must be generated before
// parseToc(), which takes their titles for sections and links. Expected warnings are registered
// before the call that prints them.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    // Makes the missing parent folders, so a test can write "images/x.png" or a file in a language
    // folder without preparing it. A failure here needs no check, as open() then fails too.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure, which the callers catch with QVERIFY.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString readFile(const QString &path)
{
    QFile file(path);
    // A missing file and an empty one both give an empty text, so a page that was never written
    // fails the comparison with its expected content.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestManual : public QObject
{
    Q_OBJECT

private:
    // A source tree root/<lang>/ with root/out/ as output folder.
    struct Tree
    {
        // The folder is deleted together with the Tree, so each test starts from an empty one, and
        // the Tree has to outlive every use of its paths.
        QTemporaryDir dir;
        QString root() const { return dir.path(); }
        // The last part of this path is what the compiler reports as its language, "en" by
        // default, and manual.toc is looked up one level above it.
        QString source(const QString &lang = QStringLiteral("en")) const { return dir.path() + "/" + lang; }
        // Only names the folder. A test that generates pages has to create it first with mkpath().
        QString output() const { return dir.path() + "/out"; }
    };

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Pavoline"));
    }

    void pageReference_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("reference");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("web") << "http://example.com/a#b" << "http://example.com/a#b";
        QTest::newRow("page") << "install" << "install.html";
        QTest::newRow("anchor") << "install#steps" << "install.html#steps";
        QTest::newRow("empty anchor") << "install#" << "install.html#";
        // Empty parts around "#" do not count: the first part with text names the page, the second
        // is the anchor and later ones are dropped. The "#" itself stays even when no anchor is
        // left, so "#top" gives "top.html#" and "install#" gives "install.html#".
        QTest::newRow("only anchor") << "#top" << "top.html#";
        QTest::newRow("two anchors") << "a#b#c" << "a.html#b";
    }
    void pageReference()
    {
        QFETCH(QString, alias);
        QFETCH(QString, reference);
        QCOMPARE(ManualCompiler::pageReference(alias), reference);
        // The suffix has to go even when an anchor follows it, as in "install.html#steps". Web
        // addresses are left out because pageReference() returns them unchanged.
        if (!alias.startsWith("http") && !alias.isEmpty())
            QVERIFY(!ManualCompiler::stripHtmlSuffix(reference).contains(".html"));
    }

    void applicationNameAndVersion_data()
    {
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        QTest::newRow("plain") << "Pavoline" << "pavoline" << "1.0";
        // Digits at the end of the name are split off as the version; a name without them gets
        // "1.0". The accented row shows that lower case reaches beyond ASCII letters.
        QTest::newRow("with version") << "Editor2.5" << "editor" << "2.5";
        QTest::newRow("accented") << "Éditeur" << "éditeur" << "1.0";
    }
    void applicationNameAndVersion()
    {
        QFETCH(QString, application);
        QFETCH(QString, name);
        QFETCH(QString, version);
        QCoreApplication::setApplicationName(application);
        const auto result = ManualCompiler::applicationNameAndVersion();
        // The name is global to the process and is put back before the comparisons, because a
        // failing QCOMPARE leaves the function at once and later tests would run under the wrong
        // name.
        QCoreApplication::setApplicationName(QStringLiteral("Pavoline"));
        QCOMPARE(result.first, name);
        QCOMPARE(result.second, version);
    }

    void htmlToMarkup_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("markup");
        QTest::newRow("paragraphs run together") << "<p>A</p><p>B</p>" << "AB";
        // Neighbouring fragments that are both bold share one pair of tags: <b> opens before "bo"
        // and closes only after "ld". The closing tags come as b, then i, and the text is compared
        // exactly, so their order counts.
        QTest::newRow("two bold fragments, one tag")
            << "<p><b>bo</b><b><i>ld</i></b> x</p>" << "<b>bo<i>ld</b></i> x";
        // The href becomes the alias as it stands, anchor included; turning it into a page file
        // name is left to page generation.
        QTest::newRow("bold link has no bold tags")
            << "<p><b><a href=\"faq#top\">questions</a></b></p>"
            << "<link alias=\"faq#top\">questions</link>";
        // A break inside a paragraph becomes the Unicode line separator, not a newline. pageBody()
        // has a row for the same character, which page generation turns into a <br />.
        QTest::newRow("line break") << "<p>a<br>b</p>" << QString("a") + QChar(0x2028) + "b";
        // The object replacement character stands in the text where the image was, and it stays in
        // front of the image tag.
        QTest::newRow("image")
            << "<p><img src=\"images/x.png\"></p>"
            << QString(QChar(0xfffc)) + "<image alias=\"images/x.png\" />";
        // Authors type the manual's own tags as visible text, so the HTML holds them escaped. They
        // must come out as real tags here, or page generation would find no page head.
        QTest::newRow("rubrique typed in a bold paragraph")
            << "<p><b>&lt;rubrique alias=\"a\"&gt;T&lt;/rubrique&gt;</b></p>"
            << "<b><rubrique alias=\"a\">T</rubrique></b>";
        QTest::newRow("underline") << "<p><u>u</u>v</p>" << "<u>u</u>v";
    }
    void htmlToMarkup()
    {
        QFETCH(QString, html);
        QFETCH(QString, markup);
        QCOMPARE(ManualCompiler::htmlToMarkup(html), markup);
    }

    void parseTagAttributes_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("expected"); // key=value pairs
        // The text between the opening and the closing tag is returned as one more attribute under
        // the key ContentData. Self-closing tags, like the keyword rows below, have no such entry.
        QTest::newRow("rubrique") << "<rubrique alias=\"install\">Installing</rubrique>"
                                  << QStringList{"ContentData=Installing", "alias=install"};
        QTest::newRow("repeated key keeps the last") << "<keyword name=\"a\" name=\"b\" />"
                                                     << QStringList{"name=b"};
        QTest::newRow("touching attributes: the last counts")
            << "<image alias=\"x\"title=\"y\" />" << QStringList{"title=y"};
        // A ">" in the title must not be taken for the end of a tag. The next rows put it right
        // before the closing tag and inside a quoted value, where cutting at the first ">" would
        // break alias "a>b".
        QTest::newRow("title holding >") << "<rubrique alias=\"a\">x > y</rubrique>"
                                         << QStringList{"ContentData=x > y", "alias=a"};
        QTest::newRow("title ending in >") << "<rubrique alias=\"a\">Next ></rubrique>"
                                           << QStringList{"ContentData=Next >", "alias=a"};
        QTest::newRow("attribute value holding >") << "<rubrique alias=\"a>b\">T</rubrique>"
                                                   << QStringList{"ContentData=T", "alias=a>b"};
        QTest::newRow("values trimmed") << "<keyword name=\" a \" />" << QStringList{"name=a"};
    }
    void parseTagAttributes()
    {
        QFETCH(QString, tag);
        QFETCH(QStringList, expected);
        const QMap<QString, QString> attributes = ManualCompiler::parseTagAttributes(tag);
        QStringList pairs;
        // QMap walks its keys in ascending order, and capitals sort before small letters. That is
        // why ContentData comes before alias in every expected list, whatever the order in the
        // tag.
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            pairs << it.key() + "=" + it.value();
        QCOMPARE(pairs, expected);
    }

    void constructionReadsPagesInNameOrder()
    {
        Tree tree;
        // The files are written in the reverse of the expected order, so "first" can't lead merely
        // because it was created first. The capital extension also has to count as a page, while
        // the .txt file must be left out.
        QVERIFY(writeFile(tree.source() + "/b.HTML", "<p>second</p>"));
        QVERIFY(writeFile(tree.source() + "/A.html", "<p>first</p>"));
        QVERIFY(writeFile(tree.source() + "/c.txt", "<p>not a page</p>"));
        QVERIFY(writeFile(tree.source() + "/d.html", "<p>unreadable</p>"));
        // The constructor is what reads the pages, so the permissions have to be gone before it
        // runs; they are given back right after it.
        QFile(tree.source() + "/d.html").setPermissions(QFileDevice::Permissions());
        ManualCompiler compiler(tree.source() + "/", tree.output(), QString());
        QFile(tree.source() + "/d.html").setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The permissions are already restored here, so isReadable() says little by itself and the
        // user id decides which text is expected.
        const bool readable = QFileInfo(tree.source() + "/d.html").isReadable() && ::geteuid() == 0;
        QString expected = "first\n\nsecond\n\n";
        if (readable) // root reads files whatever their permissions
            expected += "unreadable\n\n";
        // Each page's markup is followed by an empty line, and the page that could not be read
        // adds nothing, not even that line.
        QCOMPARE(compiler.content(), expected);
        // The source folder was passed with a slash at its end. The contents file must still be
        // sought in its parent, and the language must still be "en", not an empty name.
        QCOMPARE(compiler.tocPath(), tree.root() + "/manual.toc");
        QCOMPARE(compiler.language(), QString("en"));
    }

    // A source page nested far beyond any page of ours is not given to the
    // HTML reader (which would take hours over it): it is named, and the
    // build fails.
    void pageNestedTooDeepIsRefused()
    {
        Tree tree;
        QVERIFY(QDir().mkpath(tree.output()));
        QVERIFY(writeFile(tree.root() + "/manual.toc", "#install\n"));
        // A good page beside the bad one shows that refusing b.html does not stop the others from
        // being read.
        QVERIFY(writeFile(tree.source() + "/a.html", "<p>&lt;rubrique alias=\"install\"&gt;Installing&lt;/rubrique&gt;</p>"));
        QVERIFY(writeFile(tree.source() + "/b.html",
                          "<html><body>\n" + QByteArray("<div>").repeated(200000) + QByteArray("</div>").repeated(200000)));
        // The warning comes out of the constructor, so it must be announced before the compiler is
        // made. Qt Test also fails the test if the message never appears.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^The manual page .*b.html nests its elements deeper than 1000 levels "
                                                "\\(line 2\\): it is not read."));
        ManualCompiler compiler(tree.source(), tree.output(), QString());
        QVERIFY(compiler.content().contains("Installing"));
        // The refusal happened during construction, yet build() still has to report it: a manual
        // that lacks a page must not pass as complete.
        QVERIFY(!compiler.build());
    }

    void generatedPageFollowsTheTemplate()
    {
        Tree tree;
        ManualCompiler compiler(tree.source(), tree.output(), QString());
        QVERIFY(QDir().mkpath(tree.output()));
        // The rubrique gives the file name through its alias and the title through its text. The
        // line break after it leaves no <br /> at the start of the body, while the one after
        // "setup." does become a break.
        QVERIFY(compiler.generatePage("<rubrique alias=\"install\">Installing</rubrique>\n"
                                      "<keyword name=\"setup;install\" />Run the setup.\nDone."));
        const QString expected =
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
            "<html>\n\t<head>\n"
            "\t\t<meta content=\"text/html; charset=utf-8\" http-equiv=\"content-type\">\n"
            "\t\t<title>Installing</title>\n\t</head>\n\t<body>\n"
            "\t<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">\n"
            "\t\t<tr height=\"30\" background=\"header.png\">\n"
            "\t\t\t<td><h2>Installing</h2></td>\n"
            "\t\t\t<td width=\"30\"><img src=\"headerright.png\" width=\"30\" height=\"30\"></td>\n"
            "\t\t</tr>\n\t</table>\n"
            "\t<table border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" width=\"98%\">\n"
            "\t\t<tr>\n"
            "\t\t\t<td><br /><br />Run the setup.<br />\n\t\tDone.</td>\n"
            "\t\t</tr>\n\t</table>\n\t</body>\n</html>";
        QCOMPARE(readFile(tree.output() + "/install.html"), expected);
        QCOMPARE(expected.count('\n'), 19 + 1); // twenty template lines, one break in the body
        QCOMPARE(compiler.titles().value("install"), QString("Installing"));
        QCOMPARE(compiler.fileEntries(), QStringList{"<file>install.html</file>"});
        // One keyword tag can hold several names separated by semicolons; each gets an entry of
        // its own that points to the page.
        QCOMPARE(compiler.keywordEntries(),
                 (QStringList{"<keyword name=\"setup\" ref=\"install.html\" />",
                              "<keyword name=\"install\" ref=\"install.html\" />"}));
    }

    void pageBody_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("body");
        // The newline and two tabs carry on the indentation of the page template. Every kind of
        // line end has to give exactly one such break, so CRLF must not count as two.
        const QString br = "<br />\n\t\t";
        QTest::newRow("CR") << "a\rb" << "a" + br + "b";
        QTest::newRow("LF") << "a\nb" << "a" + br + "b";
        QTest::newRow("CRLF") << "a\r\nb" << "a" + br + "b";
        QTest::newRow("line separator") << QString("a") + QChar(0x2028) + "b" << "a" + br + "b";
        QTest::newRow("link with anchor") << "<link alias=\"faq#top\">questions</link>"
                                          << "<a href=\"faq.html#top\">questions</a>";
        QTest::newRow("web link") << "<link alias=\"https://x.org/\">site</link>"
                                  << "<a href=\"https://x.org/\">site</a>";
        // The first link has no text. A search for its text that ran on to the next closing tag
        // would swallow " and " together with the second link.
        QTest::newRow("empty link text keeps the next link")
            << "<link alias=\"a\"></link> and <link alias=\"b\">B</link>"
            << "<a href=\"a.html\"></a> and <a href=\"b.html\">B</a>";
        // "@@" starts a comment that runs to the end of the line, and the line break itself stays
        // outside it. An "@" within the comment text becomes "-", so "mind the @ signs" is written
        // as "mind the - signs".
        QTest::newRow("comment") << "x @@ note: mind the @ signs\ny"
                                 << "x <!-- note: mind the - signs -->" + br + "y";
        QTest::newRow("bare @@ at line end stays") << "x @@\ny" << "x @@" + br + "y";
        QTest::newRow("other tags and & pass") << "<b>a & b</b>" << "<b>a & b</b>";
    }
    void pageBody()
    {
        QFETCH(QString, markup);
        QFETCH(QString, body);
        Tree tree;
        QVERIFY(QDir().mkpath(tree.output()));
        ManualCompiler compiler(tree.source(), tree.output(), QString());
        QVERIFY(compiler.generatePage("<rubrique alias=\"p\">P</rubrique>" + markup));
        const QString page = readFile(tree.output() + "/p.html");
        const QString start = "<td><br /><br />";
        // The title row also has <td> cells, but they go on with <h2> or <img>, so the first match
        // of start is the body cell. The end is searched with the whole closing of the page, so a
        // </td> in the body would not cut it short.
        const qsizetype from = page.indexOf(start) + start.size();
        QCOMPARE(page.mid(from, page.indexOf("</td>\n\t\t</tr>\n\t</table>\n\t</body>") - from), body);
    }

    void keywordsNeedAPageHead()
    {
        Tree tree;
        QVERIFY(QDir().mkpath(tree.output()));
        ManualCompiler compiler(tree.source(), tree.output(), QString());
        // A keyword needs a page to point to. Without a rubrique the call fails and the keyword is
        // dropped, not kept for the next page.
        QVERIFY(!compiler.generatePage("<keyword name=\"lost\" />text"));
        QVERIFY(compiler.keywordEntries().isEmpty());
        QVERIFY(compiler.generatePage("<rubrique alias=\"k\">K</rubrique><keyword name=\"a; b\" />"));
        // Names are split at the semicolon only, so the blank after it stays part of the second
        // keyword.
        QCOMPARE(compiler.keywordEntries(),
                 (QStringList{"<keyword name=\"a\" ref=\"k.html\" />",
                              "<keyword name=\" b\" ref=\"k.html\" />"}));
    }

    void projectEntriesAreEscaped()
    {
        Tree tree;
        QVERIFY(QDir().mkpath(tree.output()));
        QVERIFY(writeFile(tree.source() + "/r&d.png", "png"));
        ManualCompiler compiler(tree.source(), tree.output(), QString());
        // Title, keyword and image name are handled as plain text and escaped when written. A
        // title that already holds "&amp;" is therefore escaped again and appears as "&amp;amp;".
        QVERIFY(compiler.generatePage("<rubrique alias=\"t\">Say \"hi\" &amp; R<D</rubrique>"
                                      "<keyword name=\"R&D <beta\" /><image alias=\"r&d.png\" />"));
        QCOMPARE(compiler.keywordEntries(),
                 QStringList{"<keyword name=\"R&amp;D &lt;beta\" ref=\"t.html\" />"});
        // The page comes first and its images follow. The image is written to the source folder
        // under its plain name; only the written entry has the escaped form.
        QCOMPARE(compiler.fileEntries(),
                 (QStringList{"<file>t.html</file>", "<file>r&amp;d.png</file>"}));
        QVERIFY(readFile(tree.output() + "/t.html").contains("<title>Say &quot;hi&quot; &amp;amp; R&lt;D</title>"));
        QVERIFY(readFile(tree.output() + "/t.html").contains("<img src=\"r&amp;d.png\" />"));
    }

    void images_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inSource");
        QTest::addColumn<bool>("inOutput");
        QTest::addColumn<bool>("ok");
        QTest::newRow("copied into a new sub-folder") << "images/x.png" << true << false << true;
        QTest::newRow("missing") << "x.png" << false << false << false;
        // A copy already in the output folder is enough: the page succeeds although the source has
        // no such image.
        QTest::newRow("missing but already in output") << "x.png" << false << true << true;
        QTest::newRow("absolute name refused") << "/etc/hostname" << false << false << false;
        QTest::newRow("parent folder refused") << "../secret.png" << false << false << false;
        // Seen from the source folder this name climbs out again: en/images/../../secret.png is
        // secret.png in the root. A check for ".." only at the start of the name would let it
        // through.
        QTest::newRow("inner parent folder refused") << "images/../../secret.png" << false << false << false;
    }
    void images()
    {
        QFETCH(QString, name);
        QFETCH(bool, inSource);
        QFETCH(bool, inOutput);
        QFETCH(bool, ok);
        Tree tree;
        QVERIFY(QDir().mkpath(tree.output()));
        // The file really exists where the two parent folder rows point, so those rows fail
        // because of the name and not because nothing is there.
        QVERIFY(writeFile(tree.root() + "/secret.png", "secret"));
        if (inSource)
            QVERIFY(writeFile(tree.source() + "/" + name, "image"));
        if (inOutput)
            QVERIFY(writeFile(tree.output() + "/" + name, "old"));
        ManualCompiler compiler(tree.source(), tree.output(), QString());
        if (!ok)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can't find/copy image: "));
        // The tag is put into the page twice to see how a repeated image is listed and copied.
        const QString image = "<image alias=\"" + name + "\" />";
        QCOMPARE(compiler.generatePage("<rubrique alias=\"p\">P</rubrique>" + image + image), ok);
        // Nothing is written outside the output folder.
        QVERIFY(!QFileInfo::exists(tree.dir.path() + "/secret.png.copy"));
        QCOMPARE(readFile(tree.root() + "/secret.png"), QString("secret"));
        if (ok) {
            // Listed twice, copied once (an existing copy is kept).
            QCOMPARE(compiler.fileEntries().count("<file>" + name + "</file>"), 2);
            QCOMPARE(readFile(tree.output() + "/" + name), QString(inOutput ? "old" : "image"));
        }
    }

    void pageWithoutAliasFails()
    {
        Tree tree;
        QVERIFY(QDir().mkpath(tree.output()));
        ManualCompiler compiler(tree.source(), tree.output(), QString());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can't open file for writing: "));
        // The tag has a title attribute but no alias, so there is no name for the page file.
        QVERIFY(!compiler.generatePage("<rubrique title=\"x\">T</rubrique>body"));
        // An announced message is used up by one warning, so the second call needs its own.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can't open file for writing: "));
        // An alias that leads out of the output folder fails with the same warning, and no
        // escape.html may appear in the root.
        QVERIFY(!compiler.generatePage("<rubrique alias=\"../escape\">T</rubrique>body"));
        QVERIFY(!QFileInfo::exists(tree.root() + "/escape.html"));
    }

    void virtualPage()
    {
        Tree tree;
        QVERIFY(QDir().mkpath(tree.output()));
        // "-" marks a heading for which a page has to be made up, "#" an existing page, and each
        // tab one level of depth. Here "basics" gets a page linking to install and faq.
        QVERIFY(writeFile(tree.root() + "/manual.toc", "-basics\n\t#install\n\t#faq\n-empty\n\t#faq\n"));
        // Only lines with exactly one "=" count. "not a pair" has none and "a=b=c" has two, so
        // both are skipped, which the last check confirms for "a".
        QVERIFY(writeFile(tree.source() + "/manual_keys.toc", "basics=Basics\nnot a pair\na=b=c\n"));
        ManualCompiler compiler(tree.source(), tree.output(), QString());
        // The made-up page shows its links by title, "Installing" and "FAQ", and these titles are
        // known only once the pages have been generated.
        QVERIFY(compiler.generatePage("<rubrique alias=\"install\">Installing</rubrique>x"));
        QVERIFY(compiler.generatePage("<rubrique alias=\"faq\">FAQ</rubrique>y"));
        QVERIFY(compiler.parseToc());
        const QString page = readFile(tree.output() + "/basics.html");
        QVERIFY(page.contains("<title>Basics</title>"));
        QVERIFY(page.contains("<td><br /><br />See this links :<br />\n\t\t <a href=\"install.html\">Installing</a>"
                              "<br />\n\t\t <a href=\"faq.html\">FAQ</a></td>"));
        // No keys entry: the section is titled as the contents name it.
        QVERIFY(readFile(tree.output() + "/empty.html").contains("<title>empty</title>"));
        QVERIFY(compiler.sectionsXml().contains("title=\"empty\""));
        QVERIFY(compiler.sectionsXml().contains("title=\"Basics\""));
        QVERIFY(compiler.sectionsXml().contains("ref=\"basics.html\""));
        QVERIFY(!compiler.titles().contains("a"));
    }

    void toc_data()
    {
        QTest::addColumn<QString>("toc");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("sections");
        // Pages install (Installing) and faq (FAQ) exist; "title|ref|locales" per
        // section, children in brackets.
        QTest::newRow("page") << "#install" << "en" << ""
                              << "Installing|install.html|";
        QTest::newRow("virtual node without keys") << "-basics" << "en" << ""
                                                    << "basics|basics.html|";
        // The first character is taken as the marker whatever it is. "Basics" therefore becomes
        // "asics", which is then found in the keys file and titled "A".
        QTest::newRow("no marker drops the first letter") << "Basics" << "en" << "asics=A"
                                                          << "A|asics.html|";
        // Only the marker is removed, so the name keeps its leading blank. " install" matches no
        // generated page, and the entry is titled with its own name instead of "Installing".
        QTest::newRow("blank after the marker") << "# install" << "en" << ""
                                                << " install| install.html|";
        // The languages after the bar are separated by blanks in the contents file and by
        // semicolons in the result. The entry stays because "en" is among them.
        QTest::newRow("locales kept") << "#install | fr en" << "en" << ""
                                      << "Installing|install.html|fr;en";
        // The character before the bar is taken for the separating blank and dropped with it, so
        // "install" loses its last letter.
        QTest::newRow("no blank before the bar") << "#install| fr" << "fr" << ""
                                                 << "instal|instal.html|fr";
        // Under "en" the first entry is left out, and its child goes with it although the child
        // allows "en". Only the last line, a separate entry at the top, remains.
        QTest::newRow("filtered subtree goes whole") << "#install | fr\n\t#faq | en\n#faq" << "en" << ""
                                                     << "FAQ|faq.html|";
        QTest::newRow("two tabs deeper is one level down") << "#install\n\t\t#faq\n#faq" << "en" << ""
                                                           << "Installing|install.html|[FAQ|faq.html|] FAQ|faq.html|";
        // The internal_links key is no section title: it replaces the "See this links :" line on
        // made-up pages, so the sections stay the same and toc() looks for the text in
        // basics.html.
        QTest::newRow("keys file heading") << "-basics\n\t#faq" << "en" << "internal_links=Voir aussi"
                                           << "basics|basics.html|[FAQ|faq.html|]";
        QTest::newRow("indented first line kept at the top") << "\t\t#install\n#faq" << "en" << ""
                                                              << "Installing|install.html| FAQ|faq.html|";
        // A jump of three tabs makes faq a child of install, one level down. The next line has no
        // tab and returns to the top, and the install after it, at one tab, belongs to that second
        // faq.
        QTest::newRow("return after a jump kept at the top") << "#install\n\t\t\t#faq\n#faq\n\t#install" << "en" << ""
                                                              << "Installing|install.html|[FAQ|faq.html|] FAQ|faq.html|[Installing|install.html|]";
        QTest::newRow("keys with blanks") << "-k" << "en" << "k = v\nk=w"
                                          << "w|k.html|";
        QTest::newRow("page without a title listed under its name") << "#untitled" << "en" << ""
                                                                     << "untitled|untitled.html|";
    }
    void toc()
    {
        QFETCH(QString, toc);
        QFETCH(QString, locale);
        QFETCH(QString, keys);
        QFETCH(QString, sections);
        Tree tree;
        QVERIFY(QDir().mkpath(tree.output()));
        QVERIFY(writeFile(tree.root() + "/manual.toc", toc.toUtf8()));
        if (!keys.isEmpty())
            QVERIFY(writeFile(tree.source(locale) + "/manual_keys.toc", keys.toUtf8()));
        ManualCompiler compiler(tree.source(locale), tree.output(), QString());
        QVERIFY(compiler.generatePage("<rubrique alias=\"install\">Installing</rubrique>x"));
        QVERIFY(compiler.generatePage("<rubrique alias=\"faq\">FAQ</rubrique>y"));
        // This page has a file but an empty title, which the last row needs: its section must fall
        // back to the page name.
        QVERIFY(compiler.generatePage("<rubrique alias=\"untitled\"></rubrique>z"));
        QVERIFY(compiler.parseToc());

        QDomDocument document;
        // There can be several sections at the top, while an XML document allows only one root
        // element, so they are wrapped before parsing.
        QVERIFY(document.setContent("<toc>" + compiler.sectionsXml() + "</toc>"));
        // The lambda calls itself for the children, which takes a named std::function captured by
        // reference; with auto it could not refer to itself. Each section becomes
        // "title|ref|locales", so one without languages ends in a bar.
        std::function<QString(const QDomElement &)> describe = [&](const QDomElement &parent) {
            QStringList items;
            for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                QString item = e.attribute("title") + "|" + e.attribute("ref") + "|" + e.attribute("locales");
                // Brackets are added only when there are children, so "[" in an expected text
                // always means a real lower level.
                if (!e.firstChildElement().isNull())
                    item += "[" + describe(e) + "]";
                items << item;
            }
            return items.join(' ');
        };
        QCOMPARE(describe(document.documentElement()), sections);
        if (keys.contains("internal_links"))
            QVERIFY(readFile(tree.output() + "/basics.html").contains("Voir aussi<br />"));
    }

    void sectionsXmlText()
    {
        Tree tree;
        QVERIFY(QDir().mkpath(tree.output()));
        QVERIFY(writeFile(tree.root() + "/manual.toc", "#install\n\t#faq\n"));
        ManualCompiler compiler(tree.source(), tree.output(), QString());
        QVERIFY(compiler.generatePage("<rubrique alias=\"install\">Installing</rubrique>x"));
        QVERIFY(compiler.generatePage("<rubrique alias=\"faq\">FAQ</rubrique>y"));
        QVERIFY(compiler.parseToc());
        // toc() compares the parsed structure, so only this test fixes the raw text: one blank of
        // indentation per level, a short closing for a section without children and no newline at
        // the end.
        QCOMPARE(compiler.sectionsXml(),
                 QString("<section title=\"Installing\" ref=\"install.html\" locales=\"\">\n"
                         " <section title=\"FAQ\" ref=\"faq.html\" locales=\"\"/>\n"
                         "</section>"));
    }

    void emptyTocFails_data()
    {
        QTest::addColumn<QString>("toc");
        // Lines that are empty or hold only blanks are no entries, so this file counts as having
        // none.
        QTest::newRow("no lines") << "\n  \n";
        // The entry itself is valid, but it is meant for French only and the compiler runs for
        // "en", so nothing is left.
        QTest::newRow("all filtered") << "#install | fr\n";
    }
    void emptyTocFails()
    {
        QFETCH(QString, toc);
        Tree tree;
        QVERIFY(QDir().mkpath(tree.output()));
        QVERIFY(writeFile(tree.root() + "/manual.toc", toc.toUtf8()));
        ManualCompiler compiler(tree.source(), tree.output(), QString());
        QVERIFY(!compiler.parseToc());
        QVERIFY(compiler.sectionsXml().isEmpty());
    }

    // A contents line with a marker and nothing else would be a section
    // without a title, where Qt's help engine stops reading the contents.
    void entryNamingNothingIsRefused_data()
    {
        QTest::addColumn<QString>("toc");
        QTest::addColumn<int>("line");
        QTest::newRow("page marker alone") << "#install\n\t#\n#faq" << 2;
        QTest::newRow("heading marker alone") << "#install\n-\n#faq" << 2;
        QTest::newRow("marker and locales") << "#install\n#faq\n\n# | en\n" << 4;
    }
    void entryNamingNothingIsRefused()
    {
        QFETCH(QString, toc);
        QFETCH(int, line);
        Tree tree;
        QVERIFY(QDir().mkpath(tree.output()));
        QVERIFY(writeFile(tree.root() + "/manual.toc", toc.toUtf8()));
        ManualCompiler compiler(tree.source(), tree.output(), QString());
        // Both pages exist and have titles, so the entry without a name is the only reason for
        // parseToc() to fail.
        QVERIFY(compiler.generatePage("<rubrique alias=\"install\">Installing</rubrique>x"));
        QVERIFY(compiler.generatePage("<rubrique alias=\"faq\">FAQ</rubrique>y"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Toc line %1 of .*manual.toc names no page and no title").arg(line)));
        QVERIFY(!compiler.parseToc());
        // One such entry rejects the whole table of contents: the valid lines around it must not
        // leave a partial result behind.
        QVERIFY(compiler.sectionsXml().isEmpty());
    }
};

QTEST_MAIN(TestManual)
#include "test_manual.moc"
