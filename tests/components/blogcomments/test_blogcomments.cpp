// Comment moderation against a stand-in blog script served on 127.0.0.1:
// the exact requests, the tree, the deletion, authentication and replies
// that are broken or hostile.
#include "components/blog/BlogComment.h"
#include "components/blog/BlogServices.h"
#include "components/blog/BlogTreeItem.h"
#include "components/blog/UIBlogCommentsManager.h"
#include "core/net/HttpCredentials.h"
#include "core/net/HttpCredentialsStore.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include "RuntimeSite.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"
#include "TestWaits.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Every byte of a literal that holds zero bytes, without the terminating one.
template <std::size_t N>
QByteArray bytesOfLiteral(const char (&text)[N])
{
    // The length is passed explicitly because a QByteArray built from a bare pointer stops at the
    // first zero byte: "x\0$reserved..." would shrink to "x". N counts the terminating zero of the
    // literal, hence N - 1.
    return QByteArray(text, qsizetype(N - 1));
}

// initTestCase() creates the settings of this user, and the dialogs below are all opened under the
// same login.
const QString blogLogin = QStringLiteral("tester");

// One comment as the script would send it. The values go in as they are, without XML escaping, so
// a caller who wants markup in the text must pass it escaped, as detailsArePlainText() does. An
// empty id leaves out the whole id_comment element, which is how a comment without a number is
// made.
QString commentXml(const QString &article, const QString &id, const QString &text, const QString &created,
                   const QString &author = QStringLiteral("Ann"))
{
    // The five values go to a single arg() call, which replaces all the markers at once; with
    // chained calls, a "%1" inside a comment's text would itself be replaced.
    return QStringLiteral("<OBJECT><id_article val=\"%1\"/><key_site val=\"k\"/>%2<comment val=\"%3\"/>"
                          "<created val=\"%4\"/><author val=\"%5\"/></OBJECT>")
        .arg(article,
             id.isEmpty() ? QString() : QStringLiteral("<id_comment val=\"%1\"/>").arg(id),
             text, created, author);
}

// Wraps comments in the envelope that parseReply() reads. The defaults describe a success with no
// error text; a result of "0" makes a refusal, and the error text is then what the user should be
// shown.
QString reply(const QString &comments, const QString &result = QStringLiteral("1"),
              const QString &error = QString())
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><is_blogslike><comments>%1</comments>"
                          "<result_operation val=\"%2\"/><error val=\"%3\"/></is_blogslike>")
        .arg(comments, result, error);
}

