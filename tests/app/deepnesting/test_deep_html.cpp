// HTML the program did not write itself in this run reaches Qt's HTML reader,
// whose time grows with the square of the nesting depth, only after the shared
// nesting check. For each kind of place: a text nested up to the bound is read
// and its words reach the user; one nested beyond it (just beyond, and
// 200,000 levels deep) is refused at once with a message that says so, and
// what the user had stored is kept as it stands. (The update checker's list
// of changes: test_update, through its server.)
#include "components/htmlcode/TmsrlDataHtml.h"
#include "components/market/MarketPlaceDesign.h"
#include "components/market/TmsrlModuleMarketPlace.h"
#include "components/text/TextMarkupTag.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/WindowsTextEdit.h"
#include "core/web/HtmlNesting.h"
#include "dialogs/site/WebSitePropertiesDlg.h"
#include "model/component/ComponentsMimeType.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "traductor/window/QtSpellCheckingTextEdit.h"
#include "wysiwyg/clipboard/WysiwygClipboard.h"
#include "wysiwyg/clipboard/WysiwygClipboardRecord.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include "FileFixture.h"
#include "ScriptedAnswerer.h"
#include "model/color/ColorPalette.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

namespace {

const QString word = QStringLiteral("Nightingale");
const QString refusal = QStringLiteral("nested deeper than 1000 levels");

// The word inside depth nested elements.
QString nested(int depth)
{
    return QStringLiteral("<div>").repeated(depth) + word + QStringLiteral("</div>").repeated(depth);
}

// A document of the rich-text editor of earlier versions whose deepest
// element lies depth levels down ("html" and "body" count).
QString richTextDocument(int depth)
{
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                          "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                          "<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body>")
           + nested(depth - 2) + QStringLiteral("</body></html>");
}

// The first "OBJECT" element of the class in a page file, as the file holds it.
QByteArray componentElement(const QByteArray &page, const QByteArray &className)
{
    const qsizetype start = page.indexOf("<OBJECT type=\"" + className + "\"");
    const qsizetype end = page.lastIndexOf("</OBJECT>");
    return start < 0 || end < start ? QByteArray() : page.mid(start, end + 9 - start);
}

} // namespace

class TestDeepHtml : public QObject
{
    Q_OBJECT

private slots:
    void nestingBeyondTheBoundIsRefused_data();
    void nestingBeyondTheBoundIsRefused();

private:
    using Place = void (TestDeepHtml::*)(int, bool);
    static const QMap<QString, Place> &places();

    void storedText(int depth, bool refused);
    void pastedComponent(int depth, bool refused);
    void htmlCode(int depth, bool refused);
    void pastedIntoTextEditor(int depth, bool refused);
    void pastedIntoTranslationEditor(int depth, bool refused);
    void siteHeadCode(int depth, bool refused);
    void inspectorRichTextField(int depth, bool refused);
    void shopDescription(int depth, bool refused);
    void pasteInto(QTextEdit *edit, int depth, bool refused);
};

const QMap<QString, TestDeepHtml::Place> &TestDeepHtml::places()
{
    static const QMap<QString, Place> table{
        {"stored text", &TestDeepHtml::storedText},
        {"pasted component", &TestDeepHtml::pastedComponent},
        {"HTML code", &TestDeepHtml::htmlCode},
        {"pasted into a text", &TestDeepHtml::pastedIntoTextEditor},
        {"pasted into a translation", &TestDeepHtml::pastedIntoTranslationEditor},
        {"site head code", &TestDeepHtml::siteHeadCode},
        {"inspector rich-text field", &TestDeepHtml::inspectorRichTextField},
        {"shop description", &TestDeepHtml::shopDescription},
    };
    return table;
}

void TestDeepHtml::nestingBeyondTheBoundIsRefused_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("depth");
    for (const QString &place : places().keys()) {
        for (const int depth : {HtmlNesting::maximumDepth, HtmlNesting::maximumDepth + 1, 200000})
            QTest::addRow("%s, %d levels", qPrintable(place), depth) << place << depth;
    }
}

