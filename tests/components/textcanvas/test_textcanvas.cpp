// The text item on a real canvas: editing in place, one undo step per edit,
// the editor's clipboard, the minimum size and the blog label.
#include "components/text/RichTextWidget.h"
#include "components/text/TextCompDocument.h"
#include "components/text/TextRelayout.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlModuleText.h"
#include "components/text/WindowsTextEdit.h"
#include "core/general/LongWorkPool.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"

#include "CanvasFixture.h"

#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QSemaphore>
#include <QThreadPool>
#include <QTextCursor>
#include <QUndoStack>
#include <QtTest>

namespace {

TmsrlModuleText *textModule(WysiwygComponent *item)
{
    return qobject_cast<TmsrlModuleText *>(item->module());
}

WysiwygComponent *addText(CanvasFixture &canvas, const QString &markup, int w = 200, int h = 100)
{
    WysiwygComponent *item = canvas.addBox(50, 40, w, h, QStringLiteral("TmsrlDataText"));
    if (!markup.isEmpty()) {
        auto *data = dynamic_cast<TmsrlDataText *>(item->componentData());
        const QString code = textModule(item)->getCurrentLangCode();
        data->languageData(code, true)->setText(markup);
        item->module()->onDataChanged(QString());
    }
    return item;
}

QImage pictureOf(WysiwygComponent *item)
{
    const QSize size = item->componentData()->geometry().size;
    QImage image(size + QSize(40, 40), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    item->module()->paint(&painter);
    return image;
}

QString plainTextOf(const QString &markup)
{
    QTextDocument document;
    TextCompDocument::setMarkup(&document, markup);
    return document.toPlainText();
}

// What storing a text after a resize writes, done the long way: the markup
// of the document reloaded from the markup of the document holding the text,
// in a document set up as the item's (style sheet, wrapping, width).
QString storedTheLongWay(const QTextDocument *shown, const QString &markup)
{
    QTextDocument document;
    document.setDefaultStyleSheet(shown->defaultStyleSheet());
    document.setDefaultTextOption(shown->defaultTextOption());
    document.setDefaultFont(shown->defaultFont());
    document.setPageSize(shown->pageSize());
    TextCompDocument::setMarkup(&document, markup);
    const QString once = TextCompDocument::toMarkup(&document);
    TextCompDocument::setMarkup(&document, once);
    return TextCompDocument::toMarkup(&document);
}

// A document set up as shown is now (style sheet, wrapping, font, width),
// holding nothing: the set-up a later long way lays out in.
std::unique_ptr<QTextDocument> setUpAs(const QTextDocument *shown)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultStyleSheet(shown->defaultStyleSheet());
    document->setDefaultTextOption(shown->defaultTextOption());
    document->setDefaultFont(shown->defaultFont());
    document->setPageSize(shown->pageSize());
    return document;
}

// Keeps every worker of the pool that lays texts out busy until it goes, so
// that what a step hands to a worker is still waiting when the next step
// comes.
class BusyWorkers
{
public:
    BusyWorkers()
    {
        QThreadPool *pool = longWorkPool();
        m_count = pool->maxThreadCount();
        for (int n = 0; n < m_count; ++n) {
            pool->start([this] {
                m_started.release();
                m_release.acquire();
            });
        }
        m_started.acquire(m_count);
    }
    ~BusyWorkers()
    {
        m_release.release(m_count);
        longWorkPool()->waitForDone();
    }

private:
    int m_count = 0;
    QSemaphore m_started;
    QSemaphore m_release;
};

QPointF centreOf(WysiwygComponent *item)
{
    return item->sceneBoundingRect().center();
}

} // namespace

class TestTextCanvas : public QObject
{
    Q_OBJECT
private slots:
    void init() { RichTextWidget::resetSharedValues(); }
    void doubleClickEditsInPlace();
    void editorMadeForTheTextEditedOnly();
    void leavingWithoutChangePushesNothing();
    void leavingWithChangePushesOneStep();
    void editAfterAMoveKeepsPlaceAndKey();
    void moveKeepsTheLaidOutText();
    void programClipboardKeepsFormatting();
    void otherHtmlPastesPlain();
    void minimumSizeFollowsBorder_data();
    void minimumSizeFollowsBorder();
    void emptyTextHint();
    void shiftCtrlAMovesToStart();
    void typingOverTheWholeTextKeepsItsHeading();
    void unchangedResizePushesNothing();
    void blogLabelUnderTheText_data();
    void blogLabelUnderTheText();
    void longTextShowsItsBeginning_data();
    void longTextShowsItsBeginning();
    void resizeStoresTheTextReloadedFromItsMarkup_data();
    void resizeStoresTheTextReloadedFromItsMarkup();
    void textMadeByAWorkerIsTheTextOfTheResize_data();
    void textMadeByAWorkerIsTheTextOfTheResize();
};

