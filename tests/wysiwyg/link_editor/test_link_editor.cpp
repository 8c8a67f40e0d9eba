// The link editor and the "Edit hyperlink" dialog over a small real site,
// with the resource library's trees and the dialogs' language box: the
// kinds offered, what is remembered per kind, when a change is reported,
// and the dialog's answers.
#include "ScriptedAnswerer.h"

#include "core/modal/ModalSeam.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "model/component/TmsrlDataGeneric.h"
#include "project/settings/CustomSettings.h"
#include "resources/links/ResourcesLinkServices.h"
#include "resources/tree/VirtualTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"
#include "widgets/styled/StylizedButton.h"
#include "wysiwyg/links/TmsrlLinkDialog.h"
#include "wysiwyg/links/TmsrlLinkServices.h"
#include "wysiwyg/links/TmsrlLinkWidget.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Pages "index.wpml" and "p.wpml", a user file "doc.pdf", languages fr and en.
struct LinkSite
{
    QTemporaryDir dir;
    WebProject project;

    explicit LinkSite(bool multilingual)
    {
        project.context().setFolder(dir.path() + QStringLiteral("/"));
        QVERIFY(WebProject::createFolders(dir.path() + QStringLiteral("/")));
        project.languages().setLanguageCodes({ "fr", "en" });
        project.languages().setMultilanguage(multilingual);
        for (const char *id : { "index.wpml", "p.wpml" })
            project.addPage(std::make_unique<WebPageData>(&project, QLatin1String(id)))->save();
        // mkpath also succeeds when the folder already exists. The file name is appended directly
        // below, so filesFolder() has to end with a separator.
        QDir().mkpath(project.context().filesFolder());
        QFile file(project.context().filesFolder() + QStringLiteral("doc.pdf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
        // Closing flushes the file, so it is complete on disk before updateReferences runs.
        file.close();
        project.updateReferences(false);
        // The member window is declared further down but is already built when this body runs.
        // Lending comes before any test creates an editor under the window.
        WidgetSite::lend(&window, &project);
        // Shown, as the user sees it: the pages tree lists the site's pages
        // only while it is shown.
        window.show();
    }
    // The window the editors open in, which lends them its site as the main
    // window does.
    QWidget window;
};

// The kinds in the order the box lists them, so comparisons check order as well as content. An
// entry without data would read as 0.
QList<int> kinds(const QComboBox *box)
{
    QList<int> list;
    for (int i = 0; i < box->count(); ++i)
        list.append(box->itemData(i).toInt());
    return list;
}

// Chooses a kind as the user does.
void chooseKind(TmsrlLinkWidget *editor, int type)
{
    const int index = editor->kindBox()->findData(type);
    QVERIFY2(index >= 0, "kind not offered");
    editor->kindBox()->setCurrentIndex(index);
    // setCurrentIndex does not emit activated; Qt sends that signal only for a user's choice, so
    // it is emitted by hand. It goes out even when the index was already current.
    emit editor->kindBox()->activated(index);
}

// Null when the wrapped widget is not a VirtualTreeView; clickKey checks for that before using it.
VirtualTreeView *treeOf(TmsrlLinkTree *tree)
{
    return qobject_cast<VirtualTreeView *>(tree->widget());
}

// Makes the entry of a key current as a click does.
void clickKey(TmsrlLinkTree *tree, const QString &key)
{
    VirtualTreeView *view = treeOf(tree);
    QVERIFY(view);
    VirtualTreeViewItem *item = view->findItem(key);
    QVERIFY2(item, qPrintable(key));
    view->setCurrentItem(item);
}

// A frame of the page as the link editor sees it: its kind and the name it
// is published under.
class FrameStandIn : public TmsrlDataGeneric
{
public:
    explicit FrameStandIn(const QString &name)
        : publishedName(name)
    {
    }
    QString className() const override { return QStringLiteral("TmsrlDataFrame"); }
    QString publishedName;
};

QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

// Reads the newest report, so the spy must hold at least one: last() on an empty list is not
// allowed. Tests clear the spy before an action to be sure the link read here comes from that
// action. The element name "dump" is also the one xmlPairRoundTrip uses to write its input.
HyperLink lastLink(const QSignalSpy &xmlSpy)
{
    HyperLink link;
    link.fromXml(xmlSpy.last().at(0).toString(), QStringLiteral("dump"));
    return link;
}

} // namespace

// Qt Test runs the private slots in declared order, initTestCase first and a _data slot before the
// test it feeds. Each test that needs a site builds its own LinkSite, so no site state passes
// between them. The link services are set through static calls and do outlive a test, so a test
// that replaces one puts it back at its end.
class TestLinkEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void offeredKinds_data();
    void offeredKinds();
    void fileOnlyTurnsAnEmptyValue();
    void reportedWhenComplete();
    void mediaWebLinkStartsEmpty();
    void pageChosenInTree();
    void treesFollowTheOpenSite();
    void fileChosenInTreeOrAdded();
    void rememberedPerKind();
    void languageSwitch();
    void shownDestination_data();
    void shownDestination();
    void targetsFollowThePageFrames();
    void xmlPairRoundTrip();
    void dialogAnswers();
    void dialogRunsThroughTheSeam();
    void screens();
};