void TestDeepHtml::nestingBeyondTheBoundIsRefused()
{
    QFETCH(QString, place);
    QFETCH(int, depth);
    (this->*places().value(place))(depth, depth > HtmlNesting::maximumDepth);
}

// A text component of a page file holding HTML (as earlier versions stored
// it) is converted into markup when it can be; otherwise the page keeps the
// component as it stands and writes it back unchanged.
void TestDeepHtml::storedText(int depth, bool refused)
{
    QTemporaryDir dir;
    const QString site = dir.path() + "/site/";
    const QString pageId = QStringLiteral("p.wpml");
    {
        WebProject maker;
        QVERIFY(maker.open(site, true));
        WebPageData *page = maker.addPage(std::make_unique<WebPageData>(&maker, pageId));
        auto text = std::make_unique<TmsrlDataText>();
        text->languageData("fr", true)->setText(QStringLiteral("words"));
        page->addComponent(std::move(text));
        QVERIFY(page->save());
        QVERIFY(maker.save());
        QVERIFY(maker.closeProject(1));
    }
    // The text as an earlier version stored it: HTML in place of the markup.
    const QString pagePath = site + "web_pages/" + pageId;
    QString file = QString::fromUtf8(FileFixture::readFile(pagePath));
    QCOMPARE(file.count(QRegularExpression("<text val=\"[^\"]*\"")), 1);
    file.replace(QRegularExpression("<text val=\"[^\"]*\""), "<text val=\"" + nested(depth).toHtmlEscaped() + "\"");
    FileFixture::writeFile(pagePath, file.toUtf8());
    const QByteArray stored = componentElement(FileFixture::readFile(pagePath), "TmsrlDataText");
    QVERIFY(stored.contains("&lt;div&gt;" + word.toUtf8()));

    ScriptedAnswerer answers;
    if (refused)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("page p.wpml keeps a component of class TmsrlDataText as it stands: "
                                                "the text of language \"fr\" nests its elements deeper than 1000 levels"));
    WebProject project;
    QVERIFY(project.open(site, true));
    WebPageData *page = project.page(pageId, true);
    QVERIFY(page);
    QCOMPARE(page->componentCount(), 1);
    QCOMPARE(page->componentAt(0)->isPlaceholder(), refused);
    if (!refused) {
        auto *text = dynamic_cast<TmsrlDataText *>(page->componentAt(0));
        QVERIFY(text);
        const TmsrlLanguageDataText *french = text->existingLanguageData("fr");
        QVERIFY(french);
        QVERIFY(french->text().startsWith(currentTextMarkupTag()));
        QCOMPARE(french->plainText().trimmed(), word);
    }
    page->setModified();
    QVERIFY(page->save());
    QVERIFY(project.closeProject(1));
    const QByteArray saved = FileFixture::readFile(pagePath);
    if (refused)
        QCOMPARE(componentElement(saved, "TmsrlDataText"), stored);
    else
        QVERIFY(!saved.contains("&lt;div&gt;"));
}

// Components pasted from the clipboard (another instance may have put them
// there): a text that cannot be converted leaves its component out.
void TestDeepHtml::pastedComponent(int depth, bool refused)
{
    QByteArray payload;
    {
        WysiwygClipboardRecord record;
        auto *text = new TmsrlDataText;
        text->languageData("fr", true)->setText(nested(depth));
        record.components().append(text);
        payload = record.toXml(QStringLiteral("dump"), true).toUtf8();
    }
    QMimeData data;
    data.setData(componentsMimeType(), payload);
    if (refused)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Clipboard: a component of class TmsrlDataText cannot be "
                                                              "used: .*nests its elements deeper than 1000 levels"));
    const auto pasted = WysiwygClipboard::componentsFromMimeData(&data, QString(), QString(), QString(), nullptr);
    QCOMPARE(pasted.size(), refused ? size_t(0) : size_t(1));
    if (!refused) {
        const auto *text = dynamic_cast<const TmsrlDataText *>(pasted.front().get());
        QVERIFY(text && text->existingLanguageData("fr"));
        QCOMPARE(text->existingLanguageData("fr")->plainText().trimmed(), word);
    }
}