// The stub server and its files.
class BlogStub
{
public:
    // Runs the Python stub in a temporary folder and talks to it only through files:
    // "scenario.json" holds the replies to give, "port" the port it listens on and "requests" what
    // it received. A first scenario with empty lists is written before the process starts, so the
    // file is there from the beginning.
    BlogStub()
    {
        setScenario(reply(QString()), reply(QString()));
        m_process.start(TestTools::python3(),
                        {QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/blog_stub.py"), m_dir.path()});
        // The server names its port once it listens (a busy machine may take
        // seconds to start Python); one that ended says nothing more.
        QFile portFile(m_dir.filePath(QStringLiteral("port")));
        // Waiting on the process state as well as on the file ends the wait at once when the
        // script stops early, instead of using up the whole timeout.
        QTest::qWaitFor([&] { return portFile.exists() || m_process.state() == QProcess::NotRunning; },
                        PAVOLINE_TEST_WAIT_MS);
        // If the file is absent or holds no number, m_port stays 0 and isRunning() returns false,
        // so a test must check that before using address().
        if (portFile.open(QIODevice::ReadOnly))
            m_port = portFile.readAll().toInt();
    }
    ~BlogStub()
    {
        // The process is ended and waited for here, while the temporary folder it works in still
        // exists.
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    bool isRunning() const { return m_port > 0; }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/site").arg(m_port); }
    // Replaces what the stub answers to a listing and to a deletion; auth is a "user:password"
    // pair the stub will demand. Tests call it once the stub is running but before opening the
    // dialog, since the dialog sends its first request from its constructor. The file is flushed
    // and closed when the function returns.
    void setScenario(const QString &list, const QString &deletion, const QString &auth = QString())
    {
        QJsonObject scenario{{QStringLiteral("list"), list}, {QStringLiteral("delete"), deletion}};
        // No credentials are written as a JSON null rather than as an empty string, so the key is
        // present either way.
        scenario.insert(QStringLiteral("auth"), auth.isEmpty() ? QJsonValue() : QJsonValue(auth));
        QFile file(m_dir.filePath(QStringLiteral("scenario.json")));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(QJsonDocument(scenario).toJson());
    }
    // One entry per request, in the order received. Before a tab stands the request itself, with
    // "POST" and the body when there is one; after it the Authorization header, empty if none was
    // sent. With no file yet the list is empty, which is why tests read the first entries with
    // value() when they have not checked the size.
    QStringList requests() const
    {
        QFile file(m_dir.filePath(QStringLiteral("requests")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    // Members are destroyed in reverse order, so the process object goes before the folder it was
    // using; keep m_dir declared first.
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

// The program's own message box keeps its text where only its class can give it, so it is read
// from there; for other dialogs the text gathered by the answerer is used.
QString boxText(const ModalQuestion &question)
{
    if (auto *box = qobject_cast<StylizedMessageBox *>(question.dialog))
        return box->text();
    return question.text;
}

// Waits until the dialog has no request under way. The short wait comes first so that work still
// queued in the event loop can begin; without it, a dialog about to send something would pass for
// idle. An operation that sends two requests in a row, such as a deletion and the listing after
// it, needs two calls.
bool waitIdle(UIBlogCommentsManager &dialog)
{
    QTest::qWait(20);
    return QTest::qWaitFor([&dialog] { return !dialog.isWaiting(); }, PAVOLINE_TEST_WAIT_MS);
}

} // namespace

// Qt Test runs the slots in the order declared, with each _data slot feeding the test of the same
// name. Tests that use a stub declare it before the dialog, so the server outlives the dialog that
// talks to it. What they share is the user's settings and the authenticator, which
// authenticationThenRetry() puts back.
class TestBlogComments : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void scriptName();
    void privateIdentifier_data();
    void privateIdentifier();
    void parseReply_data();
    void parseReply();
    void listRequestsAndTree();
    void filterAndHighlight();
    void timeTexts();
    void detailsArePlainText();
    void ticksAndDeletion();
    void answeringNoSendsNothing();
    void authenticationThenRetry();
    void hostileRepliesEndWithAMessage_data();
    void hostileRepliesEndWithAMessage();
    void onlyHttpAddresses_data();
    void onlyHttpAddresses();
    void closingWhileWaiting();
    void everyCommentOfAFloodedBlogIsListed();
};

void TestBlogComments::initTestCase()
{
    // This has to come first: authenticationThenRetry() later fetches the same user with false as
    // the second argument and uses the result directly.
    QVERIFY(ApplicationSettings::instance().userSettings(blogLogin, true));
}

// The number is the last argument of the dialog's constructor and selects the script whose name
// appears in the request paths of the tests below.
void TestBlogComments::scriptName()
{
    QCOMPARE(UIBlogCommentsManager::blogScriptName(1), QStringLiteral("pv_dyn_blog.php"));
    QCOMPARE(UIBlogCommentsManager::blogScriptName(2), QStringLiteral("tamblog.php"));
}

void TestBlogComments::privateIdentifier_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("identifier");
    QTest::newRow("found, lower-cased") << QByteArray("<?php\n$reserved_sql_special_identifier=\"AbC_12\";\n")
                                        << "abc_12";
    // A settings file whose placeholder was never filled in must give no identifier, rather than
    // the placeholder's own text.
    QTest::newRow("template placeholder has a dash") << QByteArray("$reserved_sql_special_identifier=\"$TAMSOREL-SPECIAL_IDENTIFIER\";")
                                                     << "";
    QTest::newRow("single quotes") << QByteArray("$reserved_sql_special_identifier='abc';") << "";
    // Here the declaration is well formed but follows a zero byte, and nothing must be found. The
    // bytes after the zero have to reach the function for the row to mean anything, hence
    // bytesOfLiteral().
    QTest::newRow("after a zero byte") << bytesOfLiteral("x\0$reserved_sql_special_identifier=\"abc\";") << "";
    QTest::newRow("none") << QByteArray("<?php ?>") << "";
}

void TestBlogComments::privateIdentifier()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, identifier);
    QCOMPARE(UIBlogCommentsManager::privateIdentifier(content), identifier);
}

// The message column is the beginning of the expected text; when it is empty, the message itself
// must be empty. The comments column is compared on failures too.
void TestBlogComments::parseReply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("comments");
    QTest::newRow("success 1") << reply(commentXml("b", "4", "x", "2024-01-02T03:04:05")).toUtf8() << true << "" << 1;
    QTest::newRow("success true") << reply(QString(), "true").toUtf8() << true << "" << 0;
    // The comparison is case-sensitive: "1" and "true" are successes, "TRUE" is not.
    QTest::newRow("TRUE is a failure") << reply(QString(), "TRUE").toUtf8() << false << "" << 0;
    QTest::newRow("no result is a failure")
        << QByteArray("<?xml version=\"1.0\"?><is_blogslike><comments/></is_blogslike>") << false << "" << 0;
    // A PHP warning printed before the XML declaration, or text after the closing tag, would make
    // the reply malformed for a strict parser. The document must still be found between them.
    QTest::newRow("junk around")
        << (QByteArray("Warning: something<br>\n") + reply(QString()).toUtf8() + QByteArray("\n<!-- trailer -->junk"))
        << true << "" << 0;
    QTest::newRow("wrong root") << QByteArray("<?xml version=\"1.0\"?><other/>") << false
                                << "error during operation code 1" << 0;
    // An empty body and one that is no reply at all share a prefix; whatever follows the "=" is
    // left unchecked.
    QTest::newRow("empty") << QByteArray() << false << "error blog access msg=" << 0;
    QTest::newRow("not XML") << QByteArray("<html><body>500</body>") << false << "error blog access msg=" << 0;
}

void TestBlogComments::parseReply()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, result);
    QFETCH(QString, message);
    QFETCH(int, comments);
    BlogCommentsReply parsed;
    QString got;
    QCOMPARE(UIBlogCommentsManager::parseReply(body, parsed, got), result);
    // The two cases are kept apart because startsWith() is true for an empty prefix, so an
    // unexpected message would otherwise go unnoticed.
    QVERIFY2(message.isEmpty() ? got.isEmpty() : got.startsWith(message), qPrintable(got));
    QCOMPARE(parsed.comments.count(), comments);
}