void TestLinkEditor::initTestCase()
{
    ResourcesLinkServices::install();
}

// Each row gives a set of bits, the site's language flag and the kinds expected in box order.
// Across the rows and the sets tried later, 0x01 brings kind 4, 0x02 kind 5, 0x04 kind 1, 0x08
// kind 2 and 0x80 kind 6. 0x40 brings kind 3, but only on a multilingual site, and 0x10 takes kind
// 0 away.
void TestLinkEditor::offeredKinds_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<bool>("multilingual");
    QTest::addColumn<QList<int>>("offered");
    // 17 is 0x10 + 0x01: kind 4 alone, without kind 0.
    QTest::newRow("file only") << 17 << false << QList<int>{ 4 };
    // 111 is 0x6F, that is 0x40 + 0x20 + 0x08 + 0x04 + 0x02 + 0x01. 0x40 is set, yet kind 3 is
    // missing because the site has one language.
    QTest::newRow("inspector, one language") << 111 << false << QList<int>{ 0, 1, 4, 2, 5 };
    QTest::newRow("inspector, two languages") << 111 << true << QList<int>{ 0, 1, 4, 2, 5, 3 };
    // 239 is 111 + 0x80, which adds kind 6 at the end.
    QTest::newRow("image and button") << 239 << true << QList<int>{ 0, 1, 4, 2, 5, 3, 6 };
    // 127 is 111 + 0x10, which removes kind 0 from the front.
    QTest::newRow("rich text") << 127 << true << QList<int>{ 1, 4, 2, 5, 3 };
    // 45 is 0x20 + 0x08 + 0x04 + 0x01. Without 0x40 even a multilingual site does not get kind 3.
    QTest::newRow("album and shop") << 45 << true << QList<int>{ 0, 1, 4, 2 };
}