void TestTextCanvas::doubleClickEditsInPlace()
{
    CanvasFixture canvas;
    WysiwygComponent *item = addText(canvas, QStringLiteral("<tmsrl_text_02><s=12 >Hello"));
    TmsrlModuleText *module = textModule(item);
    QVERIFY(!module->editor());
    canvas.click(centreOf(item));
    QTest::mouseDClick(canvas.view()->viewport(), Qt::LeftButton, {}, canvas.view()->mapFromScene(centreOf(item)));
    QVERIFY(item->isInEditMode());
    QVERIFY(module->editor()->isVisible());
    QVERIFY(module->toolbar());
    QCOMPARE(module->editor()->geometry(), module->editorGeometry());
    QCOMPARE(module->editor()->geometry().size(), module->textRect().size());
    QCOMPARE(module->editor()->toPlainText(), QStringLiteral("Hello"));
    item->setEditMode(false);
    QVERIFY(!module->toolbar());
    QVERIFY(!module->editor()->isVisible());
}

// A page of texts holds no editor widget until the user edits one, and a
// text reads the same before, while and after it is edited: a word longer
// than the box breaks where the editor breaks it.
void TestTextCanvas::editorMadeForTheTextEditedOnly()
{
    CanvasFixture canvas;
    QList<WysiwygComponent *> texts;
    for (int i = 0; i < 5; ++i) {
        texts << addText(canvas, QStringLiteral("<tmsrl_text_02><s=12 >Text %1 with an unbreakable "
                                                "wordthatislongerthanthewholeboxisbroad and more").arg(i), 120, 90);
        texts.last()->setPos(20 + 130 * i, 30);
    }
    QApplication::processEvents();
    auto editors = [&canvas] { return canvas.view()->viewport()->findChildren<QTextEdit *>().size(); };
    QCOMPARE(editors(), 0);

    WysiwygComponent *item = texts.at(2);
    TmsrlModuleText *module = textModule(item);
    auto shown = [&canvas, item] {
        const QRectF area = item->sceneBoundingRect();
        QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        canvas.scene()->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
        return image;
    };
    const QImage before = shown();

    item->setEditMode(true);
    QCOMPARE(editors(), 1);
    QVERIFY(module->editor());
    QCOMPARE(module->editor()->document(), module->document());
    item->setEditMode(false);
    QCOMPARE(shown(), before);
    QCOMPARE(editors(), 1);

    // Editing again reuses the text's editor.
    QPointer<QTextEdit> first = module->editor();
    item->setEditMode(true);
    QCOMPARE(module->editor(), first.data());
    item->setEditMode(false);
    QCOMPARE(editors(), 1);
}

void TestTextCanvas::leavingWithoutChangePushesNothing()
{
    CanvasFixture canvas;
    WysiwygComponent *item = addText(canvas, QStringLiteral("<tmsrl_text_02><s=12 >Hello"));
    const int before = canvas.scene()->undoStack()->count();
    item->setEditMode(true);
    item->setEditMode(false);
    QCOMPARE(canvas.scene()->undoStack()->count(), before);
}

void TestTextCanvas::leavingWithChangePushesOneStep()
{
    CanvasFixture canvas;
    WysiwygComponent *item = addText(canvas, QStringLiteral("<tmsrl_text_02><s=12 >Hello"));
    TmsrlModuleText *module = textModule(item);
    QUndoStack *undo = canvas.scene()->undoStack();
    const int before = undo->count();
    item->setEditMode(true);
    QTextCursor cursor = module->editor()->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" world"));
    item->setEditMode(false);
    QCOMPARE(undo->count(), before + 1);
    auto *data = dynamic_cast<TmsrlDataText *>(item->componentData());
    const QString stored = data->languageData(module->getCurrentLangCode(), false)->text();
    QVERIFY2(stored.endsWith(QStringLiteral(">Hello world")), qPrintable(stored));
    // The stored markup is the markup of the document reloaded from it.
    QTextDocument reloaded;
    TextCompDocument::setMarkup(&reloaded, stored);
    QCOMPARE(TextCompDocument::toMarkup(&reloaded), stored);

    undo->undo();
    data = dynamic_cast<TmsrlDataText *>(item->componentData());
    QVERIFY(data->languageData(module->getCurrentLangCode(), false)->text().endsWith(QStringLiteral(">Hello")));
    QCOMPARE(module->document()->toPlainText(), QStringLiteral("Hello"));
}