void TestBlogComments::listRequestsAndTree()
{
    BlogStub stub;
    QVERIFY(stub.isRunning());
    // The comments are sent out of order on purpose. blog2 comes before blog1, and its comment 17
    // of 07:08:09 before its comment 23 of 07:08:01, so the tree is right only if it sorts blogs
    // by name and comments by time.
    stub.setScenario(reply(commentXml("blog2", "17", "second", "2020-05-06T07:08:09")
                           + commentXml("blog1", "4", "first\nline", "2020-05-06T07:08:10")
                           + commentXml("blog2", "23", "third", "2020-05-06T07:08:01")),
                     reply(QString()));
    ScriptedAnswerer answers;
    // After the login and the site's address come the blog to show, the local folder to read the
    // identifier from, and the script number. With the blog and the folder empty, the request
    // carries neither list_id nor id.
    UIBlogCommentsManager dialog(nullptr, blogLogin, stub.address(), QString(), QString(), 1);
    QVERIFY(waitIdle(dialog));
    QCOMPARE(stub.requests().value(0).section(QLatin1Char('\t'), 0, 0),
             QStringLiteral("/site/pv_dyn_blog.php?action=get_comments&page=0&per_page=200"));
    // A script that does not say how many comments it holds sent them all.
    QCOMPARE(stub.requests().size(), 1);
    // The dialog is never shown in this test, so isVisible() would be false for any of its
    // widgets; isHidden() tells whether the box itself was hidden. It is of use only when a blog
    // was named.
    QVERIFY(dialog.filterBox()->isHidden());
    QTreeWidget *tree = dialog.tree();
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("blog1"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("blog2"));
    QVERIFY(tree->topLevelItem(1)->isExpanded());
    QCOMPARE(tree->topLevelItem(1)->childCount(), 2);
    // Comments by creation time; a comment's line breaks show as blanks.
    QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), QStringLiteral("(Ann) third"));
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("(Ann) first line"));
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(1), QStringLiteral("06-05-20 07:08:10"));
    // A blog's row has no check state at all, which differs from being unchecked: only comments
    // can be ticked.
    QVERIFY(!tree->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
    QCOMPARE(answers.asked().size(), 0);
}

