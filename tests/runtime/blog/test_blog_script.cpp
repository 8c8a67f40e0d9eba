// The site's blog script, served by PHP on 127.0.0.1 with SQLite: visitors
// add comments, the editor's comments manager lists and deletes them with
// the site's private identifier, and hostile input stays data.
#include "RuntimeSite.h"
#include "generation/sitefiles/ServerScriptValues.h"
#include "TestTools.h"

#include <QDir>
#include <QDomDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace {

struct Comment
{
    QString article, id, author, comment, created, url;
};

struct Answer
{
    bool readable = false;
    bool ok = false;
    QString error;
    QList<Comment> comments;
};

QString val(const QDomElement &parent, const QString &name)
{
    return parent.firstChildElement(name).attribute(QStringLiteral("val"));
}

// Reads a reply the way the comments manager does.
Answer read(const QByteArray &body)
{
    Answer a;
    QDomDocument doc;
    if (!doc.setContent(body) || doc.documentElement().tagName() != QLatin1String("is_blogslike"))
        return a;
    a.readable = true;
    const QDomElement root = doc.documentElement();
    const QString result = val(root, "result_operation");
    a.ok = result == QLatin1String("1") || result == QLatin1String("true");
    a.error = val(root, "error");
    for (QDomElement e = root.firstChildElement("comments").firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        a.comments.append({val(e, "id_article"), val(e, "id_comment"), val(e, "author"), val(e, "comment"),
                           val(e, "created"), val(e, "url")});
    return a;
}

QByteArray form(const QList<QPair<QString, QString>> &fields)
{
    QUrlQuery q;
    for (const auto &f : fields)
        q.addQueryItem(f.first, QString::fromUtf8(QUrl::toPercentEncoding(f.second)));
    return q.toString(QUrl::FullyEncoded).toUtf8();
}

} // namespace

class TestBlogScript : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { RuntimeSite::clearRequestLimits(m_site.path()); }
    void commentsAreAddedListedAndDeleted();
    void addingChecksAndCapsItsFields_data();
    void addingChecksAndCapsItsFields();
    void deletionNeedsThePrivateIdentifier_data();
    void deletionNeedsThePrivateIdentifier();
    void queriesStayData();
    void floodsAndInventedBlogsAreRefused();
    void floodFromManyAddressesLeavesTheBlogOpen();
    void fullBlogTakesTheNewestInPlaceOfTheOldest();
    void requestCountsExpire();
    void listingsArePagedNewestFirst();
    void unfilledIdentifierProtectsNothing();
    void listingEveryBlogNeedsThePrivateIdentifier_data();
    void listingEveryBlogNeedsThePrivateIdentifier();
    void commentsFollowTheirBlogToItsNewId();

private:
    QString add(const QString &article, const QString &author, const QString &comment, const QString &url = {});

    QTemporaryDir m_site;
    std::unique_ptr<RuntimeSite::PhpServer> m_server;
    RuntimeSite::PrivateSettings m_settings;
};

void TestBlogScript::initTestCase()
{
    REQUIRE_TOOL("php");
    // The identifier as the build writes it, with capitals: the comments
    // manager sends it lower-cased.
    m_settings.identifier = QStringLiteral("Q7x2k9MZ20261212");
    QString error;
    QVERIFY2(RuntimeSite::publishRuntime(m_site.path(), m_settings, &error), qPrintable(error));
    QVERIFY(RuntimeSite::declareBlogs(m_site.path(), {"blog-a", "blog-b", "caps", "keep", "quoted", "flood", "paged"}));
    m_server = std::make_unique<RuntimeSite::PhpServer>(m_site.path());
    QVERIFY(m_server->isRunning());
}

QString TestBlogScript::add(const QString &article, const QString &author, const QString &comment,
                            const QString &url)
{
    const RuntimeSite::Reply r = RuntimeSite::httpPost(m_server->url("pv_dyn_blog.php?action=add_comment"),
        form({{"id_article", article}, {"author", author}, {"comment", comment}, {"url", url}}));
    const Answer a = read(r.body);
    return a.readable ? (a.ok ? QString() : a.error) : QString::fromUtf8("unreadable: " + r.body);
}

