// The formatting toolbar on a real editor: sizes, links over mixed colours,
// colours at link edges, removing a link, focus going back to the editor.
#include "components/text/RichTextWidget.h"
#include "components/text/TextCompDocument.h"
#include "components/text/WindowsTextEdit.h"
#include "model/link/HyperLink.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QTextCursor>
#include <QtTest>

namespace {

// Sets the editor's own cursor, with the anchor at from and the caret at to. Equal positions give
// a bare caret, which the tests use to stand inside a link or to make the toolbar look at the text
// again.
void select(QTextEdit &edit, int from, int to)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

// A cursor reports the format of the character before it, so position 1 is the first character: in
// "xxlinkyy" the link is read at 3 to 6. The cursor is a separate one, and the editor's selection
// stays where it is.
QTextCharFormat formatAt(QTextEdit &edit, int position)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(position);
    return cursor.charFormat();
}

} // namespace

// Each test builds an editor with a toolbar attached, acts through the toolbar or its actions, and
// reads the result from the document's character formats. The toolbar class keeps its default
// font, size, last colour and link chooser in static members, so one test could change the outcome
// of the next. Qt Test calls init() before every test function and data row, which puts those
// shared values back.
class TestRichText : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        RichTextWidget::resetSharedValues();
        // A chooser set by an earlier test would otherwise answer in this one.
        RichTextWidget::setLinkChooser({});
    }
    void sizeList();
    void sizeChoice();
    void newTextTypesInLastChoices();
    void createLinkOverMixedColours();
    void modifyLinkCoversWholeLink();
    void rejectedDialogChangesNothing();
    void removeLinkClearsWholeLink();
    void colourStopsExactlyAtLinks();
    void focusReturnsToEditor();
    void fontShownIsTheStoredOne_data();
    void fontShownIsTheStoredOne();
};

void TestRichText::sizeList()
{
    WindowsTextEdit edit;
    RichTextWidget toolbar(nullptr, &edit);
    QComboBox *sizes = toolbar.sizeCombo();
    QStringList texts;
    for (int i = 0; i < sizes->count(); ++i)
        texts << sizes->itemText(i);
    // The labels are pixels at 96 to the inch, rounded from points: 6 points give 8, 7 give 9
    // (9.33) and 8 give 11 (10.67), which is why 10, 14 and 18 do not appear.
    QCOMPARE(texts, QStringList({"8", "9", "11", "12", "13", "15", "16", "17", "19", "20", "21", "23", "24", "25",
                                 "27", "28", "29", "31", "32", "33", "35", "36", "37", "48", "64", "80", "96",
                                 "112", "128"}));
    // The item data holds the exact points, since the rounded label cannot be turned back: 13
    // pixels would be 9.75 points, not 10.
    QCOMPARE(sizes->itemData(sizes->findText(QStringLiteral("13"))).toDouble(), 10.0);
    QCOMPARE(sizes->itemData(sizes->findText(QStringLiteral("37"))).toDouble(), 28.0);
}

void TestRichText::sizeChoice()
{
    WindowsTextEdit edit;
    edit.setPlainText(QStringLiteral("abc"));
    RichTextWidget toolbar(nullptr, &edit);
    select(edit, 0, 3);
    QComboBox *sizes = toolbar.sizeCombo();
    sizes->setCurrentIndex(sizes->findText(QStringLiteral("48")));
    // Changing the index from code does not emit textActivated, which Qt keeps for a choice by the
    // user, so it is emitted by hand.
    emit sizes->textActivated(QStringLiteral("48"));
    // 48 pixels are 36 points (48 * 72 / 96), and the choice also becomes the default for later
    // text.
    QCOMPARE(formatAt(edit, 2).fontPointSize(), 36.0);
    QCOMPARE(RichTextWidget::defaultPointSize, 36.0);

    // A size that is not in the list leaves the box as it was.
    QTextCharFormat odd;
    // 10.5 points would be 14 pixels, a label the list does not have.
    odd.setFontPointSize(10.5);
    select(edit, 0, 3);
    edit.mergeCurrentCharFormat(odd);
    const int shown = sizes->currentIndex();
    // Moving the caret into the resized text gives the toolbar a new format to show.
    select(edit, 1, 1);
    QCOMPARE(sizes->currentIndex(), shown);
}