// A text moved and resized on the canvas, then edited in place: the edit's
// step changes the text only; the component stays where it was put and
// keeps its key (the blog's default identifier).
void TestTextCanvas::editAfterAMoveKeepsPlaceAndKey()
{
    CanvasFixture canvas;
    WysiwygComponent *item = addText(canvas, QStringLiteral("<tmsrl_text_02><s=12 >Hello"));
    auto *data = dynamic_cast<TmsrlDataText *>(item->componentData());
    const QString key = data->unid();
    WysiwygGeometry geometry = item->geometry();
    geometry.pos = QPoint(300, 220);
    geometry.size = QSize(260, 90);
    canvas.scene()->pushResize(item, geometry, true);
    item->setEditMode(true);
    QTextCursor cursor = textModule(item)->editor()->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral(" world"));
    item->setEditMode(false);
    data = dynamic_cast<TmsrlDataText *>(item->componentData());
    QCOMPARE(data->geometry().pos, QPoint(300, 220));
    QCOMPARE(data->geometry().size, QSize(260, 90));
    QCOMPARE(data->unid(), key);
    QVERIFY(data->languageData(textModule(item)->getCurrentLangCode(), false)->text().endsWith(">Hello world"));
    // Undoing the edit brings the text back, not the place it had before.
    canvas.scene()->undoStack()->undo();
    data = dynamic_cast<TmsrlDataText *>(item->componentData());
    QCOMPARE(data->geometry().pos, QPoint(300, 220));
    QVERIFY(data->languageData(textModule(item)->getCurrentLangCode(), false)->text().endsWith(">Hello"));
}

// Dragging a text, undoing and redoing the move change its place only: the
// text is not read again into the document (a large text would make each
// drag as slow as opening it). A new size lays the text out again.
void TestTextCanvas::moveKeepsTheLaidOutText()
{
    CanvasFixture canvas;
    WysiwygComponent *item = addText(canvas, QStringLiteral("<tmsrl_text_02><s=12 >Hello moving world"));
    TmsrlModuleText *module = textModule(item);
    QTextDocument *document = module->document();
    int reloads = 0;
    QObject::connect(document, &QTextDocument::contentsChange, document, [&reloads] { ++reloads; });
    QUndoStack *undo = canvas.scene()->undoStack();
    const int before = undo->count();
    const QPoint start = item->componentData()->geometry().pos;

    canvas.drag(centreOf(item), centreOf(item) + QPointF(120, 70));
    QCOMPARE(undo->count(), before + 1);
    const QPoint moved = item->componentData()->geometry().pos;
    QVERIFY(moved != start);
    undo->undo();
    QCOMPARE(item->componentData()->geometry().pos, start);
    undo->redo();
    QCOMPARE(item->componentData()->geometry().pos, moved);
    QCOMPARE(reloads, 0);
    QCOMPARE(module->document(), document);
    QCOMPARE(document->toPlainText(), QStringLiteral("Hello moving world"));

    WysiwygGeometry wider = item->componentData()->geometry();
    wider.size += QSize(80, 0);
    canvas.scene()->pushResize(item, wider, true);
    QCOMPARE(module->document()->textWidth(), qreal(module->textRect().width()));
    QCOMPARE(module->document()->toPlainText(), QStringLiteral("Hello moving world"));
}