void TestBlogScript::commentsAreAddedListedAndDeleted()
{
    if (!m_server)
        QSKIP("no php");
    QCOMPARE(add("blog-a", "Ann", QString::fromUtf8("First line\nsecond line é")), QString());
    QCOMPARE(add("blog-a", "Bob", "<script>alert(1)</script> & \"quotes\"", "https://example.org/bob"), QString());
    QCOMPARE(add("blog-b", "Cid", "other blog"), QString());

    // The manager's list request for one blog, then for all.
    Answer one = read(RuntimeSite::httpGet(m_server->url("pv_dyn_blog.php?action=get_comments&list_id=blog-a")).body);
    QVERIFY(one.readable);
    QVERIFY(one.ok);
    // Newest first.
    QCOMPARE(one.comments.size(), 2);
    QCOMPARE(one.comments.at(1).comment, QString::fromUtf8("First line\nsecond line é"));
    QCOMPARE(one.comments.at(0).comment, QString("<script>alert(1)</script> & \"quotes\""));
    QCOMPARE(one.comments.at(0).url, QString("https://example.org/bob"));
    QVERIFY(QDateTime::fromString(one.comments.at(1).created, Qt::ISODate).isValid());
    const QString everyBlog = "pv_dyn_blog.php?action=get_comments&id=" + m_settings.identifier.toLower();
    const Answer all = read(RuntimeSite::httpGet(m_server->url(everyBlog)).body);
    QCOMPARE(all.comments.size(), 3);

    // Markup sent back is escaped, never raw.
    const QByteArray raw = RuntimeSite::httpGet(m_server->url("pv_dyn_blog.php?action=get_comments&list_id=blog-a")).body;
    QVERIFY(!raw.contains("<script>"));

    // One request deletes several comments with the lower-cased identifier.
    QCOMPARE(all.comments.at(0).author, QString("Cid"));
    const QString ids = one.comments.at(1).id + "," + all.comments.at(0).id;
    const Answer deleted = read(RuntimeSite::httpPost(m_server->url("pv_dyn_blog.php?action=delete_comment"),
        form({{"id_comment", ids}, {"id", m_settings.identifier.toLower()}})).body);
    QVERIFY(deleted.ok);
    const Answer after = read(RuntimeSite::httpGet(m_server->url(everyBlog)).body);
    QCOMPARE(after.comments.size(), 1);
    QCOMPARE(after.comments.at(0).author, QString("Bob"));
}

void TestBlogScript::addingChecksAndCapsItsFields_data()
{
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("authorLength");
    QTest::addColumn<int>("commentLength");
    QTest::addColumn<QString>("keptUrl");
    QTest::newRow("long fields are cut") << "caps" << QString(500, 'a') << QString(9000, 'c') << "" << true << 100 << 4000 << "";
    QTest::newRow("script address dropped") << "caps" << "Eve" << "hi" << "javascript:alert(1)" << true << 3 << 2 << "";
    QTest::newRow("no author") << "caps" << "" << "hi" << "" << false << 0 << 0 << "";
    QTest::newRow("no comment") << "caps" << "Eve" << "  " << "" << false << 0 << 0 << "";
    QTest::newRow("blog id with a path") << "../x" << "Eve" << "hi" << "" << false << 0 << 0 << "";
    // Control characters go, as in every script of the site.
    QTest::newRow("NUL and escapes") << "caps" << QString::fromUtf8("E\0ve\x1b", 5) << QString::fromUtf8("h\0i\x7f", 4)
                                     << "" << true << 3 << 2 << "";
}