void TestBlogComments::filterAndHighlight()
{
    BlogStub stub;
    QVERIFY(stub.isRunning());
    stub.setScenario(reply(commentXml("blog1", "4", "a", "2020-05-06T07:08:09")
                           + commentXml("other", "5", "b", "2020-05-06T07:08:09")),
                     reply(QString()));
    ScriptedAnswerer answers;
    // The address ends with a slash here and without one in the other tests; the request path
    // checked below must hold a single slash in both cases.
    UIBlogCommentsManager dialog(nullptr, blogLogin, stub.address() + QStringLiteral("/"), QStringLiteral("blog1"),
                                 QString(), 2);
    QVERIFY(waitIdle(dialog));
    QVERIFY(!dialog.filterBox()->isHidden());
    QCOMPARE(dialog.filterBox()->count(), 2);
    QCOMPARE(stub.requests().value(0).section(QLatin1Char('\t'), 0, 0),
             QStringLiteral("/site/tamblog.php?action=get_comments&list_id=blog1&page=0&per_page=200"));
    // Setting the index from code does not emit activated(), which stands for a choice by the
    // user, so the signal is emitted by hand. Entry 0 is the named blog alone, and entry 1 all
    // blogs, so list_id disappears from the next request.
    emit dialog.filterBox()->activated(1);
    QVERIFY(waitIdle(dialog));
    QCOMPARE(stub.requests().value(1).section(QLatin1Char('\t'), 0, 0),
             QStringLiteral("/site/tamblog.php?action=get_comments&page=0&per_page=200"));
    QTreeWidgetItem *own = dialog.tree()->topLevelItem(0);
    QCOMPARE(own->text(0), QStringLiteral("blog1"));
    // With all blogs listed, the one the dialog was opened for keeps a tinted background while the
    // other has no brush.
    QCOMPARE(own->background(0).color(), QColor(110, 169, 229, 56));
    QCOMPARE(dialog.tree()->topLevelItem(1)->background(0).style(), Qt::NoBrush);
}

void TestBlogComments::timeTexts()
{
    // A comment of the current day shows its time alone; one of any other day has the date in
    // front, day first, as in "06-05-20 07:08:10".
    const QDateTime today(QDate::currentDate(), QTime(9, 8, 7));
    QCOMPARE(BlogCommentItem::timeText(today), QStringLiteral("09:08:07"));
    QCOMPARE(BlogCommentItem::timeText(today.addDays(-1)), today.addDays(-1).toString(QStringLiteral("dd-MM-yy")) + QStringLiteral(" 09:08:07"));
}