void TestLinkEditor::offeredKinds()
{
    QFETCH(int, set);
    QFETCH(bool, multilingual);
    QFETCH(QList<int>, offered);
    LinkSite site(multilingual);
    TmsrlLinkWidget editor(&site.window, set);
    HyperLink page;
    page.setType(HyperLink::PageLink);
    page.setUrl("p.wpml");
    editor.setValue(page);
    QCOMPARE(kinds(editor.kindBox()), offered);
    // isHidden reads the widget's own flag, so it works although the editor is never shown here;
    // isVisible would be false throughout. The cast to bool matters because set & 0x10 yields 16,
    // not 1.
    QCOMPARE(editor.findChild<QLabel *>("lInformations")->isHidden(), bool(set & 0x10));
    // The language box depends on the site alone, not on the set: it shows in the 45 row too,
    // where kind 3 is not offered.
    QCOMPARE(editor.findChild<QWidget *>("cb_language")->isHidden(), !multilingual);
    // A changed set rebuilds the choices at the next value.
    editor.setAllowedLinkTypes(0x08);
    editor.setValue(page);
    QCOMPARE(kinds(editor.kindBox()), QList<int>({ 0, 2 }));
    // As many choices as before, other kinds.
    editor.setAllowedLinkTypes(0x0A);
    editor.setValue(page);
    QCOMPARE(kinds(editor.kindBox()), QList<int>({ 0, 2, 5 }));
    editor.setAllowedLinkTypes(0x0C);
    editor.setValue(page);
    QCOMPARE(kinds(editor.kindBox()), QList<int>({ 0, 1, 2 }));
    // Back to the first set after the site's languages changed: the choices
    // follow both, and the value's kind is the one shown.
    editor.setAllowedLinkTypes(set);
    // The flag is changed directly on the project. The editor takes it up through reload, and the
    // value is set again afterwards.
    site.project.languages().setMultilanguage(!multilingual);
    editor.reload();
    editor.setValue(page);
    // Only sets with 0x40 react to the flipped flag. For 111 on a one-language site, 5 is at index
    // 4, so 3 goes in at index 5 and gives 0, 1, 4, 2, 5, 3. For 127 the 3 is removed, leaving 1,
    // 4, 2, 5. Sets 17 and 45 stay as they were.
    QList<int> expected = offered;
    if (set & 0x40) {
        if (multilingual)
            expected.removeAll(3);
        else
            expected.insert(expected.indexOf(5) + 1, 3);
    }
    QCOMPARE(kinds(editor.kindBox()), expected);
    // Set 17 does not offer the page kind, so the box cannot show the value's kind there.
    if (set & 0x04)
        QCOMPARE(editor.kindBox()->currentData().toInt(), int(HyperLink::PageLink));
}

void TestLinkEditor::fileOnlyTurnsAnEmptyValue()
{
    LinkSite site(false);
    // On the heap, so that the test can delete it while its queued call is still waiting.
    auto *editor = new TmsrlLinkWidget(&site.window, 17);
    QSignalSpy xml(editor, &TmsrlLinkWidget::valueXmlChanged);
    editor->setValue(HyperLink());
    QVERIFY(editor->findChild<QLabel *>("lInformations")->isHidden());
    // The turn to the file kind runs from the event loop, not inside setValue. QTRY_COMPARE keeps
    // processing events until the page changes or the time runs out.
    QTRY_COMPARE(editor->findChild<QStackedWidget *>("stackedWidget")->currentWidget(),
                 editor->pageOfType(HyperLink::FileLink));
    QCOMPARE(editor->value().type(), int(HyperLink::FileLink));
    QCOMPARE(xml.count(), 0); // nothing until a file is chosen

    // The turn is queued on the widget: gone before it runs, nothing happens.
    editor->setValue(HyperLink());
    delete editor;
    // Runs the event loop long enough for a queued call to be delivered if it had outlived its
    // widget.
    QTest::qWait(20);
}

void TestLinkEditor::reportedWhenComplete()
{
    LinkSite site(false);
    TmsrlLinkWidget editor(&site.window, 111);
    editor.setValue(HyperLink());
    // The spies start after the first setValue, so they count only what the choices below cause.
    QSignalSpy xml(&editor, &TmsrlLinkWidget::valueXmlChanged);
    QSignalSpy value(&editor, &TmsrlLinkWidget::valueChanged);

    chooseKind(&editor, HyperLink::WebLink);
    // How many reports one choice makes is left open; what counts is that the last one carries the
    // default address.
    QVERIFY(xml.count() >= 1);
    QCOMPARE(lastLink(xml).url(), CustomSettings::instance().defaultWebLink());
    // Both signals report the same changes, one as XML and one as a HyperLink, so their counts
    // must agree.
    QCOMPARE(value.count(), xml.count());
    QCOMPARE(value.last().at(0).value<HyperLink>().url(), CustomSettings::instance().defaultWebLink());

    // Clearing the address reports nothing: an empty web link never is.
    xml.clear();
    editor.webEdit()->clear();
    QCOMPARE(xml.count(), 0);
    // keyClicks types one character at a time and the address may be reported along the way, so
    // only the last report is looked at.
    QTest::keyClicks(editor.webEdit(), "a.example");
    QCOMPARE(lastLink(xml).type(), int(HyperLink::WebLink));

    xml.clear();
    chooseKind(&editor, HyperLink::EmailLink);
    QCOMPARE(lastLink(xml).url(), CustomSettings::instance().defaultEmail());

    xml.clear();
    chooseKind(&editor, HyperLink::PageLink);
    QCOMPARE(xml.count(), 0); // until a page is chosen
    chooseKind(&editor, HyperLink::NoLink);
    // No link needs no further choice, so it is reported at once, unlike a page link.
    QCOMPARE(lastLink(xml).type(), int(HyperLink::NoLink));
    QVERIFY(!editor.findChild<QLabel *>("lInformations")->isHidden());
}