void TestBlogScript::addingChecksAndCapsItsFields()
{
    QFETCH(QString, article);
    QFETCH(QString, author);
    QFETCH(QString, comment);
    QFETCH(QString, url);
    QFETCH(bool, accepted);
    QFETCH(int, authorLength);
    QFETCH(int, commentLength);
    QFETCH(QString, keptUrl);
    if (!m_server)
        QSKIP("no php");
    const QString list = "pv_dyn_blog.php?action=get_comments&list_id=" + article;
    const int before = read(RuntimeSite::httpGet(m_server->url(list)).body).comments.size();
    const QString error = add(article, author, comment, url);
    QCOMPARE(error.isEmpty(), accepted);
    const Answer a = read(RuntimeSite::httpGet(m_server->url(list)).body);
    QCOMPARE(a.comments.size(), before + (accepted ? 1 : 0));
    if (accepted) {
        QCOMPARE(a.comments.first().author.size(), authorLength);
        QCOMPARE(a.comments.first().comment.size(), commentLength);
        QCOMPARE(a.comments.first().url, keptUrl);
    }
    // Adding needs POST: the same fields in a GET add nothing.
    const Answer viaGet = read(RuntimeSite::httpGet(m_server->url(
        "pv_dyn_blog.php?action=add_comment&id_article=caps&author=x&comment=y")).body);
    QVERIFY(viaGet.readable);
    QVERIFY(!viaGet.ok);
}

// A deletion is posted with the identifier: a GET deletes nothing, even
// with it (a link in a mail, an image of another site).
void TestBlogScript::deletionNeedsThePrivateIdentifier_data()
{
    QTest::addColumn<bool>("posted");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("query");
    QTest::newRow("no identifier") << true << "id_comment=%1" << "";
    QTest::newRow("empty identifier") << true << "id_comment=%1&id=" << "";
    QTest::newRow("wrong identifier") << true << "id_comment=%1&id=q7x2k9mz20261213" << "";
    QTest::newRow("identifier as a list") << true << "id_comment=%1&id[]=q7x2k9mz20261212" << "";
    QTest::newRow("numbers with SQL") << true << "id_comment=%1%20OR%201=1&id=q7x2k9mz20261212" << "";
    QTest::newRow("GET with the identifier") << false << "" << "&id_comment=%1&id=q7x2k9mz20261212";
    QTest::newRow("identifier in the query only") << true << "id_comment=%1" << "&id=q7x2k9mz20261212";
}

void TestBlogScript::deletionNeedsThePrivateIdentifier()
{
    QFETCH(bool, posted);
    QFETCH(QString, fields);
    QFETCH(QString, query);
    if (!m_server)
        QSKIP("no php");
    QCOMPARE(add("keep", "Kim", "stays"), QString());
    const QString list = "pv_dyn_blog.php?action=get_comments&list_id=keep";
    const Answer a = read(RuntimeSite::httpGet(m_server->url(list)).body);
    const int before = a.comments.size();
    const QString id = a.comments.first().id;
    const QString url = m_server->url("pv_dyn_blog.php?action=delete_comment" + QString(query).replace("%1", id));
    const QByteArray posting = QString(fields).replace("%1", id).toUtf8();
    const Answer refused = read((posted ? RuntimeSite::httpPost(url, posting) : RuntimeSite::httpGet(url)).body);
    QVERIFY(refused.readable);
    QVERIFY(!refused.ok);
    QCOMPARE(read(RuntimeSite::httpGet(m_server->url(list)).body).comments.size(), before);
}

void TestBlogScript::queriesStayData()
{
    if (!m_server)
        QSKIP("no php");
    QCOMPARE(add("quoted", "Q", "one"), QString());
    // A blog id that would widen the query finds nothing, even asked by the
    // owner, whose listing reaches the database for any id.
    const Answer a = read(RuntimeSite::httpGet(m_server->url(
        "pv_dyn_blog.php?action=get_comments&id=q7x2k9mz20261212&list_id=" + QUrl::toPercentEncoding("quoted' OR '1'='1"))).body);
    QVERIFY(a.ok);
    QCOMPARE(a.comments.size(), 0);
    const Answer unknown = read(RuntimeSite::httpGet(m_server->url("pv_dyn_blog.php?action=../../etc/passwd")).body);
    QVERIFY(unknown.readable);
    QVERIFY(!unknown.ok);
}