void TestBlogComments::detailsArePlainText()
{
    BlogStub stub;
    QVERIFY(stub.isRunning());
    // Once the XML is parsed, the entities become real angle brackets, so the label receives
    // "<b>bold</b> <img src=x>". With a label's default automatic format, that could be rendered
    // as rich text and an image looked up.
    stub.setScenario(reply(commentXml("b", "4", "&lt;b&gt;bold&lt;/b&gt; &lt;img src=x&gt;", "2020-05-06T07:08:09")),
                     reply(QString()));
    ScriptedAnswerer answers;
    UIBlogCommentsManager dialog(nullptr, blogLogin, stub.address(), QString(), QString(), 1);
    QVERIFY(waitIdle(dialog));
    dialog.tree()->setCurrentItem(dialog.tree()->topLevelItem(0)->child(0));
    QCOMPARE(dialog.detailsLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(dialog.detailsLabel()->text(), QStringLiteral("(Ann)\n<b>bold</b> <img src=x>"));
    // Selecting a blog's row after a comment must clear the comment's details as well as show the
    // blog's name.
    dialog.tree()->setCurrentItem(dialog.tree()->topLevelItem(0));
    QCOMPARE(dialog.blogLabel()->text(), QStringLiteral("b"));
    QVERIFY(dialog.detailsLabel()->text().isEmpty());
}

void TestBlogComments::ticksAndDeletion()
{
    BlogStub stub;
    QVERIFY(stub.isRunning());
    // Two comments of blog "a" and one of blog "b" have numbers; the last of "b" has none and so
    // could not be named in a deletion request.
    stub.setScenario(reply(commentXml("a", "4", "x", "2020-05-06T07:08:01") + commentXml("a", "17", "y", "2020-05-06T07:08:02")
                           + commentXml("b", "23", "z", "2020-05-06T07:08:03") + commentXml("b", "", "no number", "2020-05-06T07:08:04")),
                     reply(QString()));
    // The site's private folder, and the one an earlier version left: the
    // newer settings file gives the identifier.
    QTemporaryDir distant;
    const QString own = QStringLiteral("tamsorel_private_0123456789abcdef0123456789abcdef");
    for (const QString &folder : {QStringLiteral("tamsorel_private"), own}) {
        QDir().mkpath(distant.filePath(folder));
        QFile include(distant.filePath(folder + QStringLiteral("/connexion.inc.php")));
        QVERIFY(include.open(QIODevice::WriteOnly));
        // The two files hold different identifiers, so the one the dialog reports shows which file
        // was read.
        include.write(folder == own ? "<?php\n$reserved_sql_special_identifier=\"SeCrEt42\";\n"
                                    : "<?php\n$reserved_sql_special_identifier=\"before1\";\n");
        // The bytes must be on disk before the time is set; otherwise the write made at close
        // would stamp the file with the current time and both would look equally new.
        QVERIFY(include.flush());
        // The older folder's file is dated one hour back, so the result does not depend on the
        // order in which the files were written.
        QVERIFY(include.setFileTime(QDateTime::currentDateTime().addSecs(folder == own ? 0 : -3600),
                                    QFileDevice::FileModificationTime));
        include.close();
    }

    ScriptedAnswerer answers;
    UIBlogCommentsManager dialog(nullptr, blogLogin, stub.address(), QString(), distant.path() + QStringLiteral("/"), 1);
    QVERIFY(waitIdle(dialog));
    // "SeCrEt42" comes out lower-cased, as privateIdentifier() does for any identifier it finds.
    QCOMPARE(dialog.siteIdentifier(), QStringLiteral("secret42"));
    QTreeWidget *tree = dialog.tree();
    QVERIFY(!dialog.deleteButton()->isEnabled());
    // The comment without a number has no tick box.
    QVERIFY(!tree->topLevelItem(1)->child(1)->data(0, Qt::CheckStateRole).isValid());
    // The button follows the ticks both ways: one tick enables it, and removing the last one
    // disables it again.
    tree->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
    QVERIFY(dialog.deleteButton()->isEnabled());
    tree->topLevelItem(0)->child(0)->setCheckState(0, Qt::Unchecked);
    QVERIFY(!dialog.deleteButton()->isEnabled());
    tree->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
    tree->topLevelItem(0)->child(1)->setCheckState(0, Qt::Checked);
    tree->topLevelItem(1)->child(0)->setCheckState(0, Qt::Checked);

    // The answer is queued before the click because the confirmation opens during click(), which
    // returns only once it has been answered.
    answers.pushCode(QDialogButtonBox::Yes);
    dialog.deleteButton()->click();
    // The first wait covers the deletion, the second the listing that follows it, which makes
    // three requests in all with the one sent at opening.
    QVERIFY(waitIdle(dialog));
    QVERIFY(waitIdle(dialog));
    const QStringList requests = stub.requests();
    QCOMPARE(requests.size(), 3);
    // Every blog is listed for the owner only: the request carries the identifier.
    QCOMPARE(requests.at(0).section(QLatin1Char('\t'), 0, 0),
             QStringLiteral("/site/pv_dyn_blog.php?action=get_comments&id=secret42&page=0&per_page=200"));
    // The ticked comments of both blogs go in a single POST as one comma-separated list, 4,17,23,
    // with the identifier after it.
    QCOMPARE(requests.at(1).section(QLatin1Char('\t'), 0, 0),
             QStringLiteral("POST /site/pv_dyn_blog.php?action=delete_comment id_comment=4,17,23&id=secret42"));
    QVERIFY(requests.at(2).startsWith(QStringLiteral("/site/pv_dyn_blog.php?action=get_comments")));
    QVERIFY(dialog.pendingDeletion().isEmpty());
    QCOMPARE(answers.asked().size(), 1);
}

void TestBlogComments::answeringNoSendsNothing()
{
    BlogStub stub;
    QVERIFY(stub.isRunning());
    // The listing succeeds while the deletion answers "0", so the second half of the test meets a
    // refusal.
    stub.setScenario(reply(commentXml("a", "4", "x", "2020-05-06T07:08:01")), reply(QString(), "0"));
    ScriptedAnswerer answers;
    UIBlogCommentsManager dialog(nullptr, blogLogin, stub.address(), QString(), QString(), 1);
    QVERIFY(waitIdle(dialog));
    dialog.tree()->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
    answers.pushCode(QDialogButtonBox::No);
    dialog.deleteButton()->click();
    // There is no event to wait for when nothing is sent, so a short pause gives a request sent by
    // mistake time to show up in the count.
    QTest::qWait(100);
    QCOMPARE(stub.requests().size(), 1);

    // A refused deletion says so and keeps the pending numbers.
    QString shown;
    // Two boxes follow this click: the confirmation, answered Yes, then the error message, whose
    // text is kept for the check. The answers must be queued in that order.
    answers.pushCode(QDialogButtonBox::Yes);
    answers.push([&shown](const ModalQuestion &q) {
        shown = boxText(q);
        return ModalAnswer{QDialogButtonBox::Ok, {}, {}};
    });
    dialog.deleteButton()->click();
    QVERIFY(waitIdle(dialog));
    QVERIFY(waitIdle(dialog));
    QCOMPARE(shown, QStringLiteral("error deleting comment"));
    // The number stays pending after a refusal, unlike in ticksAndDeletion(), where success
    // empties the list.
    QCOMPARE(dialog.pendingDeletion(), QList<quint64>{4});
}

void TestBlogComments::authenticationThenRetry()
{
    BlogStub stub;
    QVERIFY(stub.isRunning());
    stub.setScenario(reply(commentXml("a", "4", "x", "2020-05-06T07:08:01")), reply(QString()),
                     QStringLiteral("admin:pa55"));
    QStringList askedFor;
    // Takes the place of the login dialog: it stores the credentials in the user's settings for
    // the requested address and returns true, on which the manager sends its request again with
    // them.
    BlogServices::setAuthenticator([&askedFor](QWidget *, const QUrl &url, const QString &login) {
        askedFor << url.toString();
        std::shared_ptr<UserSettings> user = ApplicationSettings::instance().userSettings(login, false);
        user->httpCredentials().setCredentials(url, HttpCredentials(QStringLiteral("admin"), QStringLiteral("pa55")));
        return true;
    });
    ScriptedAnswerer answers;
    UIBlogCommentsManager dialog(nullptr, blogLogin, stub.address(), QString(), QString(), 1);
    // The wait is for the blog to appear in the tree, which happens only after the second,
    // accepted request.
    QVERIFY(QTest::qWaitFor([&dialog] { return dialog.tree()->topLevelItemCount() == 1; }, PAVOLINE_TEST_WAIT_MS));
    QCOMPARE(askedFor.size(), 1);
    QVERIFY(!askedFor.first().contains(QStringLiteral("pa55")));
    const QStringList requests = stub.requests();
    QCOMPARE(requests.size(), 2);
    // The first request goes out without credentials. The second carries "Basic " followed by the
    // Base64 of "admin:pa55", so the user is asked once and not again on the retry.
    QCOMPARE(requests.at(0).section(QLatin1Char('\t'), 1), QString());
    QCOMPARE(requests.at(1).section(QLatin1Char('\t'), 1), QStringLiteral("Basic ") + QByteArray("admin:pa55").toBase64());
    QCOMPARE(answers.asked().size(), 0);
    // The authenticator is global and its lambda refers to the local askedFor, so it is removed
    // before that list goes out of scope.
    BlogServices::setAuthenticator({});
}

void TestBlogComments::hostileRepliesEndWithAMessage_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("message");
    // Each entity repeats the one before it ten times: a is 10 characters, b 100, c 1,000, d
    // 10,000, e 100,000 and f 1,000,000. A few hundred bytes would thus expand to a million in the
    // error attribute alone.
    QTest::newRow("entity bomb")
        << QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE is_blogslike [<!ENTITY a \"aaaaaaaaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                          "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                          "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]><is_blogslike><error val=\"&f;\"/></is_blogslike>")
        << "";
    QTest::newRow("error text of the script") << reply(QString(), "0", "database down") << "database down";
    // The first 60 characters end inside the opening comments tag, after "<comment", so the root
    // element is never closed.
    QTest::newRow("truncated") << reply(commentXml("a", "4", "x", "2020")).left(60) << "error blog access msg=";
    // The number is beyond what the 64-bit integers of pendingDeletion() can hold, and the date
    // cannot be parsed either.
    QTest::newRow("huge id") << reply(commentXml("a", "99999999999999999999999", "x", "bad date")) << "";
}