void TestTextCanvas::programClipboardKeepsFormatting()
{
    WindowsTextEdit source;
    TextCompDocument::setMarkup(source.document(), QStringLiteral("<tmsrl_text_02><s=12 b=1 c=#ff0000>Bold red"));
    source.selectAll();
    std::unique_ptr<QMimeData> copied(source.createMimeDataFromSelection());
    QVERIFY(copied->formats().contains(QStringLiteral("pavoline/html")));

    WindowsTextEdit target;
    target.insertFromMimeData(copied.get());
    QCOMPARE(target.toPlainText(), QStringLiteral("Bold red"));
    QTextCursor cursor(target.document());
    cursor.setPosition(2);
    QVERIFY(cursor.charFormat().fontWeight() > QFont::Normal);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(255, 0, 0));
}

void TestTextCanvas::otherHtmlPastesPlain()
{
    QMimeData browser;
    browser.setHtml(QStringLiteral("<b style=\"color:red\">From a browser</b>"));
    browser.setText(QStringLiteral("From a browser"));
    WindowsTextEdit target;
    target.insertFromMimeData(&browser);
    QCOMPARE(target.toPlainText(), QStringLiteral("From a browser"));
    QTextCursor cursor(target.document());
    cursor.setPosition(2);
    QVERIFY(cursor.charFormat().fontWeight() <= QFont::Normal);
    // The type is matched exactly.
    QMimeData other;
    other.setData(QStringLiteral("Pavoline/HTML"), QByteArray("<b>x</b>"));
    other.setText(QStringLiteral("plain"));
    target.clear();
    target.insertFromMimeData(&other);
    QCOMPARE(target.toPlainText(), QStringLiteral("plain"));
}

void TestTextCanvas::minimumSizeFollowsBorder_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("minimum");
    QTest::newRow("no border") << 0 << 10;
    QTest::newRow("border 1") << 1 << 12;
    QTest::newRow("border 7") << 7 << 24;
}

void TestTextCanvas::minimumSizeFollowsBorder()
{
    QFETCH(int, border);
    QFETCH(int, minimum);
    CanvasFixture canvas;
    WysiwygComponent *item = addText(canvas, QString());
    auto *data = dynamic_cast<TmsrlDataText *>(item->componentData());
    data->background().setBorderSize(border);
    item->module()->onDataChanged(QString());
    QCOMPARE(item->minimumSize(), QSize(minimum, minimum));
}

void TestTextCanvas::emptyTextHint()
{
    CanvasFixture canvas;
    WysiwygComponent *item = addText(canvas, QString());
    QCOMPARE(item->toolTip(), QStringLiteral("Double Click here to edit text"));
    WysiwygComponent *filled = addText(canvas, QStringLiteral("<tmsrl_text_02>x"));
    QVERIFY(filled->toolTip().isEmpty());
}

void TestTextCanvas::shiftCtrlAMovesToStart()
{
    CanvasFixture canvas;
    WysiwygComponent *item = addText(canvas, QStringLiteral("<tmsrl_text_02><s=12 >Hello"));
    TmsrlModuleText *module = textModule(item);
    item->setEditMode(true);
    module->handleShortcut(QKeySequence(QKeySequence::SelectAll));
    QVERIFY(module->editor()->textCursor().hasSelection());
    module->handleShortcut(QKeySequence(QStringLiteral("SHIFT+CTRL+A")));
    QVERIFY(!module->editor()->textCursor().hasSelection());
    QCOMPARE(module->editor()->textCursor().position(), 0);
    item->setEditMode(false);
}

// Ctrl+A then typing over a model's text (a bold heading over a line of
// body text) gives the typed text the heading's look, as a word processor
// does, in the editor and in what is stored.
void TestTextCanvas::typingOverTheWholeTextKeepsItsHeading()
{
    CanvasFixture canvas;
    WysiwygComponent *item =
        addText(canvas, QStringLiteral("<tmsrl_text_02><s=24 b=1>Clay &amp; Kiln&#10;<s=12 b=0>Hand-thrown pottery"),
                300, 100);
    TmsrlModuleText *module = textModule(item);
    item->setEditMode(true);
    QTextCursor cursor(module->editor()->document());
    cursor.setPosition(1);
    const QFont heading = cursor.charFormat().font();
    QVERIFY(heading.bold());
    module->handleShortcut(QKeySequence(QKeySequence::SelectAll));
    QTest::keyClicks(module->editor(), QStringLiteral("Bakery"));
    QCOMPARE(module->editor()->toPlainText(), QStringLiteral("Bakery"));
    cursor = QTextCursor(module->editor()->document());
    cursor.setPosition(3);
    QCOMPARE(cursor.charFormat().font(), heading);
    item->setEditMode(false);

    auto *data = dynamic_cast<TmsrlDataText *>(item->componentData());
    QTextDocument stored;
    TextCompDocument::setMarkup(&stored, data->languageData(module->getCurrentLangCode(), true)->text());
    QCOMPARE(stored.toPlainText(), QStringLiteral("Bakery"));
    cursor = QTextCursor(&stored);
    cursor.setPosition(3);
    QVERIFY(cursor.charFormat().font().bold());
    QCOMPARE(cursor.charFormat().font().pointSizeF(), heading.pointSizeF());
}

