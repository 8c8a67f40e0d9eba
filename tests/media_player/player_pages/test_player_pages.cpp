// Media components through the real page file: each kind is saved with its
// page, checked by xmllint and for its key order, and read back equal.
#include "StandInRuntime.h"
#include "TestTools.h"
#include "components/sound/TmsrlDataSound.h"
#include "components/video/TmsrlDataVideo.h"
#include "core/installation/InstallationData.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Sends one edited media component through a page file on disk and back. Each data row gets a new
// temporary project from init, a component from editedComponent and an expected key order from
// savedAndReopened_data. The test takes an XML dump of the component before the page becomes its
// owner, saves, examines the written document with childNames and componentElement, then loads it
// into a second page object. Equality is judged on the two dumps, so it covers the fields that
// toXml writes.
class TestPlayerPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savedAndReopened_data();
    void savedAndReopened();

private:
    // Declared before the project so that it is destroyed after it: the folder is still there
    // while the project closes.
    std::unique_ptr<QTemporaryDir> m_site;
    std::unique_ptr<WebProject> m_project;
};

namespace {

QStringList childNames(const QDomElement &parent)
{
    QStringList names;
    // Text and comment nodes are skipped, while order and duplicates are kept, so a comparison
    // notices a moved, missing or repeated key. A null parent gives an empty list, which turns an
    // absent element into a plain mismatch.
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

QDomElement componentElement(const QDomDocument &document, const QString &type)
{
    // Finds OBJECT elements at any depth, nested ones included, so the type attribute makes the
    // choice. The first match in document order wins, and a null element means there was none.
    const QDomNodeList all = document.elementsByTagName(QStringLiteral("OBJECT"));
    for (int i = 0; i < all.size(); ++i) {
        const QDomElement e = all.at(i).toElement();
        if (e.attribute(QStringLiteral("type")) == type)
            return e;
    }
    return {};
}

// Every stored field set away from its default, with text that must survive.
std::unique_ptr<TmsrlDataGeneric> editedComponent(const QString &type)
{
    // Mixes characters that XML must escape with an already escaped ampersand, a CR LF pair and a
    // tab. A parser may normalize raw line ends and white space, so the writer has to protect them
    // for the text to come back equal.
    const QString hostile = QStringLiteral("a \"quoted\" <b>&amp;</b>\r\n\ttab \\ </script>");
    if (type == QLatin1String("TmsrlDataVideo")) {
        auto video = std::make_unique<TmsrlDataVideo>();
        video->geometry().pos = QPoint(10, 20);
        video->geometry().size = QSize(260, 220);
        VideoSettings &s = video->settings();
        s.online_code = hostile;
        s.file.setType(HyperLink::FileLink);
        s.file.setUrl(QStringLiteral("clip one.flv"));
        s.option_autoplay = true;
        s.default_volume = 35;
        s.navbar_graphic.nav_bg_col_1 = TmsrlColor(QColor(1, 2, 3));
        s.navbar_graphic.show_navbar_automatically = true;
        return video;
    }
    // Reached for any type other than the video name, so a new data row needs its own branch
    // above.
    auto sound = std::make_unique<TmsrlDataSound>();
    sound->geometry().pos = QPoint(30, 300);
    sound->geometry().size = QSize(290, 25);
    SoundSettings &s = sound->settings();
    s.file.setExternalUrl(QStringLiteral("http://example.org/a.mp3?x=1&y=\"2\""));
    s.option_loop = true;
    s.default_volume = 7;
    s.navbar_graphic.is_visible = false;
    s.navbar_graphic.nav_col_separator.setAlphaF(0.25);
    return sound;
}

} // namespace

void TestPlayerPages::init()
{
    m_site = std::make_unique<QTemporaryDir>();
    m_project = std::make_unique<WebProject>();
    // QTemporaryDir::path() has no trailing slash, so one is added for the project folder.
    m_project->open(m_site->path() + QLatin1Char('/'), true);
    QDir().mkpath(m_project->context().pagesFolder());
}

void TestPlayerPages::cleanup()
{
    // The project goes while its folder still exists; the folder itself is replaced by the next
    // init.
    m_project.reset();
}

void TestPlayerPages::savedAndReopened_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("dataKeys");
    // The order inside the list is part of the expectation: default_volume comes last for a video
    // but before navbar_graphic for a sound.
    QTest::newRow("video") << "TmsrlDataVideo"
                           << QStringList{"type", "online_code", "file", "option_autoplay", "option_loop",
                                          "navbar_graphic", "default_volume"};
    QTest::newRow("sound") << "TmsrlDataSound"
                           << QStringList{"file", "option_autoplay", "option_loop", "default_volume",
                                          "navbar_graphic"};
}

void TestPlayerPages::savedAndReopened()
{
    QFETCH(QString, type);
    QFETCH(QStringList, dataKeys);
    WebPageData *page = m_project->addPage(std::make_unique<WebPageData>(m_project.get(), QStringLiteral("home.wpml")));
    std::unique_ptr<TmsrlDataGeneric> component = editedComponent(type);
    // Has to come before the std::move below, which leaves the pointer null.
    const QString dump = component->toXml(QStringLiteral("dump"));
    page->addComponent(std::move(component));
    page->setModified();
    QVERIFY(page->save());

    const QString path = m_project->context().pagesFolder() + QStringLiteral("home.wpml");
    REQUIRE_TOOL("xmllint");
    QCOMPARE(TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}).exitCode, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(file.readAll()));
    const QDomElement stored = componentElement(document, type);
    QVERIFY(!stored.isNull());
    QCOMPARE(childNames(stored),
             QStringList({"geometry", "lang_datas", "data", "unid", "hidden_langs", "text_vector"}));
    QCOMPARE(childNames(stored.firstChildElement(QStringLiteral("data"))), dataKeys);
    QCOMPARE(childNames(stored.firstChildElement(QStringLiteral("data")).firstChildElement(QStringLiteral("navbar_graphic"))),
             QStringList({"color_progressbar", "color_progress_cursor", "is_visible", "show_navbar_automatically",
                          "main_col_icon", "main_col_icon_over", "nav_bg_col_1", "nav_bg_col_2", "nav_border_col",
                          "nav_col_separator", "nav_display_button_gradient", "nav_display_vol_control"}));

    // A separate page on the stack that is not added to the project, so its content can come from
    // the file alone and not from the page saved above.
    WebPageData reread(QStringLiteral("home.wpml"), m_project.get());
    QString error;
    QVERIFY2(reread.load(path, &error), qPrintable(error));
    QCOMPARE(reread.componentCount(), 1);
    QCOMPARE(reread.componentAt(0)->className(), type);
    // Both dumps use the same root name; a different one would make them unequal whatever the
    // fields hold.
    QCOMPARE(reread.componentAt(0)->toXml(QStringLiteral("dump")), dump);
}

QTEST_MAIN(TestPlayerPages)
#include "test_player_pages.moc"