void TestBlogComments::hostileRepliesEndWithAMessage()
{
    QFETCH(QString, body);
    QFETCH(QString, message);
    BlogStub stub;
    QVERIFY(stub.isRunning());
    stub.setScenario(body, body);
    ScriptedAnswerer answers;
    QStringList shown;
    // More answers are queued than boxes expected, so that an extra box is recorded in shown and
    // makes the count below fail.
    for (int i = 0; i < 3; ++i) {
        answers.push([&shown](const ModalQuestion &q) {
            shown << boxText(q);
            return ModalAnswer{QDialogButtonBox::Ok, {}, {}};
        });
    }
    UIBlogCommentsManager dialog(nullptr, blogLogin, stub.address(), QString(), QString(), 1);
    QVERIFY(waitIdle(dialog));
    QTest::qWait(50);
    if (message.isEmpty()) {
        // Nothing read from it is trusted, and the dialog stays usable.
        QVERIFY(shown.size() <= 1);
    } else {
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(message), qPrintable(shown.first()));
    }
}

void TestBlogComments::onlyHttpAddresses_data()
{
    QTest::addColumn<bool>("hasAddress");
    QTest::addColumn<QString>("said");
    QTest::newRow("a file address") << true << "the site's address does not start with http";
    QTest::newRow("no address yet") << false << "the site has no web address yet";
}