// A poster may add a few comments in a while, only to a blog the site has,
// each of bounded size: what is refused is not stored.
void TestBlogScript::floodsAndInventedBlogsAreRefused()
{
    if (!m_server)
        QSKIP("no php");
    QCOMPARE(add("invented", "Eve", "hi"), QString("unknown blog"));
    QCOMPARE(read(RuntimeSite::httpGet(m_server->url("pv_dyn_blog.php?action=get_comments&list_id=invented")).body)
                 .comments.size(),
             0);
    const RuntimeSite::Reply huge = RuntimeSite::httpPost(m_server->url("pv_dyn_blog.php?action=add_comment"),
        form({{"id_article", "flood"}, {"author", "Eve"}, {"comment", "x"}, {"pad", QString(20000, 'p')}}));
    QCOMPARE(read(huge.body).error, QString("the comment is too long"));
    QStringList results;
    for (int i = 0; i < 7; ++i)
        results << add("flood", "Eve", QStringLiteral("comment %1").arg(i));
    QCOMPARE(results.mid(0, 5), QStringList(5, QString()));
    for (const QString &refused : results.mid(5))
        QVERIFY2(refused.startsWith("too many comments"), qPrintable(refused));
    const QString list = "pv_dyn_blog.php?action=get_comments&list_id=flood";
    const Answer a = read(RuntimeSite::httpGet(m_server->url(list)).body);
    QCOMPARE(a.comments.size(), 5);
    QCOMPARE(a.comments.first().comment, QString("comment 4"));
}

// Posts from many addresses, a few each (as a flood from a botnet): the
// blog takes a bounded number in an hour, says so to the others, and the
// site's other blogs still take comments.
void TestBlogScript::floodFromManyAddressesLeavesTheBlogOpen()
{
    REQUIRE_TOOL("curl");
    if (!m_server)
        QSKIP("no php");
    QVERIFY(RuntimeSite::declareBlogs(m_site.path(), {"crowd"}));
    const auto postFrom = [this](int address, const QString &blog, const QString &comment) {
        QProcess curl;
        curl.start(QStringLiteral("curl"),
                   {"-s", "--interface", QStringLiteral("127.0.0.%1").arg(address), "--data",
                    QString::fromUtf8(form({{"id_article", blog}, {"author", "Bot"}, {"comment", comment}})),
                    m_server->url("pv_dyn_blog.php?action=add_comment")});
        if (!curl.waitForFinished(-1))
            return QStringLiteral("curl failed");
        const Answer a = read(curl.readAllStandardOutput());
        return a.readable ? (a.ok ? QString() : a.error) : QStringLiteral("unreadable");
    };
    QStringList results;
    for (int address = 2; address < 23; ++address)
        for (int i = 0; i < 5; ++i)
            results << postFrom(address, "crowd", QStringLiteral("flood %1.%2").arg(address).arg(i));
    QCOMPARE(results.count(QString()), 100);
    QVERIFY2(results.mid(100).filter("this blog takes no more comments for a while").size() == 5,
             qPrintable(results.mid(100).join('|')));
    QCOMPARE(postFrom(40, "blog-b", "a real visitor"), QString());
}

// A blog at its cap takes a new comment in place of its oldest: the cap
// closes it for no one.
void TestBlogScript::fullBlogTakesTheNewestInPlaceOfTheOldest()
{
    REQUIRE_TOOL("sqlite3");
    if (!m_server)
        QSKIP("no php");
    QVERIFY(RuntimeSite::declareBlogs(m_site.path(), {"full"}));
    QCOMPARE(add("full", "Ann", "first"), QString());
    const QStringList databases = QDir(m_site.filePath("tamsorel_private")).entryList({"pv_blog_comments*.sqlite"});
    QCOMPARE(databases.size(), 1);
    QProcess fill;
    fill.start(QStringLiteral("sqlite3"), {m_site.filePath("tamsorel_private/" + databases.first()),
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
               "INSERT INTO pv_blog_comments (id_article, key_site, author, url, comment, created) "
               "SELECT 'full', '', 'Old', '', 'old ' || i, '2026-01-01T00:00:00' FROM n;"});
    QVERIFY(fill.waitForFinished(-1) && fill.exitCode() == 0);
    QCOMPARE(add("full", "Bob", "newest"), QString());
    const QByteArray body = RuntimeSite::httpGet(m_server->url("pv_dyn_blog.php?action=get_comments&list_id=full")).body;
    QVERIFY2(body.contains("<total val=\"10000\"/>"), body.right(300).constData());
    QCOMPARE(read(body).comments.first().comment, QString("newest"));
    const QByteArray last = RuntimeSite::httpGet(m_server->url(
        "pv_dyn_blog.php?action=get_comments&list_id=full&per_page=1&page=9999")).body;
    QCOMPARE(read(last).comments.first().comment, QString("old 1"));
}

