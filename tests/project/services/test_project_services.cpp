/*
 * Checks small rules of a project's services in memory, without opening or saving a site: which
 * language code goes into file names, which language counts as the main one, how the language list
 * is stored, and which names a page is published under. The page names depend on settings of the
 * project the page was added to, so the tests change those settings and ask the same page again.
 */
#include "project/core/ProjectContext.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "model/language/ProjectLanguages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestProjectServices : public QObject
{
    Q_OBJECT
private slots:
    void fileLanguageSuffix_data();
    void fileLanguageSuffix();
    void mainLanguage();
    void languagesRoundTrip();
    void pagesAndRenderings();
    void filesFolder();
};

void TestProjectServices::fileLanguageSuffix_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("empty code") << QStringList{ "fr", "en" } << "" << "";
    QTest::newRow("first language") << QStringList{ "fr", "en" } << "fr" << "";
    // With the codes fr, en the first language gets no suffix and the second gets its own code, so
    // the order of the list matters. With no list at all even a code that is not empty gives no
    // suffix.
    QTest::newRow("other language") << QStringList{ "fr", "en" } << "en" << "en";
    QTest::newRow("no languages") << QStringList() << "en" << "";
}

void TestProjectServices::fileLanguageSuffix()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, code);
    QFETCH(QString, suffix);
    WebProject project;
    project.languages().setLanguageCodes(codes);
    QCOMPARE(project.fileLanguageSuffix(code), suffix);
}

void TestProjectServices::mainLanguage()
{
    ProjectLanguages languages;
    QVERIFY(languages.mainLanguage().isEmpty());
    languages.setLanguageCodes({ "de", "fr" });
    QVERIFY(languages.mainLanguage().isEmpty()); // not multilingual
    languages.setMultilanguage(true);
    QCOMPARE(languages.mainLanguage(), QStringLiteral("de"));
}

void TestProjectServices::languagesRoundTrip()
{
    ProjectLanguages languages;
    languages.setMultilanguage(true);
    languages.setLanguageCodes({ "de", "fr" });
    const QString xml = languages.toXml("l");
    // Besides the values this fixes the order of the codes and the indentation, two blanks per
    // level.
    QVERIFY(xml.contains("<languages>\n    <OBJECT val=\"de\"/>\n    <OBJECT val=\"fr\"/>\n"));
    ProjectLanguages back;
    QVERIFY(back.fromXml(xml, "l"));
    QVERIFY(back.isMultilanguage());
    QCOMPARE(back.languageCodes(), QStringList({ "de", "fr" }));
}

void TestProjectServices::pagesAndRenderings()
{
    WebProject project;
    project.languages().setMultilanguage(true);
    project.languages().setLanguageCodes({ "fr", "en" });
    // The page is made without a project; addPage() attaches it, and the published names asked for
    // below need that link.
    WebPageData *page = project.addPage(std::make_unique<WebPageData>("news.wpml"));
    QString error;
    QCOMPARE(project.page("news.wpml", true, &error), page);
    // An id the project does not have gives null and fills in the error text.
    QVERIFY(!project.page("gone.wpml", true, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(page->project(), &project);
    QVERIFY(!page->isTemplate());
    QVERIFY(WebPageData("m.wtml").isTemplate());

    // A Flash site with a mobile version.
    project.generalSettings().hasWebRenderingFlash = true;
    project.generalSettings().hasMobileVersion = true;
    // The name is "tmsrl_", the page id without its extension, and "_" with the code for any but
    // the first language. The HTML rendering adds "_m" only beside a Flash one, so "en" gives
    // tmsrl_news_en.html and tmsrl_news_en_m.html.
    QCOMPARE(page->publishedFlashFileName("en"), QStringLiteral("tmsrl_news_en.html"));
    QCOMPARE(page->publishedHtmlFileName("en"), QStringLiteral("tmsrl_news_en_m.html"));
    QCOMPARE(page->publishedFlashFileName("fr"), QStringLiteral("tmsrl_news.html"));
    // An HTML site: the mobile flag means nothing there.
    project.generalSettings().hasWebRenderingFlash = false;
    QVERIFY(page->publishedFlashFileName("en").isEmpty());
    QCOMPARE(page->publishedHtmlFileName("en"), QStringLiteral("tmsrl_news_en.html"));

    page->multilanguageSupport().setEnabled(true);
    QVERIFY(page->isMultilanguage());
    project.languages().setMultilanguage(false);
    // A page is multilingual only while its own switch and the project's are both on.
    QVERIFY(!page->isMultilanguage());
}

void TestProjectServices::filesFolder()
{
    // The folder is given without a closing slash, which the context has to supply before it
    // appends the rest.
    QCOMPARE(ProjectContext("/sites/a").filesFolder(),
             QStringLiteral("/sites/a/resources/tamsorel_files/"));
}

QTEST_MAIN(TestProjectServices)
#include "test_project_services.moc"
