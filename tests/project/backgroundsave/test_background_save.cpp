// A page saved in the background (the page's file made and written by a
// worker from copies taken when the save began) writes the very bytes a save
// made at once writes, for every kind of content a page holds as the program
// holds it (read from its file or copied from the canvas), and the page
// then knows what was saved (fonts, search words) as after a save made at
// once. A copy that differed from the page in anything its file holds (a
// text read back through its stored form, a template or footer page not
// followed, a component of an unknown kind lost) would show here.
#include "EveryKindCanvas.h"
#include "EveryKindComponents.h"

#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "model/component/ForeignComponentData.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

using PageMaker = std::function<void(WebProject &, WebPageData &)>;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<TmsrlDataText> textComponent(const QMap<QString, QString> &markups, int x, int y)
{
    auto text = std::make_unique<TmsrlDataText>();
    text->geometry().pos = QPoint(x, y);
    text->geometry().size = QSize(260, 180);
    for (auto it = markups.cbegin(); it != markups.cend(); ++it)
        text->languageData(it.key(), true)->setText(it.value());
    return text;
}

// A markup of paragraphs, its sizes between whole pixels (as the editor
// writes a size picked in points), with a link to the home page.
QString markupOf(const QString &words, const QString &linked)
{
    const QString tag = QStringLiteral("<tmsrl_text_02>");
    QString markup = tag;
    for (int n = 0; n < 12; ++n)
        markup += QStringLiteral("<a=left f=Arial s=10.5 c=#203040 y=%1 b=0 i=0 u=0 >%2 paragraph %3 &#233;t&#233; "
                                 "<a=left f=Arial s=1.5 c=#ff0000 y=%1 b=1 i=0 u=1 lnk=tmsrl://%4 >linked&#10;")
                      .arg(n * 16)
                      .arg(words)
                      .arg(n)
                      .arg(linked);
    return markup;
}

// Writes a page at once (for the pages another page leads to).
bool writeRelated(WebProject &project, const QString &id, const QString &words)
{
    WebPageData page(&project, id);
    page.multilanguageSupport().setEnabled(true);
    page.addComponent(textComponent({{QStringLiteral("en"), markupOf(words, QString())},
                                     {QStringLiteral("fr"), markupOf(words + QStringLiteral(" fr"), QString())}},
                                    10, 400));
    return page.save();
}

} // namespace

class TestBackgroundSave : public QObject
{
    Q_OBJECT
private slots:
    void writesWhatASaveAtOnceWrites_data();
    void writesWhatASaveAtOnceWrites();
};

void TestBackgroundSave::writesWhatASaveAtOnceWrites_data()
{
    QTest::addColumn<PageMaker>("make");
    const QString home = QLatin1String(EveryKindCanvas::secondPage);
    QTest::newRow("every kind, as a user fills it") << PageMaker([home](WebProject &, WebPageData &page) {
        EveryKindComponents::addTo(&page, int(EveryKindComponents::kinds().size()),
                                   QLatin1String(EveryKindCanvas::photo), home,
                                   {QStringLiteral("en"), QStringLiteral("fr")});
    });
    QTest::newRow("texts of two languages, sizes between whole pixels")
        << PageMaker([home](WebProject &, WebPageData &page) {
               page.addComponent(textComponent({{QStringLiteral("en"), markupOf(QStringLiteral("harbour"), home)},
                                                {QStringLiteral("fr"), markupOf(QStringLiteral("port"), home)}},
                                               20, 20));
               page.addComponent(textComponent({{QString(), markupOf(QStringLiteral("bakery"), home)}}, 300, 20));
           });
    QTest::newRow("on a master page, with a footer page") << PageMaker([home](WebProject &project, WebPageData &page) {
        QVERIFY(writeRelated(project, QStringLiteral("3.wtml"), QStringLiteral("mastered")));
        QVERIFY(writeRelated(project, QStringLiteral("4.wpml"), QStringLiteral("footnote")));
        page.pageProperties().setTemplateName(QStringLiteral("3.wtml"));
        page.pageProperties().setPageFooter(QStringLiteral("4.wpml"));
        page.addComponent(textComponent({{QStringLiteral("en"), markupOf(QStringLiteral("own"), home)}}, 20, 20));
    });
    QTest::newRow("a component of a kind this version does not know")
        << PageMaker([home](WebProject &, WebPageData &page) {
               QDomDocument document;
               const QString element = QStringLiteral(
                   "<OBJECT type=\"TmsrlDataFutureKind\"><geometry><x>5</x><y>6</y><w>70</w><h>80</h></geometry>"
                   "<future_field>kept &amp; written back</future_field></OBJECT>");
               QVERIFY(document.setContent(element));
               page.addComponent(std::make_unique<ForeignComponentData>(document.documentElement(), element));
               page.addComponent(textComponent({{QStringLiteral("en"), markupOf(QStringLiteral("beside"), home)}},
                                               100, 100));
           });
}

void TestBackgroundSave::writesWhatASaveAtOnceWrites()
{
    QFETCH(PageMaker, make);
    const QString home = QLatin1String(EveryKindCanvas::secondPage);
    EveryKindCanvas site;
    WebProject &project = site.project();
    const QString id = QStringLiteral("5.wpml");
    {
        WebPageData made(&project, id);
        made.multilanguageSupport().setEnabled(true);
        make(project, made);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(made.save());
    }
    // The page as the program holds it: read from its file (or copied from
    // the canvas, which is the same), its texts then changed in memory, as
    // the editor changes them (sizes between whole pixels included).
    WebPageData *page = project.page(id, true);
    QVERIFY(page);
    for (TmsrlDataGeneric *component : page->components()) {
        if (auto *text = dynamic_cast<TmsrlDataText *>(component))
            text->languageData(QStringLiteral("en"), true)->setText(markupOf(QStringLiteral("edited"), home));
    }

    QSignalSpy saved(&project, &WebProject::sig_page_saved);
    QSignalSpy notSaved(&project, &WebProject::sig_page_not_saved);
    QVERIFY(project.savePageInBackground(id));
    project.waitForPageWrites();
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toString(), id);
    QCOMPARE(notSaved.count(), 0);
    const QString path = page->filePath();
    const QByteArray inBackground = readAll(path);
    QVERIFY(inBackground.contains("<web_page"));
    const QString fonts = UsedFonts(page->usedFonts()).toXml(QStringLiteral("fonts"));
    const QString words = PageSearchIndex(page->searchIndex()).toXml(QStringLiteral("words"));

    // The same page saved at once, from what the page now knows.
    QVERIFY(page->save());
    QCOMPARE(QString::fromUtf8(readAll(path)), QString::fromUtf8(inBackground));
    QCOMPARE(UsedFonts(page->usedFonts()).toXml(QStringLiteral("fonts")), fonts);
    QCOMPARE(PageSearchIndex(page->searchIndex()).toXml(QStringLiteral("words")), words);
}

QTEST_MAIN(TestBackgroundSave)
#include "test_background_save.moc"