// Nothing is asked of a server; the message says what is missing and what to
// do, not to retry later.
void TestBlogComments::onlyHttpAddresses()
{
    QFETCH(bool, hasAddress);
    QFETCH(QString, said);
    ScriptedAnswerer answers;
    // The message appears while the dialog is being constructed, so its answer must already be
    // queued. The checks after the constructor therefore need no wait.
    answers.pushCode(QDialogButtonBox::Ok);
    QTemporaryDir dir;
    UIBlogCommentsManager dialog(nullptr, blogLogin,
                                 hasAddress ? QStringLiteral("file://") + dir.path() + QStringLiteral("/") : QString(),
                                 QString(), QString(), 1);
    QVERIFY(!dialog.isWaiting());
    // An empty listUrl() means there is nothing to send; no stub is started in this test.
    QVERIFY(dialog.listUrl().isEmpty());
    QCOMPARE(answers.asked().size(), 1);
    QVERIFY2(answers.asked().first().text.contains(said), qPrintable(answers.asked().first().text));
    QVERIFY(answers.asked().first().informativeText.contains("web space settings"));
}

void TestBlogComments::closingWhileWaiting()
{
    BlogStub stub;
    QVERIFY(stub.isRunning());
    ScriptedAnswerer answers;
    QString shown;
    answers.push([&shown](const ModalQuestion &q) {
        shown = boxText(q);
        return ModalAnswer{QDialogButtonBox::Ok, {}, {}};
    });
    UIBlogCommentsManager dialog(nullptr, blogLogin, stub.address(), QString(), QString(), 1);
    dialog.show();
    // The first listing is sent by the constructor, so the dialog is already waiting here without
    // any event having been processed.
    QVERIFY(dialog.isWaiting());
    // Refresh while waiting sends nothing more.
    dialog.updateComments();
    // Closing is refused with a message while a reply is awaited, and accepted at line's end of
    // the wait below, when the dialog is idle.
    QVERIFY(!dialog.close());
    QCOMPARE(shown, QStringLiteral("event processing, please wait"));
    QVERIFY(waitIdle(dialog));
    QVERIFY(dialog.close());
    // One request in total shows that the refresh asked for during the wait was dropped, not
    // queued for later.
    QCOMPARE(stub.requests().size(), 1);
}