void TestTextCanvas::unchangedResizePushesNothing()
{
    CanvasFixture canvas;
    WysiwygComponent *item = addText(canvas, QStringLiteral("<tmsrl_text_02><s=12 >Hello"));
    QUndoStack *undo = canvas.scene()->undoStack();
    const int before = undo->count();
    item->module()->updateBackground();
    item->module()->updateBackground();
    QCOMPARE(undo->count(), before);
}

void TestTextCanvas::blogLabelUnderTheText_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("buttonWidth");
    QTest::newRow("narrow") << 100 << 100;
    QTest::newRow("wide") << 400 << 130;
}

void TestTextCanvas::blogLabelUnderTheText()
{
    QFETCH(int, width);
    QFETCH(int, buttonWidth);
    CanvasFixture canvas(800, 600);
    WysiwygComponent *item = addText(canvas, QStringLiteral("<tmsrl_text_02>x"), width, 60);
    auto *data = dynamic_cast<TmsrlDataText *>(item->componentData());
    data->setBlogEnabled(true);
    data->setBlogButtonShadow(false);
    data->blogButtonBackground().setColor(QColor(0, 200, 0));
    QImage image(width + 40, 120, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item->module()->paint(&painter);
    painter.end();
    // The label sits under the bottom edge, flush with the right edge.
    auto labelled = [&image](int x, int y) { return qAlpha(image.pixel(x, y)) > 0; };
    QVERIFY(labelled(width - buttonWidth / 2, 60 + 1 + 8));
    QVERIFY(labelled(width - 3, 60 + 1 + 8));
    QVERIFY(!labelled(width - buttonWidth - 3, 60 + 1 + 8));
    QVERIFY(!labelled(width + 3, 60 + 1 + 8));
    QVERIFY(!labelled(width - buttonWidth / 2, 60 + 1 + 16 + 3));
}

// A long text on the canvas lays out only the beginning its box shows, and
// shows what the whole text shows there; editing and a new size take the
// whole text, which is stored whole.
void TestTextCanvas::longTextShowsItsBeginning_data()
{
    QTest::addColumn<QString>("markup");
    const QString tag = QStringLiteral("<tmsrl_text_02>");
    const QString run = QStringLiteral("<a=left f=DejaVu%20Sans s=12 c=#102030 y=0 b=0 i=0 u=0 >");
    QString words;
    for (int n = 0; words.size() < 40000; ++n)
        words += QStringLiteral("harbour%1 ").arg(n % 1000);
    QTest::newRow("one paragraph") << tag + run + words;
    QTest::newRow("justified")
        << tag + QStringLiteral("<a=justify f=DejaVu%20Sans s=10 c=#000000 y=0 b=0 i=0 u=0 >") + words;
    QString lines;
    for (int n = 0; lines.size() < 40000; ++n)
        lines += run + QStringLiteral("line %1 of a text held in many short paragraphs&#10;").arg(n);
    QTest::newRow("paragraphs") << tag + lines;
    QTest::newRow("no blank") << tag + run + QString(40000, QLatin1Char('m'));
    QString marked;
    for (int n = 0; marked.size() < 40000; ++n)
        marked += run + QStringLiteral("&#233;t&#233; ")
                  + QStringLiteral("<f=DejaVu%20Sans s=14 c=#ff0000 y=0 b=1 i=0 u=1 lnk=http://example.org/%1| >link ")
                        .arg(n);
    QTest::newRow("references and links") << tag + marked;
}

void TestTextCanvas::longTextShowsItsBeginning()
{
    QFETCH(QString, markup);
    const QString whole = plainTextOf(markup);
    CanvasFixture canvas(800, 600);
    WysiwygComponent *item = addText(canvas, markup, 220, 120);
    TmsrlModuleText *module = textModule(item);
    auto *data = dynamic_cast<TmsrlDataText *>(item->componentData());
    const QString code = module->getCurrentLangCode();
    QVERIFY(module->document()->toPlainText().size() < whole.size() / 4);
    const QImage shown = pictureOf(item);

    const int before = canvas.scene()->undoStack()->count();
    item->setEditMode(true);
    QCOMPARE(module->editor()->toPlainText(), whole);
    item->setEditMode(false);
    QCOMPARE(canvas.scene()->undoStack()->count(), before);
    QCOMPARE(data->languageData(code, false)->text(), markup);
    QCOMPARE(pictureOf(item), shown);

    WysiwygGeometry wider = data->geometry();
    wider.size += QSize(90, 0);
    canvas.scene()->pushResize(item, wider, true);
    data = dynamic_cast<TmsrlDataText *>(item->componentData());
    QCOMPARE(plainTextOf(data->languageData(code, false)->text()), whole);
}

void TestTextCanvas::resizeStoresTheTextReloadedFromItsMarkup_data()
{
    QTest::addColumn<QString>("markup");
    const QString tag = QStringLiteral("<tmsrl_text_02>");
    const QString run = QStringLiteral("<a=left f=DejaVu%20Sans s=12 c=#102030 y=0 b=0 i=0 u=0 >");
    QTest::newRow("short tag of a hand-made text") << tag + QStringLiteral("<s=12 >harbour bakery word");
    QString paragraphs;
    for (int n = 0; n < 60; ++n)
        paragraphs += run + QStringLiteral("paragraph %1 of a text that wraps on two or three lines&#10;").arg(n);
    QTest::newRow("paragraphs") << tag + paragraphs;
    QTest::newRow("empty lines and offsets of another width")
        << tag + run + QStringLiteral("first&#10;&#10;&#10;") + run.left(run.size() - 5)
               + QStringLiteral("y=480 b=0 i=0 u=0 >after three&#10;") + run + QStringLiteral("last");
    QTest::newRow("alignments, bold, a fractional size")
        << tag + QStringLiteral("<a=center f=DejaVu%20Sans s=10.5 c=#000000 y=0 b=1 i=0 u=0 >centred bold&#10;"
                                "<a=right f=DejaVu%20Sans s=13 c=#00ff00 y=20 b=0 i=1 u=1 >right italic "
                                "<a=justify f=DejaVu%20Sans s=9 c=#0000ff y=20 b=0 i=0 u=0 >same line&#10;")
               + run + QStringLiteral("end");
    QString marked;
    for (int n = 0; n < 40; ++n)
        marked += run + QStringLiteral("&#233;t&#233; ")
                  + QStringLiteral("<f=DejaVu%20Sans s=14 c=#ff0000 y=0 b=1 i=0 u=1 lnk=http://example.org/%1| >link ")
                        .arg(n);
    QTest::newRow("references and links") << tag + marked;
    QTest::newRow("blanks that reloading folds")
        << tag + run + QStringLiteral("two  blanks\ttab   three&#10;&#10;") + run + QStringLiteral(" lead");
}

// A resize lays the text out at the new width and stores the markup of the
// document as reloaded from its own markup. The item takes a short way when
// the reload would give its document back; what it stores must be what the
// long way stores, on the first resize (a text as the file held it) and on
// the next ones (a text it stored itself).
void TestTextCanvas::resizeStoresTheTextReloadedFromItsMarkup()
{
    QFETCH(QString, markup);
    CanvasFixture canvas(800, 600);
    WysiwygComponent *item = addText(canvas, markup, 220, 160);
    TmsrlModuleText *module = textModule(item);
    const QString code = module->getCurrentLangCode();
    QString before = markup;
    for (const QSize change : {QSize(90, 0), QSize(-140, 40), QSize(60, 0), QSize(0, 30)}) {
        auto *data = dynamic_cast<TmsrlDataText *>(item->componentData());
        WysiwygGeometry resized = data->geometry();
        resized.size += change;
        canvas.scene()->pushResize(item, resized, true);
        data = dynamic_cast<TmsrlDataText *>(item->componentData());
        const QString stored = data->languageData(code, false)->text();
        QCOMPARE(stored, storedTheLongWay(module->document(), before));
        QCOMPARE(module->document()->textWidth(), qreal(module->textRect().width()));
        before = stored;
    }
}

void TestTextCanvas::textMadeByAWorkerIsTheTextOfTheResize_data()
{
    QTest::addColumn<QString>("next");
    QTest::newRow("a second resize") << QStringLiteral("resize");
    QTest::newRow("undo, then redo") << QStringLiteral("undo");
    QTest::newRow("editing without a change") << QStringLiteral("edit");
    QTest::newRow("a copy of the component") << QStringLiteral("copy");
    QTest::newRow("a change of the link colour") << QStringLiteral("sheet");
}

// A resize leaves the laying out of the whole text to a worker. Whatever
// comes next before the worker is done (the workers are kept busy here) sees
// the text as the resize stores it, byte for byte as laying it out on the
// canvas stores it: a second resize lays out the first one's text, an undo
// gives back the text before the resize and a redo the resized one, an edit
// starts from it, a copy (as a page saved in the background takes) holds it.
void TestTextCanvas::textMadeByAWorkerIsTheTextOfTheResize()
{
    QFETCH(QString, next);
    const QString run = QStringLiteral("<a=left f=DejaVu%20Sans s=12 c=#102030 y=0 b=0 i=0 u=0 >");
    QString markup = QStringLiteral("<tmsrl_text_02>");
    for (int n = 0; n < 80; ++n)
        markup += run + QStringLiteral("paragraph %1 of a text that wraps on two or three lines&#10;").arg(n)
                  + QStringLiteral("<f=DejaVu%20Sans s=14 c=#ff0000 y=0 b=1 i=0 u=1 lnk=http://example.org/%1| >link ")
                        .arg(n);
    CanvasFixture canvas(800, 600);
    WysiwygComponent *item = addText(canvas, markup, 260, 120);
    TmsrlModuleText *module = textModule(item);
    const QString code = module->getCurrentLangCode();
    const auto stored = [&] {
        return dynamic_cast<TmsrlDataText *>(item->componentData())->languageData(code, false)->text();
    };
    const auto resize = [&](int wider) {
        WysiwygGeometry resized = item->componentData()->geometry();
        resized.size += QSize(wider, 0);
        canvas.scene()->pushResize(item, resized, true);
        return setUpAs(module->document());
    };
    const QString original = stored();
    QUndoStack *undo = canvas.scene()->undoStack();

    auto busy = std::make_unique<BusyWorkers>();
    const std::unique_ptr<QTextDocument> first = resize(-70);
    const QString resized = storedTheLongWay(first.get(), original);
    QVERIFY(resized != original);
    const TmsrlLanguageDataText *entry =
        dynamic_cast<TmsrlDataText *>(item->componentData())->languageData(code, false);
    QVERIFY(entry->pendingText() && !entry->pendingText()->isFinished());

    QString expected = resized;
    if (next == QLatin1String("resize")) {
        const std::unique_ptr<QTextDocument> second = resize(130);
        expected = storedTheLongWay(second.get(), resized);
    } else if (next == QLatin1String("undo")) {
        undo->undo();
        QCOMPARE(stored(), original);
        undo->redo();
    } else if (next == QLatin1String("edit")) {
        const int steps = undo->count();
        item->setEditMode(true);
        item->setEditMode(false);
        QCOMPARE(undo->count(), steps);
    } else if (next == QLatin1String("copy")) {
        const std::unique_ptr<TmsrlDataText> copy = item->componentData()->cloneAs<TmsrlDataText>();
        QVERIFY(copy);
        busy.reset();
        QCOMPARE(copy->languageData(code, false)->text(), resized);
    } else {
        // What the sheets hand the canvas: the component's dump with one
        // field changed, which keeps the text the resize made.
        auto *data = dynamic_cast<TmsrlDataText *>(item->componentData());
        const std::unique_ptr<TmsrlDataText> edited = data->cloneAs<TmsrlDataText>();
        edited->areaStyle().normalLinkColor.setColor(QColor(0, 160, 0));
        canvas.scene()->pushPropertiesChanged({item}, QStringList{edited->toXml(QStringLiteral("dump"), true)});
    }
    busy.reset();
    QCOMPARE(stored(), expected);
}

QTEST_MAIN(TestTextCanvas)
#include "test_textcanvas.moc"