// A sound's or a video's address: choosing "Web link" shows the example as a
// hint and stores nothing; the address typed is what is stored.
void TestLinkEditor::mediaWebLinkStartsEmpty()
{
    LinkSite site(false);
    // With this narrower set the web field starts empty. With 111, as in reportedWhenComplete, the
    // same choice fills in the default address and reports it straight away.
    TmsrlLinkWidget editor(&site.window, TmsrlLinkWidget::AllowFile | TmsrlLinkWidget::AllowWeb);
    editor.setValue(HyperLink());
    QSignalSpy xml(&editor, &TmsrlLinkWidget::valueXmlChanged);
    chooseKind(&editor, HyperLink::WebLink);
    QCOMPARE(xml.count(), 0);
    QCOMPARE(editor.webEdit()->text(), QString());
    // The hint comes from defaultFileLink, not from defaultWebLink, which fills the field in the
    // other case.
    QCOMPARE(editor.webEdit()->placeholderText(), CustomSettings::instance().defaultFileLink());
    QTest::keyClicks(editor.webEdit(), "https://sounds.example/rain.mp3");
    QCOMPARE(lastLink(xml).url(), QString("https://sounds.example/rain.mp3"));
}

void TestLinkEditor::pageChosenInTree()
{
    LinkSite site(true);
    TmsrlLinkWidget editor(&site.window, 111);
    // The pages tree lists its pages only while shown, so the editor must be visible before the
    // page kind is chosen.
    editor.show();
    editor.setValue(HyperLink());
    QSignalSpy xml(&editor, &TmsrlLinkWidget::valueXmlChanged);
    chooseKind(&editor, HyperLink::PageLink);
    QCOMPARE(treeOf(editor.pagesTree())->topLevelItemCount(), 2);
    clickKey(editor.pagesTree(), "p.wpml");
    // Exactly one report: choosing the kind made none, and the click makes one.
    QCOMPARE(xml.count(), 1);
    const HyperLink link = lastLink(xml);
    QCOMPARE(link.type(), int(HyperLink::PageLink));
    QCOMPARE(link.url(), QString("p.wpml"));
    QVERIFY(!editor.findChild<QLabel *>("label_selected_link")->text().contains("*"));
    // The anchors of the chosen page: none but the two ends.
    QStringList anchors;
    // The anchors are compared by their data. The empty first entry stands for no anchor.
    for (int i = 0; i < editor.anchorBox()->count(); ++i)
        anchors << editor.anchorBox()->itemData(i).toString();
    QCOMPARE(anchors, QStringList({ "", "top", "bottom" }));

    // The language the page opens in.
    QComboBox *context = editor.findChild<QComboBox *>("LangContext");
    const int en = context->findData("en");
    QVERIFY(en >= 0);
    context->setCurrentIndex(en);
    // As in chooseKind, the user's signal has to be sent by hand after the index is set.
    emit context->activated(en);
    QCOMPARE(lastLink(xml).targetLanguage(nullptr), QString("en"));

    // Showing the link again selects its page without reporting it.
    xml.clear();
    editor.reload();
    // link was read before the language was chosen, so this shows an earlier state of the same
    // page link. Selecting its page in the tree must not count as a click.
    editor.setValue(link);
    QCOMPARE(treeOf(editor.pagesTree())->currentItem()->key(), QString("p.wpml"));
    QCOMPARE(xml.count(), 0);
}