// The site's own blog script, which lists a page at a time: the manager
// asks page after page and holds every comment of a blog flooded with
// more than a page, the newest among them.
void TestBlogComments::everyCommentOfAFloodedBlogIsListed()
{
    REQUIRE_TOOL("php");
    QTemporaryDir site;
    RuntimeSite::PrivateSettings settings;
    QString error;
    QVERIFY2(RuntimeSite::publishRuntime(site.path(), settings, &error), qPrintable(error));
    // Fills the blog's SQLite table directly with 450 comments dated one second apart, so "spam 0"
    // is the oldest and "spam 449" the newest. At 200 a page that takes three pages, the last with
    // 50. One transaction around the inserts spares a commit to disk for each of them.
    const TestTools::RunResult made = TestTools::run(
        QStringLiteral("php"),
        {QStringLiteral("-r"),
         QStringLiteral("$d=new PDO('sqlite:'.$argv[1]);$d->exec('CREATE TABLE pv_blog_comments (id_comment INTEGER "
                        "PRIMARY KEY AUTOINCREMENT, id_article TEXT NOT NULL, key_site TEXT NOT NULL, author TEXT NOT "
                        "NULL, url TEXT NOT NULL, comment TEXT NOT NULL, created TEXT NOT NULL)');$d->beginTransaction();"
                        "$q=$d->prepare('INSERT INTO pv_blog_comments (id_article,key_site,author,url,comment,created) "
                        "VALUES (?,?,?,?,?,?)');for($i=0;$i<450;$i++){$q->execute(array('flooded','k','Bot','','spam '.$i,"
                        "gmdate('Y-m-d\\TH:i:s',1600000000+$i)));}$d->commit();"),
         site.filePath(QStringLiteral("tamsorel_private/pv_blog_comments.sqlite"))});
    QVERIFY2(made.exitCode == 0, made.err.constData());
    // A blog of the site, as its build declares it.
    QVERIFY(RuntimeSite::declareBlogs(site.path(), {QStringLiteral("flooded")}));
    RuntimeSite::PhpServer server(site.path());
    QVERIFY(server.isRunning());
    ScriptedAnswerer answers;
    UIBlogCommentsManager dialog(nullptr, blogLogin, server.url(QString()), QStringLiteral("flooded"), QString(), 1);
    // The number of comments is read only when the tree holds exactly one blog, and counts as 0
    // otherwise, so the expression can be evaluated while the tree is still empty.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.tree()->topLevelItemCount() == 1 ? dialog.tree()->topLevelItem(0)->childCount() : 0,
                              450, PAVOLINE_TEST_WAIT_MS);
    QVERIFY(waitIdle(dialog));
    QStringList texts;
    for (int i = 0; i < dialog.tree()->topLevelItem(0)->childCount(); ++i)
        texts << dialog.tree()->topLevelItem(0)->child(i)->text(0);
    // The count alone could hide a page listed twice in place of another; finding both the newest
    // and the oldest shows that the two ends were reached.
    QVERIFY(texts.contains(QStringLiteral("(Bot) spam 449")));
    QVERIFY(texts.contains(QStringLiteral("(Bot) spam 0")));
    QCOMPARE(answers.asked().size(), 0);
}

// QTEST_MAIN creates the application object that the widgets need. The .moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestBlogComments)
#include "test_blogcomments.moc"
