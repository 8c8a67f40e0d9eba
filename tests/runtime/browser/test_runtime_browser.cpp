// The site runtime in a real browser: hand-written pages in the generated
// form (tests/runtime/browser/site/) with the installed runtime files,
// served by PHP on 127.0.0.1 and loaded in headless Chromium, driven by
// cdp_driver.js over the DevTools protocol. Screenshots of the pages are
// left in the build's tests/bin/runtime-shots/ for looking at.
#include "core/crypto/PasswordSeal.h"
#include "core/web/PhpMailFunction.h"
#include "generation/page/ProtectedPageShell.h"

#include "BrowserRun.h"
#include "RuntimeSite.h"
#include "TestTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// The name looked up by REQUIRE_TOOL in initTestCase(), beside php and node, before a page is
// published or driven.
const char *chromium = "chromium";

using BrowserRun::Run;

// PAVOLINE_TEST_SOURCE_DIR has to be a string literal defined by the build, since it is joined to
// "/site" at compile time. The fixtures are read from there and copied; the tests write to the
// temporary site and leave the source directory alone.
QString siteSource()
{
    return QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/site");
}

// Makes a 320 by 240 picture whose left margin keeps the plain colour. rollOversSwapPictures()
// tells two such photos apart by reading a pixel in that margin, so shapes added there would break
// it.
void writePhoto(const QString &path, const QColor &colour)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // The ellipse spans columns 60 to 260 and rows 40 to 200, and the dark strip begins at row
    // 200. Column 20 at half height, row 120, therefore stays in the fill colour.
    p.drawEllipse(60, 40, 200, 160);
    p.fillRect(0, 200, 320, 40, QColor(30, 30, 30));
    // Painting is ended before the image is saved, so that the file gets the finished drawing and
    // the painter no longer holds the image.
    p.end();
    image.save(path, "JPG");
}

} // namespace

// Publishes one small site, serves it with PHP and checks it by sending scripts of JSON steps to a
// browser. A test builds its steps, passes them to drive() and reads the outcome from the returned
// Run, where value(i), ok(i) and error(i) refer to the step at position i, counted from 0. The
// tests share the site, the server and the mail file set up by initTestCase(), so what one of them
// stores on the server is still there for the next. QtTest runs the slots in the order declared
// and feeds a slot from the one of the same name ending in _data.
class TestRuntimeBrowser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesLoadWithoutErrors_data();
    void pagesLoadWithoutErrors();
    void componentsAreDrawn();
    void rollOversSwapPictures();
    void menuOpensByMouseAndKeyboard();
    void searchFindsWordsWithAndWithoutAccents_data();
    void searchFindsWordsWithAndWithoutAccents();
    void protectedPageOpensOnlyWithItsPassword();
    void blanksAroundATypedPasswordCountAsInTheEditor();
    void formChecksMandatoryFieldsAndMails();
    void blogCommentIsPostedListedAndDeleted();
    void fieldsAndWindowsAreNamed_data();
    void fieldsAndWindowsAreNamed();
    void windowsTakeTheFocusAndEscapeGivesItBack_data();
    void windowsTakeTheFocusAndEscapeGivesItBack();
    void damagedDataFilesLeaveThePageWorking();
    void flashPageShowsTheHtmlVersion();
    void manyComponentsLoadAndDraw_data();
    void manyComponentsLoadAndDraw();
    void eachRunStartsFromNothing();

private:
    // The position of a step in the array is its index in the result. A step inserted in the
    // middle of a test shifts the indexes of those after it, and the checks below the call have to
    // be renumbered with it.
    Run drive(const QJsonArray &steps);
    QString page(const QString &name) const { return m_server->url(name); }
    // Relies on m_shots, which is empty until initTestCase() has set it. Two runs that pass the
    // same name write to the same file, so data rows build theirs from the page name, the row's
    // tag or the count.
    QString shot(const QString &name) const { return m_shots + QLatin1Char('/') + name + QStringLiteral(".png"); }

    // The directory the PHP server serves. It is filled once and then shared by the tests.
    QTemporaryDir m_site;
    QTemporaryDir m_work;
    // Lies beside the test program and not in a temporary directory, so the pictures outlive the
    // run.
    QString m_shots;
    QString m_mailFile;
    // Given to publishRuntime() and kept afterwards, because the blog test needs its identifier to
    // delete a comment.
    RuntimeSite::PrivateSettings m_settings;
    // Declared after the temporary directories on purpose: members are destroyed in reverse order,
    // so the server object goes before the directory it serves is removed.
    std::unique_ptr<RuntimeSite::PhpServer> m_server;
};