void TestLinkEditor::treesFollowTheOpenSite()
{
    // Made before any site is open, as the page view's inspector is.
    QWidget window;
    // This editor's window has no site yet; the site only arrives with the lend and the reload
    // below.
    TmsrlLinkWidget editor(&window, 111);
    window.show();
    LinkSite site(false);
    // LinkSite lends its project to its own window, so this separate window needs a lend of its
    // own.
    WidgetSite::lend(&window, &site.project);
    editor.reload();
    // The pages are listed once the user asks for a page link.
    QCOMPARE(treeOf(editor.pagesTree())->topLevelItemCount(), 0);
    chooseKind(&editor, HyperLink::PageLink);
    QCOMPARE(treeOf(editor.pagesTree())->topLevelItemCount(), 2);
    // The files tree is filled although the page kind is the one chosen: unlike the pages, the
    // files do not wait to be shown.
    QVERIFY(treeOf(editor.filesTree())->findItem("doc.pdf"));
    // Kind 3 is missing because the site that was lent has one language.
    QCOMPARE(kinds(editor.kindBox()), QList<int>({ 0, 1, 4, 2, 5 }));
}

void TestLinkEditor::fileChosenInTreeOrAdded()
{
    LinkSite site(false);
    TmsrlLinkWidget editor(&site.window, 111);
    editor.setValue(HyperLink());
    QSignalSpy xml(&editor, &TmsrlLinkWidget::valueXmlChanged);
    chooseKind(&editor, HyperLink::FileLink);
    // Like a page link, a file link is incomplete until a file is chosen.
    QCOMPARE(xml.count(), 0);
    clickKey(editor.filesTree(), "doc.pdf");
    QCOMPARE(lastLink(xml).url(), QString("doc.pdf"));
    QCOMPARE(lastLink(xml).type(), int(HyperLink::FileLink));

    // The add button runs the resource file chooser.
    QString askedTitle = "unset";
    // The lambda holds a reference to a local variable, so it must not stay installed after this
    // test; the install at the end replaces it.
    TmsrlLinkServices::setFileChooser([&](QWidget *, const QString &title, const QString &, const QStringList &filters) {
        askedTitle = title;
        // A name comes back only for exactly the filters set on the editor, so receiving
        // "movie.flv" proves that they were passed on. No such file exists in the site: the editor
        // takes the returned name as it is.
        return filters == QStringList{ "*.flv" } ? QStringLiteral("movie.flv") : QString();
    });
    editor.setFileFilters({ "*.flv" });
    xml.clear();
    editor.addFileButton()->click();
    QCOMPARE(askedTitle, QString());
    QCOMPARE(lastLink(xml).url(), QString("movie.flv"));
    ResourcesLinkServices::install();
}

void TestLinkEditor::rememberedPerKind()
{
    LinkSite site(false);
    TmsrlLinkWidget editor(&site.window, 111);
    editor.setValue(HyperLink());
    chooseKind(&editor, HyperLink::WebLink);
    // The field already holds the default address; selecting it makes the typing replace it
    // instead of adding to it.
    editor.webEdit()->selectAll();
    QTest::keyClicks(editor.webEdit(), "https://typed.example/");
    chooseKind(&editor, HyperLink::EmailLink);
    QCOMPARE(editor.emailEdit()->text(), CustomSettings::instance().defaultEmail());
    chooseKind(&editor, HyperLink::WebLink);
    // The typed address returns after the detour through the e-mail kind, in the field as well as
    // in the value.
    QCOMPARE(editor.webEdit()->text(), QString("https://typed.example/"));
    QCOMPARE(editor.value().url(), QString("https://typed.example/"));
    // A reload forgets it: the next component starts afresh.
    editor.reload();
    editor.setValue(HyperLink());
    chooseKind(&editor, HyperLink::WebLink);
    QCOMPARE(editor.value().url(), CustomSettings::instance().defaultWebLink());
}