void TestRichText::newTextTypesInLastChoices()
{
    {
        WindowsTextEdit edit;
        RichTextWidget toolbar(nullptr, &edit);
        // Nothing was chosen here, so the typed letter shows the values that init() put back.
        edit.insertPlainText(QStringLiteral("x"));
        const QTextCharFormat typed = formatAt(edit, 1);
        QCOMPARE(typed.fontFamilies().toStringList().value(0), QStringLiteral("Verdana"));
        QCOMPARE(typed.fontPointSize(), 8.0);
        QCOMPARE(typed.foreground().color(), QColor(Qt::black));
    }
    // The shared values are changed before the second toolbar is made, so that it starts from
    // them.
    RichTextWidget::defaultFamily = QStringLiteral("DejaVu Serif");
    RichTextWidget::defaultPointSize = 14;
    RichTextWidget::lastColor = QColor(0, 128, 0);
    WindowsTextEdit edit;
    RichTextWidget toolbar(nullptr, &edit);
    edit.insertPlainText(QStringLiteral("y"));
    const QTextCharFormat typed = formatAt(edit, 1);
    QCOMPARE(typed.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    QCOMPARE(typed.fontPointSize(), 14.0);
    QCOMPARE(typed.foreground().color(), QColor(0, 128, 0));
}

void TestRichText::createLinkOverMixedColours()
{
    WindowsTextEdit edit;
    // Three runs of two letters, each in its own colour, make six characters at positions 1 to 6.
    TextCompDocument::setMarkup(edit.document(), QStringLiteral("<tmsrl_text_02><c=#ff0000>ab<c=#00ff00>cd<c=#0000ff>ef"));
    RichTextWidget toolbar(nullptr, &edit);
    toolbar.linkStyle().normalLinkColor.setColor(QColor(0x11, 0x22, 0x33));
    toolbar.linkStyle().normalLinkUnderlined = true;
    // Takes the place of the link dialog: it edits the link in place and returns true to accept.
    // Any other mask or starting type is refused, which leaves the text without a link and fails
    // the check on href below.
    RichTextWidget::setLinkChooser([](QWidget *, HyperLink &link, int mask, const QString &) {
        if (mask != 127 || link.type() != HyperLink::PageLink)
            return false;
        link.setExternalUrl(QStringLiteral("http://example.org/"));
        return true;
    });
    select(edit, 0, 6);
    QVERIFY(toolbar.createLinkAction()->isEnabled());
    toolbar.createLinkAction()->trigger();
    const QString href = formatAt(edit, 1).anchorHref();
    QVERIFY(!href.isEmpty());
    // The same href on all six letters shows that the link runs unbroken over the three colours,
    // which give way to the link style.
    for (int p = 1; p <= 6; ++p) {
        const QTextCharFormat format = formatAt(edit, p);
        QCOMPARE(format.anchorHref(), href);
        QCOMPARE(format.foreground().color(), QColor(0x11, 0x22, 0x33));
        QCOMPARE(format.underlineStyle(), QTextCharFormat::SingleUnderline);
    }
    HyperLink read;
    // The href holds the link in its stored form, so it is read back through HyperLink before the
    // address is compared.
    read.fromLinkString(href);
    QCOMPARE(read.url(), QStringLiteral("http://example.org/"));
    // The selection is kept.
    QCOMPARE(edit.textCursor().selectionStart(), 0);
    QCOMPARE(edit.textCursor().selectionEnd(), 6);
}

void TestRichText::modifyLinkCoversWholeLink()
{
    WindowsTextEdit edit;
    TextCompDocument::setMarkup(edit.document(), QStringLiteral("<tmsrl_text_02>xx<lnk=http://a.org/|>link<lnk=>yy"));
    RichTextWidget toolbar(nullptr, &edit);
    // Accepts only if it is handed the link already in the text, which proves that the action read
    // it from under the caret.
    RichTextWidget::setLinkChooser([](QWidget *, HyperLink &link, int, const QString &) {
        if (link.url() != QStringLiteral("http://a.org/"))
            return false;
        link.setExternalUrl(QStringLiteral("http://b.org/"));
        return true;
    });
    // A bare caret between "li" and "nk": with no selection, the action has to find both ends of
    // the link itself.
    select(edit, 4, 4);
    QVERIFY(toolbar.modifyLinkAction()->isEnabled());
    toolbar.modifyLinkAction()->trigger();
    for (int p = 3; p <= 6; ++p) {
        HyperLink link;
        link.fromLinkString(formatAt(edit, p).anchorHref());
        QCOMPARE(link.url(), QStringLiteral("http://b.org/"));
    }
    // Positions 2 and 7 are the last x and the first y, the neighbours the link must not spread
    // to.
    QVERIFY(formatAt(edit, 2).anchorHref().isEmpty());
    QVERIFY(formatAt(edit, 7).anchorHref().isEmpty());
}

void TestRichText::rejectedDialogChangesNothing()
{
    WindowsTextEdit edit;
    edit.setPlainText(QStringLiteral("abc"));
    RichTextWidget toolbar(nullptr, &edit);
    RichTextWidget::setLinkChooser([](QWidget *, HyperLink &, int, const QString &) { return false; });
    select(edit, 0, 3);
    // The HTML holds formats as well as text, so a change of either would show in the comparison.
    const QString before = edit.toHtml();
    toolbar.createLinkAction()->trigger();
    QCOMPARE(edit.toHtml(), before);
}

void TestRichText::removeLinkClearsWholeLink()
{
    WindowsTextEdit edit;
    TextCompDocument::setMarkup(edit.document(), QStringLiteral("<tmsrl_text_02>xx<lnk=http://a.org/|>link<lnk=>yy"));
    edit.document()->setDefaultStyleSheet(QString());
    RichTextWidget toolbar(nullptr, &edit);
    // The colour is noted before the link goes, because removal is expected to take the address
    // and leave the colour.
    const QColor linkColour = formatAt(edit, 4).foreground().color();
    select(edit, 4, 4);
    QVERIFY(toolbar.removeLinkAction()->isEnabled());
    toolbar.removeLinkAction()->trigger();
    for (int p = 3; p <= 6; ++p) {
        QVERIFY(formatAt(edit, p).anchorHref().isEmpty());
        QCOMPARE(formatAt(edit, p).foreground().color(), linkColour);
    }
    // The caret has not been moved, but there is no longer a link under it to modify.
    QVERIFY(!toolbar.modifyLinkAction()->isEnabled());
}

void TestRichText::colourStopsExactlyAtLinks()
{
    WindowsTextEdit edit;
    TextCompDocument::setMarkup(edit.document(),
                                QStringLiteral("<tmsrl_text_02><c=#000000>ab<lnk=http://a.org/|>LINK<c=#000000>cd"));
    RichTextWidget toolbar(nullptr, &edit);
    const QColor linkColour = formatAt(edit, 3).foreground().color();
    // Selects all of "abLINKcd", so the colour is applied across both edges of the link at once.
    select(edit, 0, 8);
    toolbar.setTextColor(QColor(200, 0, 0));
    // Characters are positions 1..8 (the format of the character before).
    QCOMPARE(formatAt(edit, 1).foreground().color(), QColor(200, 0, 0));
    QCOMPARE(formatAt(edit, 2).foreground().color(), QColor(200, 0, 0));
    for (int p = 3; p <= 6; ++p)
        QCOMPARE(formatAt(edit, p).foreground().color(), linkColour);
    QCOMPARE(formatAt(edit, 7).foreground().color(), QColor(200, 0, 0));
    QCOMPARE(formatAt(edit, 8).foreground().color(), QColor(200, 0, 0));
    // The chosen colour is also remembered for later text, and the selection still reaches the
    // end.
    QCOMPARE(RichTextWidget::lastColor, QColor(200, 0, 0));
    QCOMPARE(edit.textCursor().selectionEnd(), 8);
}

void TestRichText::focusReturnsToEditor()
{
    QWidget window;
    // The window owns the editor and the toolbar and deletes them when it goes out of scope.
    auto *edit = new WindowsTextEdit(&window);
    edit->setPlainText(QStringLiteral("abc"));
    auto *toolbar = new RichTextWidget(&window, edit);
    toolbar->move(0, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<QAction *> actions = {toolbar->boldAction(), toolbar->italicAction(), toolbar->underlineAction(),
                                      toolbar->alignCenterAction()};
    for (QAction *action : actions) {
        // Focus is taken away before each action, so an editor that merely kept it from the round
        // before cannot pass.
        toolbar->sizeCombo()->setFocus();
        action->trigger();
        // Polled, because focus may come back only once pending events have been handled.
        QTRY_VERIFY(edit->hasFocus());
    }
}


void TestRichText::fontShownIsTheStoredOne_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("installed") << "DejaVu Serif";
    QTest::newRow("not on this machine") << "Verdana";
}

// The tests' fonts have no Verdana: the box shows the font the text holds
// (and publishes), not the font drawn in its place.
void TestRichText::fontShownIsTheStoredOne()
{
    QFETCH(QString, family);
    WindowsTextEdit edit;
    edit.setPlainText(QStringLiteral("abc"));
    RichTextWidget toolbar(nullptr, &edit);
    QTextCharFormat format;
    format.setFontFamilies({ family });
    select(edit, 0, 3);
    edit.mergeCurrentCharFormat(format);
    // The caret goes to 0 and then to 1 so that its position really changes and the toolbar reads
    // the stored format again.
    select(edit, 0, 0);
    select(edit, 1, 1);
    QCOMPARE(toolbar.fontCombo()->currentText(), family);
    QCOMPARE(formatAt(edit, 2).fontFamilies().toStringList().value(0), family);
}

QTEST_MAIN(TestRichText)
#include "test_richtext.moc"