// HTML code kept from the rich-text editor of earlier versions: the code
// written into the page is its text, or nothing (with a warning for the
// build log) when it nests beyond the bound; the stored code stays.
void TestDeepHtml::htmlCode(int depth, bool refused)
{
    TmsrlDataHtml html;
    html.record().setActive(true);
    const QString code = richTextDocument(depth);
    html.record().setCode(code);
    if (refused)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("the HTML code nests its elements deeper than 1000 levels \\(line 2\\); "
                                                "it is left out of the page"));
    const QString written = html.codeHtml(nullptr);
    QCOMPARE(written.contains(word), !refused);
    QVERIFY(!written.contains("<div>"));
    QCOMPARE(html.record().code(), code);
}

void TestDeepHtml::pasteInto(QTextEdit *edit, int depth, bool refused)
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("pavoline/html"), nested(depth).toUtf8());
    data->setText(QStringLiteral("plain words"));
    QApplication::clipboard()->setMimeData(data);
    ScriptedAnswerer answers;
    edit->paste();
    QCOMPARE(edit->toPlainText().trimmed(), refused ? QString() : word);
    QCOMPARE(answers.asked().size(), refused ? 1 : 0);
    if (refused)
        QVERIFY2(answers.asked().first().text.contains(refusal), qPrintable(answers.asked().first().text));
    QApplication::clipboard()->clear();
}

void TestDeepHtml::pastedIntoTextEditor(int depth, bool refused)
{
    WindowsTextEdit edit;
    pasteInto(&edit, depth, refused);
}

void TestDeepHtml::pastedIntoTranslationEditor(int depth, bool refused)
{
    QtSpellCheckingTextEdit edit;
    pasteInto(&edit, depth, refused);
}

// The site's head code saved by the rich-text editor of earlier versions is
// edited as its text; nested beyond the bound it is shown as it is stored,
// and closing the dialog keeps it.
void TestDeepHtml::siteHeadCode(int depth, bool refused)
{
    QTemporaryDir dir;
    WebProject project;
    project.context().setFolder(dir.path() + "/");
    project.languages().setLanguageCodes({"fr"});
    project.addPage(std::make_unique<WebPageData>(&project, "index.wpml"))->save();
    project.context().setHomePage("index.wpml");
    ProjectGeneralSettings settings;
    const QString code = richTextDocument(depth);
    settings.setGlobalHeadCode(code);
    ScriptedAnswerer answers;
    {
        WebSitePropertiesDlg dialog(nullptr, QString(), settings, project.languages(), QString());
        const auto *edit = dialog.findChild<QPlainTextEdit *>("edit_head_code");
        QVERIFY(edit);
        QCOMPARE(edit->toPlainText().trimmed(), refused ? code : word);
        QCOMPARE(answers.asked().size(), refused ? 1 : 0);
        if (refused) {
            QVERIFY2(answers.asked().first().text.contains("head code"), qPrintable(answers.asked().first().text));
            QVERIFY(answers.asked().first().text.contains("deeper than 1000 levels"));
            dialog.accept();
            QCOMPARE(dialog.generalSettings().globalHeadCode(), code);
        }
    }
}

// A stored rich text bound to an inspector's edit: shown as its text, or as
// it is stored when nested beyond the bound; the field is not changed.
void TestDeepHtml::inspectorRichTextField(int depth, bool refused)
{
    WysiwygPropertiesManager manager;
    QTextEdit edit;
    QString field = richTextDocument(depth);
    const QString stored = field;
    manager.bindRichTextEdit(&edit, &field);
    QCOMPARE(edit.toPlainText().trimmed(), refused ? stored : word);
    QCOMPARE(field, stored);
}

// The shop's product titles reach a document escaped: however deep the tags
// a title holds, the shop shows them as its words.
void TestDeepHtml::shopDescription(int depth, bool)
{
    const QString title = nested(depth);
    QTextDocument document;
    document.setHtml(TmsrlModuleMarketPlace::descriptionFragment(MarketPlaceDesign(), title, QString(), ColorPalette()));
    QCOMPARE(document.toPlainText(), title);
}

QTEST_MAIN(TestDeepHtml)
#include "test_deep_html.moc"