void TestLinkEditor::languageSwitch()
{
    // The site must be multilingual, or the language kind would not be offered and chooseKind
    // would fail.
    LinkSite site(true);
    TmsrlLinkWidget editor(&site.window, 111);
    editor.setValue(HyperLink());
    QSignalSpy xml(&editor, &TmsrlLinkWidget::valueXmlChanged);
    chooseKind(&editor, HyperLink::LanguageLink);
    // The first code given to setLanguageCodes is "fr", and it is reported without a choice in the
    // box.
    QCOMPARE(lastLink(xml).targetLanguage(nullptr), QString("fr")); // the first language
    QComboBox *languages = editor.findChild<QComboBox *>("cb_language");
    const int en = languages->findData("en");
    languages->setCurrentIndex(en);
    emit languages->activated(en);
    QCOMPARE(lastLink(xml).targetLanguage(nullptr), QString("en"));
}

// Each row gives a stored opening, frame and anchor, then the texts the two boxes must show.
// Opening 1 reads as a new window and 0 as the current one.
void TestLinkEditor::shownDestination_data()
{
    QTest::addColumn<int>("opening");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("anchorShown");
    QTest::newRow("new window, top") << 1 << "" << "top" << "New window" << "Top";
    // The frame is not on offer, so the opening decides: 1 gives "New window".
    QTest::newRow("absent frame falls back to a new window") << 1 << "frm-gone" << "bottom" << "New window"
                                                            << "Bottom";
    QTest::newRow("current window, no anchor") << 0 << "" << "" << "current window" << "...";
    // Opening -1 matches no target, so that box shows an empty text. An anchor the page does not
    // have shows "...", the same as no anchor.
    QTest::newRow("default opening, unknown anchor") << -1 << "" << "nowhere" << "" << "...";
}

void TestLinkEditor::shownDestination()
{
    QFETCH(int, opening);
    QFETCH(QString, frame);
    QFETCH(QString, anchor);
    QFETCH(QString, target);
    QFETCH(QString, anchorShown);
    LinkSite site(false);
    TmsrlLinkWidget editor(&site.window, 111);
    HyperLink link;
    link.setType(HyperLink::PageLink);
    link.setUrl("index.wpml");
    link.setOpening(opening);
    link.setFrameTarget(frame);
    link.setAnchor(anchor);
    // Created before the value is set, to prove that showing a link is not reported as a change.
    QSignalSpy xml(&editor, &TmsrlLinkWidget::valueXmlChanged);
    editor.setValue(link);
    QCOMPARE(xml.count(), 0);
    QVERIFY(!editor.findChild<QWidget *>("gb_link_destination")->isHidden());
    QCOMPARE(editor.targetBox()->currentText(), target);
    QCOMPARE(editor.anchorBox()->currentText(), anchorShown);
    // Without the destination bit nothing of it shows.
    editor.setAllowedLinkTypes(111 & ~0x20);
    editor.setValue(link);
    QVERIFY(editor.findChild<QWidget *>("gb_link_destination")->isHidden());

    // Choosing a target: an opening, and no frame.
    editor.setAllowedLinkTypes(111);
    editor.setValue(link);
    // The targets carry the opening as their data, so 0 finds "current window".
    const int current = editor.targetBox()->findData(0);
    editor.targetBox()->setCurrentIndex(current);
    // In the row whose opening is already 0 the index does not change, so this signal alone causes
    // the report. The report is therefore the same in each row.
    emit editor.targetBox()->activated(current);
    HyperLink chosen;
    chosen.fromXml(xml.last().at(0).toString(), QStringLiteral("dump"));
    QCOMPARE(chosen.opening(), 0);
    // Matters for the row with "frm-gone": choosing a window clears the stored frame name, even
    // one that was not on offer.
    QCOMPARE(chosen.frameTarget(), QString());
}