// The counts of a client untouched for a day go at the next request's
// sweep; those of the day stay.
void TestBlogScript::requestCountsExpire()
{
    if (!m_server)
        QSKIP("no php");
    QCOMPARE(add("blog-a", "Ann", "counted"), QString());
    QDir limits(m_site.filePath("tamsorel_private/pv_limits"));
    const QStringList today = limits.entryList(QDir::Files);
    QVERIFY(!today.isEmpty());
    const QString old = limits.filePath("comment_" + QString(64, 'a'));
    QFile file(old);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("1700000000") > 0 && file.flush());
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    file.close();
    QFile::remove(limits.filePath(".swept"));
    QCOMPARE(add("blog-a", "Ann", "again"), QString());
    QVERIFY(!QFile::exists(old));
    for (const QString &name : today)
        QVERIFY2(QFile::exists(limits.filePath(name)), qPrintable(name));
}

// However many comments a blog holds, a listing is one page, newest first,
// and tells how many there are; every comment is on some page.
void TestBlogScript::listingsArePagedNewestFirst()
{
    if (!m_server)
        QSKIP("no php");
    for (int i = 0; i < 7; ++i) {
        if (i % 5 == 0)
            RuntimeSite::clearRequestLimits(m_site.path());
        QCOMPARE(add("paged", "P", QStringLiteral("c%1").arg(i)), QString());
    }
    const auto page = [this](const QString &query) {
        return RuntimeSite::httpGet(m_server->url("pv_dyn_blog.php?action=get_comments&list_id=paged&" + query)).body;
    };
    struct Case { const char *query; QStringList comments; };
    const Case cases[] = {{"per_page=3", {"c6", "c5", "c4"}},
                          {"per_page=3&page=1", {"c3", "c2", "c1"}},
                          {"per_page=3&page=2", {"c0"}},
                          {"per_page=3&page=3", {}},
                          {"per_page=0&page=-1", {"c6"}},
                          {"per_page=x", {"c6", "c5", "c4", "c3", "c2", "c1", "c0"}}};
    for (const Case &c : cases) {
        const QByteArray body = page(QString::fromLatin1(c.query));
        const Answer a = read(body);
        QVERIFY2(a.ok, c.query);
        QStringList texts;
        for (const Comment &comment : a.comments)
            texts << comment.comment;
        QCOMPARE(texts, c.comments);
        QVERIFY2(body.contains("<total val=\"7\"/>"), body.constData());
    }
}

void TestBlogScript::unfilledIdentifierProtectsNothing()
{
    REQUIRE_TOOL("php");
    // A site whose private file still holds the marker refuses every deletion.
    QTemporaryDir site;
    RuntimeSite::PrivateSettings marker;
    marker.identifier = QStringLiteral("$TAMSOREL-SPECIAL_IDENTIFIER");
    QString error;
    QVERIFY2(RuntimeSite::publishRuntime(site.path(), marker, &error), qPrintable(error));
    QVERIFY(RuntimeSite::declareBlogs(site.path(), {"b"}));
    RuntimeSite::PhpServer server(site.path());
    QVERIFY(server.isRunning());
    QVERIFY(read(RuntimeSite::httpPost(server.url("pv_dyn_blog.php?action=add_comment"),
                                       form({{"id_article", "b"}, {"author", "A"}, {"comment", "c"}}))
                     .body)
                .ok);
    for (const QString &id : {QString(), QStringLiteral("-special_identifier"), QStringLiteral("$tamsorel-special_identifier")}) {
        const Answer a = read(RuntimeSite::httpPost(server.url("pv_dyn_blog.php?action=delete_comment"),
                                                    form({{"id_comment", "1"}, {"id", id}})).body);
        QVERIFY(!a.ok);
    }
    QCOMPARE(read(RuntimeSite::httpGet(server.url("pv_dyn_blog.php?action=get_comments&list_id=b")).body).comments.size(), 1);
    // Nor does it let anyone list every blog.
    const Answer all = read(RuntimeSite::httpGet(server.url("pv_dyn_blog.php?action=get_comments&id=")).body);
    QVERIFY(!all.ok);
    QCOMPARE(all.comments.size(), 0);
}