// Passes the steps on with the path of the driver script. The tests look at run.fatal first,
// because the values of single steps mean little when the run as a whole has failed.
Run TestRuntimeBrowser::drive(const QJsonArray &steps)
{
    return BrowserRun::driveWith(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/cdp_driver.js"), steps);
}

// Builds the site in layers: runtime files, hand-written pages, the sealed page over its plain
// copy, then the photos and the generated pages. The server starts last, when everything it needs
// is in place. A failure here makes QtTest skip the tests, so they can take a complete site for
// granted.
void TestRuntimeBrowser::initTestCase()
{
    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(chromium);
    // Has to be filled in before publishRuntime(), which is handed these settings.
    m_settings.mailFunction = phpMailFunctionText(QString(), false);
    QString error;
    QVERIFY2(RuntimeSite::publishRuntime(m_site.path(), m_settings, &error), qPrintable(error));
    const QDir source(siteSource());
    // QFile::copy() refuses to overwrite, so a fixture named like a file already published stops
    // the setup here. The two perf templates are copied along with the pages, but the code below
    // reads them from the source directory.
    for (const QString &name : source.entryList(QDir::Files))
        QVERIFY(QFile::copy(source.filePath(name), m_site.filePath(name)));
    // The same identifier is used as list_id when blogCommentIsPostedListedAndDeleted() asks the
    // server for the comments.
    QVERIFY(RuntimeSite::declareBlogs(m_site.path(), {"blog-t1"}));
    // The protected page is published sealed under "secret", as the build
    // seals it.
    {
        // Read from the source directory and not from the site, where the plain copy is about to
        // be replaced by the sealed one.
        QFile inner(source.filePath("protected.html"));
        QVERIFY(inner.open(QIODevice::ReadOnly));
        SealedText sealed;
        // The password is all lower case, which lets protectedPageOpensOnlyWithItsPassword() use
        // "Secret" as a wrong one that differs by a capital alone.
        QVERIFY2(PasswordSeal::seal(QStringLiteral("secret"), inner.readAll(), &sealed, &error), qPrintable(error));
        ProtectedPageShell shell;
        // Shown as the document's title while the page is closed. Once opened, the page has its
        // own title, "Members", and the test tells the two states apart by that.
        shell.siteTitle = QStringLiteral("Runtime fixture");
        shell.generator = QStringLiteral("Pavoline 1.0 (WIN) ");
        // Two lines on purpose. fieldsAndWindowsAreNamed() looks for the second one in the
        // accessible name of the password field.
        shell.label = QStringLiteral("This page is protected\nPlease type your password");
        // Compared word for word with the message the page shows after a wrong password.
        shell.wrongPassword = QStringLiteral("Password is wrong,try again");
        shell.sealScriptTag = QStringLiteral("<script type=\"text/javascript\"  src='pv_page_seal.js?v=1'></script>");
        shell.cipherScript = QStringLiteral("pv_page_cipher.js?v=1");
        QFile published(m_site.filePath("protected.html"));
        // Truncate empties the plain copy left by the loop above, so none of its text remains
        // after the sealed document. The file is closed, and its buffer written out, at the end of
        // this block.
        QVERIFY(published.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(published.write(shell.document(sealed).toUtf8()) > 0);
    }
    // The two colours are opposites in the channels that matter: here blue (200) is above red
    // (40), and in the roll-over photo red (220) is above blue (40). The roll-over test compares
    // just that order.
    writePhoto(m_site.filePath("photo.jpg"), QColor(40, 120, 200));
    writePhoto(m_site.filePath("photo_over.jpg"), QColor(220, 120, 40));

    // Pages of 76, 152 and 300 components: the hand-written template of four
    // components (perf_component.txt), numbered.
    QFile templateFile(source.filePath("perf_component.txt"));
    QVERIFY(templateFile.open(QIODevice::ReadOnly));
    const QString component = QString::fromUtf8(templateFile.readAll());
    // The text before the marker is the markup of four components and the text after it their
    // script. The check for exactly two parts catches a marker that is lost, doubled or followed
    // by another kind of line end.
    const QStringList parts = component.split(QStringLiteral("----SCRIPT----\n"));
    QCOMPARE(parts.size(), 2);
    QFile perfTemplate(source.filePath("perf_page.txt"));
    QVERIFY(perfTemplate.open(QIODevice::ReadOnly));
    const QString perfPage = QString::fromUtf8(perfTemplate.readAll());
    // The counts must be multiples of 4, since the template is repeated count / 4 times: 19, 38
    // and 75 copies. They must also match the rows of manyComponentsLoadAndDraw_data(), which
    // opens the files by these numbers.
    for (const int count : {76, 152, 300}) {
        QString html, script;
        for (int i = 0; i < count / 4; ++i) {
            // Lays the copies out in rows of five, 190 pixels apart across and 120 down. Copy 7 is
            // the third of the second row: x = 10 + 2 * 190 = 390 and y = 10 + 1 * 120 = 130.
            const QString x = QString::number(10 + (i % 5) * 190), y = QString::number(10 + (i / 5) * 120);
            // replace() changes the string it is called on, so a fresh copy of the part is taken
            // for each turn. Markup and script get the same number and position, which keeps the
            // two halves of a component together.
            html += QString(parts.at(0)).replace("$N", QString::number(i)).replace("$X", x).replace("$Y", y);
            script += QString(parts.at(1)).replace("$N", QString::number(i)).replace("$X", x).replace("$Y", y);
        }
        QFile perf(m_site.filePath(QStringLiteral("perf%1.html").arg(count)));
        QVERIFY(perf.open(QIODevice::WriteOnly));
        // The file object belongs to one turn of the loop, so the page is written out and closed
        // before the next count begins.
        perf.write(QString(perfPage).replace("$COMPONENTS", html).replace("$SCRIPT", script).toUtf8());
    }

    // A stand-in sendmail keeps what the site mails.
    m_mailFile = m_work.filePath("mail.txt");
    const QString sendmail = m_work.filePath("sendmail");
    QFile stub(sendmail);
    QVERIFY(stub.open(QIODevice::WriteOnly));
    // The script ignores its arguments and appends its standard input to the mail file. The path
    // stands in single quotes, so it may contain blanks but not a single quote.
    stub.write("#!/bin/sh\ncat >> '" + m_mailFile.toUtf8() + "'\n");
    // Closed before it is made executable, so that the whole script is on disk by the time PHP
    // runs it.
    stub.close();
    stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    m_shots = QCoreApplication::applicationDirPath() + QStringLiteral("/runtime-shots");
    QDir().mkpath(m_shots);
    // The -d option sets sendmail_path for this PHP process alone and leaves the machine's
    // configuration as it is.
    m_server = std::make_unique<RuntimeSite::PhpServer>(m_site.path(), QStringList{"-d", "sendmail_path=" + sendmail});
    QVERIFY(m_server->isRunning());
}

void TestRuntimeBrowser::pagesLoadWithoutErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("home") << "index.html" << "Runtime fixture";
    QTest::newRow("second language") << "index_fr.html" << QString::fromUtf8("Page en français");
}

// The drawn mark is read straight after the page is opened, with no waitFor between, so the
// runtime must have finished by the time the goto step ends.
void TestRuntimeBrowser::pagesLoadWithoutErrors()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    const Run run = drive({QJsonObject{{"goto", page(name)}},
                           QJsonObject{{"eval", "document.title"}},
                           QJsonObject{{"eval", "document.documentElement.getAttribute('data-pv-drawn')"}},
                           QJsonObject{{"screenshot", shot(QFileInfo(name).baseName())}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY(run.ok(0));
    QCOMPARE(run.value(1).toString(), title);
    QCOMPARE(run.value(2).toString(), QString("1"));
    // Warnings fail this test too, since an undamaged page has no reason to print one.
    // damagedDataFilesLeaveThePageWorking() is the counterpart, where a fixed number of them is
    // expected.
    QVERIFY2(run.lines({"error", "exception", "warning"}).isEmpty(), qPrintable(run.lines({"error", "exception", "warning"}).join('\n')));
}

// Reads the pixels of the canvases instead of comparing screenshots, so the test does not depend
// on fonts or on smoothing.
void TestRuntimeBrowser::componentsAreDrawn()
{
    // Every canvas the page made holds a drawing, and every declared box is there.
    const QString drawn =
        "(function(){var out=[];document.querySelectorAll('canvas').forEach(function(c){"
        "var d=c.getContext('2d').getImageData(0,0,c.width,c.height).data,n=0;"
        "for(var i=3;i<d.length;i+=4)if(d[i]>0)n++;out.push(c.id+':'+(n>0));});return out.join(',');})()";
    const Run run = drive({QJsonObject{{"goto", page("index.html")}},
                           QJsonObject{{"eval", drawn}},
                           QJsonObject{{"eval", "PV_runtime.declared.filter(function(id){return !document.getElementById(id)}).length"}},
                           QJsonObject{{"eval", "PV_runtime.declared.length"}},
                           QJsonObject{{"eval", "document.querySelector('.pvCSStextt1').textContent"}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    const QStringList canvases = run.value(1).toString().split(',');
    const QStringList expected{"canvas-z1", "canvas-z2", "pv-id-i1-canvas", "pv-id-i2-canvas", "pv-id-i2-canvas-reflex",
                               "button-b1", "canvas-m1", "button-s1", "canvas-f1", "button1-f1", "button2-f1",
                               "canvas-t1", "button-t1"};
    // Looks for the expected canvases and tolerates others, so a further canvas on the page does
    // not break the test. A missing canvas and an empty one both fail, and the message lists what
    // was found.
    for (const QString &id : expected)
        QVERIFY2(canvases.contains(id + ":true"), qPrintable(id + " in " + canvases.join(' ')));
    QCOMPARE(run.value(2).toInt(), 0);
    // Gives the check before it its meaning: with an empty list of declared boxes, none would be
    // missing either.
    QCOMPARE(run.value(3).toInt(), 10);
    // Escaped markup of the text component reads as text.
    QVERIFY(run.value(4).toString().contains("<b>markup</b> stays text"));
}

void TestRuntimeBrowser::rollOversSwapPictures()
{
    // A function in brackets, to which the steps add an argument such as ('pv-id-i1-canvas'). It
    // samples column 20 of the middle row, left of the white ellipse, and returns red, green and
    // blue as "r,g,b".
    const QString centre = "(function(id){var c=document.getElementById(id),d=c.getContext('2d').getImageData(20,"
                           "Math.floor(c.height/2),1,1).data;return d[0]+','+d[1]+','+d[2];})";
    // Covers three kinds of roll-over: a picture drawn on a canvas, an img whose src changes, and
    // a button layer that becomes visible. Moving the mouse to the text box at the end leaves
    // them, and the last step reads that the img and the button are back to normal.
    const Run run = drive({QJsonObject{{"goto", page("index.html")}},
                           QJsonObject{{"eval", centre + "('pv-id-i1-canvas')"}},
                           QJsonObject{{"hover", "#pv-id-i1 a"}},
                           QJsonObject{{"sleep", 100}},
                           QJsonObject{{"eval", centre + "('pv-id-i1-canvas')"}},
                           QJsonObject{{"hover", "#pv-id-i3 img"}},
                           QJsonObject{{"eval", "document.querySelector('#pv-id-i3 img').getAttribute('src')"}},
                           QJsonObject{{"hover", "#pv-id-b1 a"}},
                           QJsonObject{{"eval", "getComputedStyle(document.getElementById('button-b1-div1')).visibility"}},
                           QJsonObject{{"screenshot", shot("index-hover-button")}},
                           QJsonObject{{"hover", "#pv-id-t1"}},
                           QJsonObject{{"eval", "document.querySelector('#pv-id-i3 img').getAttribute('src')+' '+"
                                                "getComputedStyle(document.getElementById('button-b1-div1')).visibility"}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    // Blue picture, then the orange one under the mouse.
    const QStringList normal = run.value(1).toString().split(','), over = run.value(4).toString().split(',');
    // Checked before the parts are used, because at(2) on a shorter list would stop the program.
    QCOMPARE(normal.size(), 3);
    // The channels are compared with each other and not with 40 or 200, since JPEG compression and
    // drawing may shift the exact values.
    QVERIFY2(normal.at(2).toInt() > normal.at(0).toInt(), qPrintable(run.value(1).toString()));
    QVERIFY2(over.at(0).toInt() > over.at(2).toInt(), qPrintable(run.value(4).toString()));
    QCOMPARE(run.value(6).toString(), QString("photo_over.jpg"));
    QCOMPARE(run.value(8).toString(), QString("visible"));
    QCOMPARE(run.value(11).toString(), QString("photo.jpg hidden"));
}

void TestRuntimeBrowser::menuOpensByMouseAndKeyboard()
{
    // Lists the entries of the open sub-menus as "text|href" joined by semicolons, so one
    // comparison covers labels, addresses and order.
    const QString items = "Array.from(document.querySelectorAll('.pv-submenu a')).map(function(a){"
                          "return a.textContent+'|'+a.getAttribute('href')}).join(';')";
    // The mouse part comes first and ends with the pointer away from the menu and a pause of 600
    // ms for the sub-menus to close. The keyboard part can then begin with none open.
    const Run run = drive({QJsonObject{{"goto", page("index.html")}},
                           QJsonObject{{"eval", "document.querySelectorAll('.pv-submenu').length"}},
                           QJsonObject{{"hover", "#pv-id-m1 td:nth-child(2)"}},
                           QJsonObject{{"eval", items}},
                           QJsonObject{{"hover", ".pv-submenu a"}},
                           QJsonObject{{"eval", "document.querySelectorAll('.pv-submenu').length"}},
                           QJsonObject{{"screenshot", shot("index-menu")}},
                           QJsonObject{{"hover", "#pv-id-f1"}},
                           QJsonObject{{"sleep", 600}},
                           QJsonObject{{"eval", "document.querySelectorAll('.pv-submenu').length"}},
                           // Keyboard: Tab onto the entry, arrow into its sub-menu, Escape out.
                           QJsonObject{{"focus", "#pv-id-m1 td:nth-child(2)"}},
                           QJsonObject{{"key", "ArrowDown"}},
                           QJsonObject{{"eval", "document.activeElement.textContent"}},
                           QJsonObject{{"key", "ArrowDown"}},
                           QJsonObject{{"eval", "document.activeElement.textContent"}},
                           QJsonObject{{"key", "Escape"}},
                           QJsonObject{{"eval", "document.querySelectorAll('.pv-submenu').length"}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    // Sub-menus are counted as elements in the document, so 0 here and after closing means they
    // are absent, not merely hidden.
    QCOMPARE(run.value(1).toInt(), 0);
    // Labels as text; a script address in the data is not followed.
    QCOMPARE(run.value(3).toString(), QString::fromUtf8("Chairs  ▸|#;Tables|#;Lamps\u00a0&\u00a0<b>|index.html"));
    // The entry under the mouse, "Chairs", has a sub-menu of its own. Hovering it opens the second
    // level while the first stays open.
    QCOMPARE(run.value(5).toInt(), 2);
    QCOMPARE(run.value(9).toInt(), 0);
    // The first ArrowDown opens the sub-menu and puts the focus on its first entry; the second
    // moves on to the next, "Tables".
    QCOMPARE(run.value(12).toString(), QString::fromUtf8("Chairs  ▸"));
    QCOMPARE(run.value(14).toString(), QString("Tables"));
    QCOMPARE(run.value(16).toInt(), 0);
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// The box column is the identifier of the search box, from which the test builds the selector of
// the input. An empty found column means that no result may be listed.
void TestRuntimeBrowser::searchFindsWordsWithAndWithoutAccents_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("found");
    QTest::newRow("accented query") << "index.html" << "s1" << QString::fromUtf8("Café") << "index.html";
    QTest::newRow("plain query") << "index.html" << "s1" << "cafe" << "index.html";
    // This pair shows a letter that is not reduced to its plain form: "Île" finds the French page
    // while "ile" finds nothing. "Café" and "cafe", in contrast, both find the home page.
    QTest::newRow("letter the table keeps") << "index.html" << "s1" << QString::fromUtf8("Île") << "index_fr.html";
    QTest::newRow("letter the table keeps, plain") << "index.html" << "s1" << "ile" << "";
    QTest::newRow("script address of a result") << "index.html" << "s1" << "chairs" << "index.html";
    QTest::newRow("nothing") << "index.html" << "s1" << "zebra" << "";
    QTest::newRow("second language, accents") << "index_fr.html" << "s2" << QString::fromUtf8("été") << "index_fr.html";
    // Capitals without accents find the word with accents, so this row covers case as well.
    QTest::newRow("second language, plain") << "index_fr.html" << "s2" << "ETE" << "index_fr.html";
}

// Types the query as a visitor would and waits for the result window before reading it. The links
// are read separately from the window's text, because a search without results has a text but no
// links.
void TestRuntimeBrowser::searchFindsWordsWithAndWithoutAccents()
{
    QFETCH(QString, name);
    QFETCH(QString, box);
    QFETCH(QString, query);
    QFETCH(QString, found);
    // For the box "s1" this gives "#pv-id-s1-search-input".
    const QString input = "#pv-id-" + box + "-search-input";
    const Run run = drive({QJsonObject{{"goto", page(name)}},
                           QJsonObject{{"focus", input}},
                           QJsonObject{{"type", query}},
                           QJsonObject{{"key", "Enter"}},
                           QJsonObject{{"waitFor", "document.getElementById('pv-search-results')"}},
                           QJsonObject{{"eval", "Array.from(document.querySelectorAll('#pv-search-results a'))"
                                                ".map(function(a){return a.getAttribute('href')}).join(' ')"}},
                           QJsonObject{{"eval", "document.getElementById('pv-search-results').textContent"}},
                           QJsonObject{{"screenshot", shot("search-" + QString(QTest::currentDataTag()).replace(' ', '-'))}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(4), qPrintable(run.error(4)));
    // "index.html" also stands for the "all languages" entry of the same page.
    QCOMPARE(run.value(5).toString(), found);
    // An empty list of links alone could also come from an unfinished window, so the visitor must
    // be told as well, in English or in French.
    if (found.isEmpty()) {
        QVERIFY(run.value(6).toString().contains("No results") || run.value(6).toString().contains(QString::fromUtf8("Aucun")));
    }
    QVERIFY(!run.value(6).toString().contains("Hostile"));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// Takes one page through its states in a single run: closed, wrong password, right password,
// reload, a visit elsewhere and a return. They have to share a run, because a new one starts
// without the stored values of the last.
void TestRuntimeBrowser::protectedPageOpensOnlyWithItsPassword()
{
    // The double negation gives a plain true or false, which reads as "true" or "false" when the
    // steps below join it to other text.
    const QString content = "!!document.getElementById('qv-global-layer')";
    // True once the page has stopped working on a password or its content has appeared. The wait
    // is needed because the check of a password does not end with the key press, and the limit of
    // 30 seconds leaves room for a slow machine.
    const QString settled = "!PV_pageSeal.busy||" + content;
    const QString drawn = "document.documentElement.getAttribute('data-pv-drawn')==='1'";
    const Run run = drive({QJsonObject{{"goto", page("protected.html")}},
                           QJsonObject{{"eval", content + "+' '+document.title"}},
                           QJsonObject{{"eval", "getComputedStyle(document.getElementById('qv-password-form-layer')).visibility"}},
                           QJsonObject{{"focus", "input[name=qv_page_password]"}},
                           QJsonObject{{"type", "Secret"}},
                           QJsonObject{{"key", "Enter"}},
                           QJsonObject{{"waitFor", settled}, {"timeout", 30000}},
                           QJsonObject{{"eval", "document.getElementById('qv-password-form-message').textContent+'|'+" + content}},
                           QJsonObject{{"screenshot", shot("protected-wrong")}},
                           QJsonObject{{"focus", "input[name=qv_page_password]"}},
                           QJsonObject{{"type", "secret"}},
                           QJsonObject{{"click", "input[type=submit]"}},
                           QJsonObject{{"waitFor", drawn}, {"timeout", 30000}},
                           QJsonObject{{"eval", "getComputedStyle(document.getElementById('qv-global-layer')).visibility+' '+document.title"}},
                           QJsonObject{{"screenshot", shot("protected-open")}},
                           // Reloaded, it opens again without asking.
                           QJsonObject{{"reload", true}},
                           QJsonObject{{"waitFor", drawn}, {"timeout", 30000}},
                           QJsonObject{{"eval", content}},
                           // A public page of the site finds nothing kept, and
                           // a new visit to the page asks again.
                           QJsonObject{{"goto", page("index.html")}},
                           QJsonObject{{"eval", "Object.keys(sessionStorage).join('|')+'|'+JSON.stringify(history.state)"}},
                           QJsonObject{{"goto", page("protected.html")}},
                           QJsonObject{{"eval", content + "+'|'+getComputedStyle(document.getElementById('qv-password-form-layer')).visibility"}},
                           // Where an earlier version left a key in the session's
                           // storage, the page takes it out.
                           QJsonObject{{"eval", "sessionStorage.setItem('pv-page-key:x','AAAA');sessionStorage.setItem('other','1');1"}},
                           QJsonObject{{"goto", page("protected.html")}},
                           QJsonObject{{"eval", "Object.keys(sessionStorage).join('|')"}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    // The closed page holds neither the content layer nor the title of the page inside it.
    QCOMPARE(run.value(1).toString(), QString("false Runtime fixture"));
    QCOMPARE(run.value(2).toString(), QString("visible"));
    QVERIFY2(run.ok(6), qPrintable(run.error(6)));
    // Both halves count: the visitor is told, and the content is still not in the document.
    QCOMPARE(run.value(7).toString(), QString("Password is wrong,try again|false"));
    QVERIFY2(run.ok(12), qPrintable(run.error(12)));
    QCOMPARE(run.value(13).toString(), QString("visible Members"));
    QVERIFY2(run.ok(16), qPrintable(run.error(16)));
    QCOMPARE(run.value(17).toBool(), true);
    // No keys in the session storage join to an empty text, and an empty history state is written
    // as null, hence "|null".
    QCOMPARE(run.value(19).toString(), QString("|null"));
    QCOMPARE(run.value(21).toString(), QString("false|visible"));
    // The prepared key is gone while the unrelated entry "other" stays, so the page must remove
    // its own keys and not clear the whole storage.
    QCOMPARE(run.value(24).toString(), QString("other"));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// A password pasted with a blank before or after it opens the page: the
// page leaves out of what is typed exactly what the site's properties leave
// out of the password they keep, no more (a blank inside, a zero-width
// character, a byte order mark count).
void TestRuntimeBrowser::blanksAroundATypedPasswordCountAsInTheEditor()
{
    // JavaScript's trim() and Qt's idea of a space disagree at the edges: trim() removes the byte
    // order mark U+FEFF but leaves U+0085, and Qt does the reverse. The list holds both, along
    // with other Unicode blanks, a text of blanks alone and an empty one.
    const QStringList typed{QStringLiteral(" secret"), QStringLiteral("secret "), QStringLiteral("\tsecret\r\n"),
                            QString::fromUtf8("\u00a0secret\u3000"), QString::fromUtf8("\u2028\u0085secret\u2029\u202f"),
                            QString::fromUtf8("\u2003\u205fsecret\u1680\v\f"), QStringLiteral("se cret"),
                            QString::fromUtf8("\ufeffsecret"), QString::fromUtf8("secret\u200b"),
                            QStringLiteral(" \t "), QString()};
    QJsonArray strings;
    QStringList kept;
    for (const QString &text : typed) {
        strings.append(text);
        // The expected values come from the C++ function and are not written out. The test thus
        // asks that both sides agree, and a change to one of them has to be made in the other.
        kept << PasswordSeal::typedPassword(text);
    }
    const QString drawn = "document.documentElement.getAttribute('data-pv-drawn')==='1'";
    // A JSON array is also a JavaScript literal, so the strings go into the expression as they
    // are, with quotes and control characters already escaped. The result returns as JSON text for
    // the same reason. The steps after it open the page with a padded password, to show that the
    // form applies the function.
    const Run run = drive({QJsonObject{{"goto", page("protected.html")}},
                           QJsonObject{{"eval", "JSON.stringify(" + QString::fromUtf8(QJsonDocument(strings).toJson(QJsonDocument::Compact))
                                                    + ".map(PV_pageSeal.typedPassword))"}},
                           QJsonObject{{"focus", "input[name=qv_page_password]"}},
                           QJsonObject{{"type", "  secret "}},
                           QJsonObject{{"key", "Enter"}},
                           QJsonObject{{"waitFor", drawn}, {"timeout", 30000}},
                           QJsonObject{{"eval", "getComputedStyle(document.getElementById('qv-global-layer')).visibility"}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QStringList onThePage;
    for (const QJsonValue &value : QJsonDocument::fromJson(run.value(1).toString().toUtf8()).array())
        onThePage << value.toString();
    // Both lists keep the order of typed, so a difference is reported at the index of the string
    // that caused it.
    QCOMPARE(onThePage, kept);
    QVERIFY2(run.ok(5), qPrintable(run.error(5)));
    QCOMPARE(run.value(6).toString(), QString("visible"));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

void TestRuntimeBrowser::formChecksMandatoryFieldsAndMails()
{
    QFile::remove(m_mailFile);
    // Until the box exists the empty object stands in for it and the expression gives undefined,
    // which simply differs from the text awaited at the end.
    const QString message = "(document.getElementById('pv-message-box')||{}).textContent";
    // Sends the form empty first, then fills it in and sends it again. Enter in the textarea adds
    // a line; the form is sent by Enter in the single-line field, which is why the focus returns
    // there.
    const Run run = drive({QJsonObject{{"goto", page("index.html")}},
                           QJsonObject{{"click", "#button2-f1-div0"}},
                           // The message shows once the click is handled: wait for it, the
                           // browser may be slow on a busy machine.
                           QJsonObject{{"waitFor", message + ".indexOf('Please fill in every mandatory field')==0"}},
                           QJsonObject{{"eval", "document.querySelector('input[name=field1_mandatory]')"
                                                ".classList.contains('pv-field-missing')"}},
                           QJsonObject{{"screenshot", shot("form-missing")}},
                           QJsonObject{{"focus", "input[name=field1_mandatory]"}},
                           QJsonObject{{"type", "Alice \"<b>\""}},
                           QJsonObject{{"eval", "document.querySelector('select[name=field2]').value='Order'"}},
                           QJsonObject{{"focus", "textarea[name=field3]"}},
                           QJsonObject{{"type", QString::fromUtf8("Hello, été!")}},
                           QJsonObject{{"key", "Enter"}},
                           QJsonObject{{"focus", "input[name=field1_mandatory]"}},
                           QJsonObject{{"key", "Enter"}},
                           QJsonObject{{"waitFor", message + "=='Your message has been sent.Close'"}},
                           QJsonObject{{"eval", "document.querySelector('input[name=field1_mandatory]').value"}},
                           QJsonObject{{"screenshot", shot("form-sent")}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(2), qPrintable(run.error(2)));
    QVERIFY(run.value(3).toBool());
    // If the message does not come, the console lines are printed with the error, since the reason
    // is more likely to be found there than in the timeout.
    QVERIFY2(run.ok(13), qPrintable(run.error(13) + " " + run.lines({"error", "exception", "warning", "log"}).join('\n')));
    // The form is emptied once sent.
    QCOMPARE(run.value(14).toString(), QString());
    QFile mail(m_mailFile);
    QVERIFY(mail.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(mail.readAll());
    // The mail has each field's label on one line and its value on the next. Quotes and angle
    // brackets must arrive as typed, not as HTML entities.
    QVERIFY2(text.contains("Name\nAlice \"<b>\"\n"), qPrintable(text));
    QVERIFY2(text.contains("Subject\nOrder\n"), qPrintable(text));
    QVERIFY2(text.contains(QString::fromUtf8("Hello, été!")), qPrintable(text));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

void TestRuntimeBrowser::blogCommentIsPostedListedAndDeleted()
{
    // The label of the blog button, which carries the number of comments. It contains "(*)" until
    // the number is known, so the test waits for that to go before it clicks.
    const QString count = "document.getElementById('button-t1-div0').textContent";
    const Run run = drive({QJsonObject{{"goto", page("index.html")}},
                           QJsonObject{{"waitFor", count + ".indexOf('(*)')<0"}},
                           QJsonObject{{"click", "#button-t1-div0"}},
                           QJsonObject{{"waitFor", "document.getElementById('pv-blog-panel')"}},
                           QJsonObject{{"focus", "#pv-blog-panel input[name=author]"}},
                           QJsonObject{{"type", "Zoe"}},
                           QJsonObject{{"focus", "#pv-blog-panel textarea"}},
                           QJsonObject{{"type", "Nice <img src=x onerror=alert(1)> page"}},
                           QJsonObject{{"click", "#pv-blog-panel button[type=submit]"}},
                           QJsonObject{{"waitFor", "document.querySelector('#pv-blog-panel .pv-blog-text')"}},
                           QJsonObject{{"eval", "document.querySelector('#pv-blog-panel .pv-blog-text').textContent+'|'+"
                                                "document.querySelectorAll('#pv-blog-panel img').length"}},
                           QJsonObject{{"waitFor", count + ".indexOf('(1)')==0"}},
                           QJsonObject{{"screenshot", shot("blog")}},
                           QJsonObject{{"eval", count}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(1), qPrintable(run.error(1)));
    QVERIFY2(run.ok(9), qPrintable(run.error(9)));
    // The text reads exactly as typed and the panel holds no img element, so the comment was
    // inserted as text and not as markup.
    QCOMPARE(run.value(10).toString(), QString("Nice <img src=x onerror=alert(1)> page|0"));
    QVERIFY2(run.ok(11), qPrintable(run.error(11)));
    // Exactly one comment is expected, which holds only while the shared blog is empty beforehand.
    // A test that leaves a comment behind would change this number.
    QCOMPARE(run.value(13).toString(), QString::fromUtf8("(1)\u00a0Messages"));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));

    // The comments manager's two requests find and delete it.
    const QString list = page("pv_dyn_blog.php?action=get_comments&list_id=blog-t1");
    QByteArray body = RuntimeSite::httpGet(list).body;
    // The server chooses the number of the comment, so it is taken from the listing and used in
    // the request that deletes it.
    const QRegularExpression id("<id_comment val=\"([0-9]+)\"/>");
    const QRegularExpressionMatch m = id.match(QString::fromUtf8(body));
    QVERIFY2(m.hasMatch(), body.constData());
    // In the XML answer the angle bracket of the comment has to be escaped, or the listing would
    // no longer parse as intended.
    QVERIFY(body.contains("Nice &lt;img"));
    // The request carries the comment's number and the site's identifier in lower case, taken from
    // the settings the runtime was published with.
    body = RuntimeSite::httpPost(page("pv_dyn_blog.php?action=delete_comment"),
                                 "id_comment=" + m.captured(1).toUtf8() + "&id=" + m_settings.identifier.toLower().toUtf8())
               .body;
    QVERIFY2(body.contains("<result_operation val=\"1\"/>"), body.constData());
    // Besides checking the deletion, this makes sure the shared blog is empty again for the tests
    // that follow.
    QVERIFY(!RuntimeSite::httpGet(list).body.contains("<id_comment"));
}

// What a screen reader announces for the fields and windows the runtime
// writes, read from Chromium's accessibility tree.
void TestRuntimeBrowser::fieldsAndWindowsAreNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QJsonArray>("opening");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("accessibleName");
    const QJsonArray none;
    const QJsonArray blog{QJsonObject{{"click", "#button-t1-div0"}},
                          QJsonObject{{"waitFor", "document.getElementById('pv-blog-panel')"}}};
    const QJsonArray search{QJsonObject{{"focus", "#pv-id-s1-search-input"}}, QJsonObject{{"type", "cafe"}},
                            QJsonObject{{"key", "Enter"}},
                            QJsonObject{{"waitFor", "document.getElementById('pv-search-results')"}}};
    QTest::newRow("password of the protected page")
        << "protected.html" << none << "input[name=qv_page_password]" << "textbox" << "Please type your password";
    QTest::newRow("blog window") << "index.html" << blog << "#pv-blog-panel" << "dialog" << "Messages";
    QTest::newRow("blog author") << "index.html" << blog << "#pv-blog-panel input[name=author]" << "textbox" << "Your name";
    QTest::newRow("blog comment") << "index.html" << blog << "#pv-blog-panel textarea[name=comment]" << "textbox" << "Comment";
    // The name of the result window includes the query, so "cafe" here has to match the text typed
    // in the search steps above.
    QTest::newRow("search results") << "index.html" << search << "#pv-search-results" << "dialog" << "Search result : cafe";
}

void TestRuntimeBrowser::fieldsAndWindowsAreNamed()
{
    QFETCH(QString, name);
    QFETCH(QJsonArray, opening);
    QFETCH(QString, element);
    QFETCH(QString, role);
    QFETCH(QString, accessibleName);
    // The list is built as the page, then the row's opening steps, then the question about the
    // element. The answer is therefore at the last index, however many opening steps there are.
    QJsonArray steps{QJsonObject{{"goto", page(name)}}};
    for (const QJsonValue &step : opening)
        steps.append(step);
    steps.append(QJsonObject{{"accessible", element}});
    const Run run = drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    // The opening steps differ from row to row, so all of them are checked. A window that did not
    // open is then reported as such and not as a wrong name.
    for (int i = 0; i < steps.size(); ++i)
        QVERIFY2(run.ok(i), qPrintable(run.error(i)));
    const QString seen = run.value(steps.size() - 1).toString();
    // The answer has the form "role|name". The role must match exactly; the name is everything
    // after the first bar, further bars included, and needs only to contain the expected text, as
    // the password label has another line before it.
    QCOMPARE(seen.section('|', 0, 0), role);
    QVERIFY2(seen.section('|', 1).contains(accessibleName), qPrintable(seen));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// A window opened from the keyboard takes the focus; Escape closes it and
// the focus goes back to what opened it.
void TestRuntimeBrowser::windowsTakeTheFocusAndEscapeGivesItBack_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focused");
    // The attribute value in the selector has no quotes, because the last step places the selector
    // inside a JavaScript string in single quotes. The empty typed text keeps the step in place,
    // so both rows share the same indexes.
    QTest::newRow("blog") << "#pv-id-t1 a[href^=javascript]" << "" << "pv-blog-panel" << "author";
    QTest::newRow("search") << "#pv-id-s1-search-input" << "cafe" << "pv-search-results" << "index.html";
}

void TestRuntimeBrowser::windowsTakeTheFocusAndEscapeGivesItBack()
{
    QFETCH(QString, opener);
    QFETCH(QString, typed);
    QFETCH(QString, window);
    QFETCH(QString, focused);
    // Names the focused element by the first of these it has: name, href, id, tag. The author
    // field thus reads "author" and the first search result "index.html".
    const QString active = "(function(){var e=document.activeElement;return e.getAttribute('name')||e.getAttribute('href')"
                           "||e.id||e.tagName;})()";
    const QString shown = "document.getElementById('" + window + "')";
    const Run run = drive({QJsonObject{{"goto", page("index.html")}},
                           QJsonObject{{"focus", opener}},
                           QJsonObject{{"type", typed}},
                           QJsonObject{{"key", "Enter"}},
                           QJsonObject{{"waitFor", shown}},
                           QJsonObject{{"eval", shown + ".contains(document.activeElement)+' '+" + active}},
                           QJsonObject{{"key", "Escape"}},
                           QJsonObject{{"waitFor", "!" + shown}},
                           QJsonObject{{"eval", "document.activeElement===document.querySelector('" + opener + "')"}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(4), qPrintable(run.error(4)));
    // Tells that the focus is inside the window and also on which element, for example "true
    // author".
    QCOMPARE(run.value(5).toString(), "true " + focused);
    QVERIFY2(run.ok(7), qPrintable(run.error(7)));
    // Compares the element itself, so the focus must be back on the very opener and not just
    // outside the window.
    QCOMPARE(run.value(8).toBool(), true);
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

void TestRuntimeBrowser::damagedDataFilesLeaveThePageWorking()
{
    // Reads the alpha value of one pixel at column 60, row 30 of the zone. 255 means opaque, so
    // the zone was drawn in spite of the damaged files on the page.
    const QString zone = "(function(){var c=document.getElementById('canvas-zb'),d=c.getContext('2d')"
                         ".getImageData(60,30,1,1).data;return d[3];})()";
    const Run run = drive({QJsonObject{{"goto", page("broken.html")}},
                           QJsonObject{{"eval", zone}},
                           QJsonObject{{"focus", "#pv-id-s3-search-input"}},
                           QJsonObject{{"type", "one"}},
                           QJsonObject{{"key", "Enter"}},
                           QJsonObject{{"waitFor", "document.getElementById('pv-search-results')"}},
                           QJsonObject{{"eval", "document.getElementById('pv-search-results').textContent"}},
                           QJsonObject{{"screenshot", shot("broken")}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QCOMPARE(run.value(1).toInt(), 255);
    // With an unusable index the search still opens its window and answers that there is nothing,
    // instead of leaving the visitor without a reply.
    QVERIFY(run.value(6).toString().contains("No results"));
    // No exception; one line for each damaged file (messages, index, menu).
    QCOMPARE(run.lines({"exception"}), QStringList());
    const QStringList warnings = run.lines({"warning"});
    // The total and the three single counts belong together: each damaged file is reported once,
    // and no other warning may appear.
    QCOMPARE(warnings.size(), 3);
    QCOMPARE(warnings.filter("pv_common_messages_xx.js").size(), 1);
    QCOMPARE(warnings.filter("search index").size(), 1);
    QCOMPARE(warnings.filter("menu canvas-mb").size(), 1);
}

void TestRuntimeBrowser::flashPageShowsTheHtmlVersion()
{
    // No browser plays Flash: the Flash page of a site with an HTML version
    // sends the visitor there.
    const Run run = drive({QJsonObject{{"goto", page("flash.html")}},
                           QJsonObject{{"waitFor", "location.pathname=='/index.html' && "
                                                   "document.documentElement.getAttribute('data-pv-drawn')=='1'"}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(1), qPrintable(run.error(1)));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// The rows name files that initTestCase() generates, so a new count has to be added to its loop as
// well.
void TestRuntimeBrowser::manyComponentsLoadAndDraw_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("76") << 76;
    QTest::newRow("152") << 152;
    QTest::newRow("300") << 300;
}

// The page's own timing of a visitor's load (the first load warms the
// browser's caches): figures to read, not a timed test; the machine's load
// moves them.
void TestRuntimeBrowser::manyComponentsLoadAndDraw()
{
    QFETCH(int, count);
    // Times are in milliseconds from the start of the navigation. If the runtime left no
    // "pv-drawn" entry, drawn becomes -1 and the check for a value above 0 fails.
    const QString timing = "(function(){var n=performance.getEntriesByType('navigation')[0],"
                           "d=performance.getEntriesByName('pv-drawn')[0];"
                           "return JSON.stringify({load:n.loadEventEnd,drawn:d?d.startTime:-1,parsed:n.domInteractive,"
                           "boxes:PV_runtime.declared.length,canvases:document.querySelectorAll('canvas').length});})()";
    const QString name = QStringLiteral("perf%1.html").arg(count);
    // The query makes the second address differ from the first while PHP serves the same file, so
    // the step is a new visit and not a repeat of the same address.
    const Run run = drive({QJsonObject{{"goto", page(name)}},
                           QJsonObject{{"goto", page(name + "?second")}},
                           QJsonObject{{"eval", timing}},
                           QJsonObject{{"screenshot", shot("perf" + QString::number(count))}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    const QJsonObject t = QJsonDocument::fromJson(run.value(2).toString().toUtf8()).object();
    qInfo("%d components: parsed %.0f ms, all drawn %.0f ms, load event end %.0f ms", count,
          t.value("parsed").toDouble(), t.value("drawn").toDouble(), t.value("load").toDouble());
    // The template brings four boxes and four canvases per copy, so both numbers must equal the
    // count in the file's name. A copy that was lost or not drawn shows up here whatever the
    // timing.
    QCOMPARE(t.value("boxes").toInt(), count);
    QCOMPARE(t.value("canvases").toInt(), count);
    QVERIFY(t.value("drawn").toDouble() > 0);
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// One browser serves the runs of a test, but a run never meets what an
// earlier one left: cookies, stored values, the cache, console lines.
void TestRuntimeBrowser::eachRunStartsFromNothing()
{
    const QString left = "document.cookie+'|'+localStorage.getItem('left')+'|'+sessionStorage.getItem('left')";
    // Leaves a trace of each kind and reads it back in the same step. Without that proof, their
    // absence in the second run could just mean that they had not been stored.
    const Run first = drive({QJsonObject{{"goto", page("index.html")}},
                             QJsonObject{{"eval", "document.cookie='left=1; max-age=3600';localStorage.setItem('left','1');"
                                                  "sessionStorage.setItem('left','1');console.warn('first run');" + left}}});
    QVERIFY2(first.fatal.isEmpty(), qPrintable(first.fatal));
    QCOMPARE(first.value(1).toString(), QString("left=1|1|1"));
    // Shows that a console warning does reach the result, which gives the check for an empty list
    // in the second run its meaning.
    QVERIFY(first.lines({"warning"}).contains("warning: first run"));
    // Opens the same page, because a different address could not show whether the first run's
    // cache is still in use. A transferSize of 0 would mean that the page came from the cache.
    const Run second = drive({QJsonObject{{"goto", page("index.html")}},
                              QJsonObject{{"eval", left}},
                              QJsonObject{{"eval", "performance.getEntriesByType('navigation')[0].transferSize>0"}}});
    QVERIFY2(second.fatal.isEmpty(), qPrintable(second.fatal));
    QCOMPARE(second.value(1).toString(), QString("|null|null"));
    // The page came from the server again, not from the first run's cache.
    QCOMPARE(second.value(2).toBool(), true);
    QVERIFY2(second.lines({"warning"}).isEmpty(), qPrintable(second.lines({"warning"}).join('\n')));
}

// The program runs without a window system, as the browser is headless and writePhoto() paints
// shapes into a QImage. Painting text there would need a QGuiApplication. The .moc file is
// included below because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRuntimeBrowser)
#include "test_runtime_browser.moc"