// The targets offered are the page's frames as they are when the link is
// shown: a frame added, renamed or removed since the last component shown
// appears, changes or goes.
void TestLinkEditor::targetsFollowThePageFrames()
{
    LinkSite site(false);
    // Gives the published name for a frame and an empty string for any other component.
    TmsrlLinkServices::setFrameNamer([](const TmsrlDataGeneric *data) {
        const auto *frame = dynamic_cast<const FrameStandIn *>(data);
        return frame ? frame->publishedName : QString();
    });
    // The targets come from the page open in the project, "index.wpml", not from "p.wpml", the
    // page the link leads to.
    QVERIFY(site.project.openPage(QStringLiteral("index.wpml"), false));
    WebPageData *page = site.project.page(QStringLiteral("index.wpml"), true);
    QVERIFY(page);
    // The page takes ownership; the raw pointer is kept for renaming the frame and for removing it
    // later.
    auto *top = static_cast<FrameStandIn *>(page->addComponent(std::make_unique<FrameStandIn>("frm-top")));
    TmsrlLinkWidget editor(&site.window, 111);
    HyperLink link;
    link.setType(HyperLink::PageLink);
    link.setUrl("p.wpml");
    link.setOpening(1);
    // No such frame exists at first, so the link starts on the fallback, "New window".
    link.setFrameTarget("frm-side");

    struct Step
    {
        const char *name;
        std::function<void()> change;
        QStringList targets;
        QString shown;
    };
    // Filled by the third step and used by the fifth, through a reference in the lambdas. The
    // steps therefore depend on their order and cannot be run alone.
    FrameStandIn *side = nullptr;
    const QList<Step> steps = {
        {"one frame, the link's absent", [] {}, {"New window", "current window", "#frm-top"}, "New window"},
        {"shown again unchanged", [] {}, {"New window", "current window", "#frm-top"}, "New window"},
        {"the link's frame added",
         [&] { side = static_cast<FrameStandIn *>(page->addComponent(std::make_unique<FrameStandIn>("frm-side"))); },
         {"New window", "current window", "#frm-top", "#frm-side"}, "#frm-side"},
        {"a frame renamed", [&] { top->publishedName = "frm-head"; },
         {"New window", "current window", "#frm-head", "#frm-side"}, "#frm-side"},
        {"the link's frame removed", [&] { page->takeComponent(side); },
         {"New window", "current window", "#frm-head"}, "New window"},
        {"no frame left", [&] { page->takeComponent(top); }, {"New window", "current window"}, "New window"},
    };
    for (const Step &step : steps) {
        step.change();
        // The link is the same in each step. The targets must be rebuilt even though the value has
        // not changed, or the added, renamed and removed frames would be missed.
        editor.setValue(link);
        // Both windows come first, then the frames in the order they were added, each with a "#"
        // before its published name.
        QVERIFY2(itemTexts(editor.targetBox()) == step.targets,
                 qPrintable(QLatin1String(step.name) + ": " + itemTexts(editor.targetBox()).join(", ")));
        QVERIFY2(editor.targetBox()->currentText() == step.shown, step.name);
    }
    TmsrlLinkServices::setFrameNamer(nullptr);
}

void TestLinkEditor::xmlPairRoundTrip()
{
    LinkSite site(false);
    TmsrlLinkWidget editor(&site.window, 111);
    // An empty text leaves the value untouched, so the type is still "no link" on the next line.
    editor.setXmlValue(QString()); // ignored
    QCOMPARE(editor.value().type(), int(HyperLink::NoLink));
    HyperLink link;
    link.setType(HyperLink::PageLink);
    link.setUrl("p.wpml");
    link.setAnchor("top");
    link.setOpening(1);
    editor.setXmlValue(HyperLink(link).toXml(QStringLiteral("dump"), true));
    QCOMPARE(editor.value().url(), QString("p.wpml"));
    QSignalSpy xml(&editor, &TmsrlLinkWidget::valueXmlChanged);
    // The index named top is that of the "bottom" entry: the link comes in with "top", so this is
    // a real change.
    const int top = editor.anchorBox()->findData("bottom");
    editor.anchorBox()->setCurrentIndex(top);
    emit editor.anchorBox()->activated(top);
    const HyperLink back = lastLink(xml);
    // Changing the anchor must carry over the rest of the link that was read from the XML, here
    // its address and its opening.
    QCOMPARE(back.url(), QString("p.wpml"));
    QCOMPARE(back.anchor(), QString("bottom"));
    QCOMPARE(back.opening(), 1);
}