// A visitor reads the blog whose id the page gives; listing every blog,
// which would name the blogs of protected pages, needs the identifier.
void TestBlogScript::listingEveryBlogNeedsThePrivateIdentifier_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("listed");
    QTest::newRow("no blog named") << "" << false;
    QTest::newRow("empty blog id") << "&list_id=" << false;
    QTest::newRow("blog id as a list") << "&list_id[]=blog-a" << false;
    QTest::newRow("wrong identifier") << "&id=q7x2k9mz20261213" << false;
    QTest::newRow("identifier as a list") << "&id[]=q7x2k9mz20261212" << false;
    QTest::newRow("identifier") << "&id=q7x2k9mz20261212" << true;
    QTest::newRow("identifier as the build writes it") << "&id=Q7x2k9MZ20261212" << true;
}

void TestBlogScript::listingEveryBlogNeedsThePrivateIdentifier()
{
    QFETCH(QString, query);
    QFETCH(bool, listed);
    if (!m_server)
        QSKIP("no php");
    QCOMPARE(add("blog-b", "Lee", "listed"), QString());
    const QByteArray body = RuntimeSite::httpGet(m_server->url("pv_dyn_blog.php?action=get_comments" + query)).body;
    const Answer a = read(body);
    QVERIFY(a.readable);
    QCOMPARE(a.ok, listed);
    QCOMPARE(a.comments.isEmpty(), !listed);
    if (!listed)
        QVERIFY2(!body.contains("blog-b"), body.constData());
}

// A page protected or unprotected publishes its blog under another id,
// whose declaration names the one it had: the comments follow once no page
// declares the old id, and stay where they are while one does.
void TestBlogScript::commentsFollowTheirBlogToItsNewId()
{
    if (!m_server)
        QSKIP("no php");
    QVERIFY(RuntimeSite::declareBlogs(m_site.path(), {"room", "hall"}));
    QCOMPARE(add("room", "Ann", "before"), QString());
    QCOMPARE(add("hall", "Bob", "stays"), QString());
    const auto declare = [this](const QString &id, const QString &former) {
        QFile marker(m_site.filePath("tamsorel_private/" + ServerScriptValues::blogMarkerName(id)));
        return marker.open(QIODevice::WriteOnly) && marker.write((id + "\nfrom " + former + "\n").toUtf8()) > 0;
    };
    const auto listed = [this](const QString &id) {
        QStringList texts;
        for (const Comment &c : read(RuntimeSite::httpGet(m_server->url("pv_dyn_blog.php?action=get_comments&list_id=" + id)).body).comments)
            texts << c.comment;
        return texts;
    };
    // The old id still declared (another page has it): nothing moves.
    QVERIFY(declare("hall-5e1f", "hall"));
    QCOMPARE(listed("hall-5e1f"), QStringList());
    QCOMPARE(listed("hall"), QStringList{"stays"});
    // Declared by no page any more: its comments are the new id's, for
    // reading and for adding.
    QVERIFY(declare("room-9c2a", "room"));
    QVERIFY(QFile::remove(m_site.filePath("tamsorel_private/" + ServerScriptValues::blogMarkerName("room"))));
    // Until the new id is asked for, the comments wait under the old one,
    // which no visitor reads any more (the page may have been protected).
    const Answer waiting = read(RuntimeSite::httpGet(m_server->url("pv_dyn_blog.php?action=get_comments&list_id=room")).body);
    QVERIFY(waiting.readable && !waiting.ok && waiting.comments.isEmpty());
    QCOMPARE(add("room-9c2a", "Cid", "after"), QString());
    QCOMPARE(listed("room-9c2a"), (QStringList{"after", "before"}));
    QCOMPARE(listed("room"), QStringList());
    QCOMPARE(add("room", "Eve", "old id"), QString("unknown blog"));
}

QTEST_GUILESS_MAIN(TestBlogScript)
#include "test_blog_script.moc"