void TestLinkEditor::dialogAnswers()
{
    LinkSite site(false);
    HyperLink start;
    start.setExternalUrl("https://start.example/");
    {
        TmsrlLinkDialog dialog(&site.window, start, 111);
        QCOMPARE(dialog.windowTitle(), QString("Edit hyperlink"));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(dialog.linkWidget()->webEdit()->text(), QString("https://start.example/"));
        dialog.linkWidget()->webEdit()->selectAll();
        QTest::keyClicks(dialog.linkWidget()->webEdit(), "https://typed.example/");
        // The dialog's link follows the typing while it is still open, before any button is
        // pressed. The result code, not the link, tells whether the user accepted.
        QCOMPARE(dialog.link.url(), QString("https://typed.example/"));
        dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    {
        // A double-click on a page chooses it and accepts.
        TmsrlLinkDialog dialog(&site.window, HyperLink(), 111);
        // Needed for the pages tree, which stays empty while it is not shown.
        dialog.show();
        chooseKind(dialog.linkWidget(), HyperLink::PageLink);
        clickKey(dialog.linkWidget()->pagesTree(), "index.wpml");
        // The signal carries no key, so the page has to be made current first. The dialog then
        // accepts with the link that the click chose.
        emit treeOf(dialog.linkWidget()->pagesTree())->sig_keyDoubleClic();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.link.url(), QString("index.wpml"));
    }
}

void TestLinkEditor::dialogRunsThroughTheSeam()
{
    LinkSite site(false);
    ScriptedAnswerer answers;
    // The script stands in for the user while ModalSeam::exec runs, and it must be pushed before
    // that call.
    answers.push([](const ModalQuestion &question) {
        ModalAnswer answer;
        auto *linkDialog = qobject_cast<TmsrlLinkDialog *>(question.dialog);
        // For another id or another kind of dialog nothing is typed and the default answer goes
        // back, so the address check at the end would fail.
        if (question.id != QLatin1String("TmsrlLinkDialog") || !linkDialog)
            return answer;
        QTest::keyClicks(linkDialog->linkWidget()->webEdit(), "/more");
        answer.code = QDialog::Accepted;
        return answer;
    });
    HyperLink start;
    start.setExternalUrl("https://start.example");
    TmsrlLinkDialog dialog(&site.window, start, 111);
    // The id passed here is the one the script compares with, so both must change together.
    QCOMPARE(ModalSeam::exec(&dialog, QStringLiteral("TmsrlLinkDialog")), int(QDialog::Accepted));
    QCOMPARE(dialog.link.url(), QString("https://start.example/more"));
}

// Pictures of the dialog, on request.
void TestLinkEditor::screens()
{
    const QString folder = qEnvironmentVariable("PAVOLINE_SCREENS");
    // An unset variable reads as empty, so a normal run skips this slot.
    if (folder.isEmpty())
        QSKIP("pictures on request: set PAVOLINE_SCREENS to a folder");
    // Multilingual, so that the language box appears in the pictures.
    LinkSite site(true);
    HyperLink page;
    page.setType(HyperLink::PageLink);
    page.setUrl("p.wpml");
    page.setAnchor("top");
    page.setOpening(1);
    HyperLink web;
    web.setExternalUrl("https://www.example.com/");
    int n = 0;
    for (const HyperLink &link : { page, web }) {
        TmsrlLinkDialog dialog(&site.window, link, 111);
        dialog.show();
        // Gives the window time to be laid out and painted before it is grabbed.
        QTest::qWait(150);
        // The counter goes up before use: the page link is saved as link_dialog_1.png and the web
        // link as link_dialog_2.png. The folder must already exist, because save does not create
        // it.
        QVERIFY(dialog.grab().save(QStringLiteral("%1/link_dialog_%2.png").arg(folder).arg(++n)));
    }
}

// Supplies the main function with an application object for the widgets. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestLinkEditor)
#include "test_link_editor.moc"
