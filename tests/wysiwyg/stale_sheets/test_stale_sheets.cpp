// Every kind's sheets once the selection has left the component: pressing
// whatever the sheets still show changes no component, pushes no step and
// does not crash, whether the component is still there or is gone.
#include "CanvasFixture.h"
#include "ImageKindSite.h"
#include "ScriptedAnswerer.h"

#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QPointer>
#include <QUndoStack>
#include <QtTest>

// Presses every enabled button on inspector sheets whose component is no longer selected, and
// checks what the sheets look like. The press test shows a component's sheets, takes the selection
// away in one of three ways, clicks through the sheets left inactive, then compares XML dumps and
// undo stack figures with those taken before the clicks. The other two tests select a plain box,
// walk the inspector's whole sheet list and gather every offender before comparing with an empty
// list. Each test builds its own site and canvas, so no scene or undo stack passes between them.
class TestStaleSheets : public QObject
{
    Q_OBJECT
private slots:
    void buttonsAfterTheSelectionLeft_data();
    void buttonsAfterTheSelectionLeft();
    void everySheetShowsItsPicture();
    void everySheetsTextFollowsTheSystemFont();
};

namespace {

QString dumpOf(WysiwygComponent *item)
{
    return item->componentData()->toXml(QStringLiteral("dump"));
}

// The inspector of a selected box, which makes every sheet of every kind.
WysiwygInspector *inspectorWithEverySheet(CanvasFixture &canvas)
{
    WysiwygComponent *box = canvas.addBox(20, 20, 60, 60);
    canvas.view()->reinitialize();
    canvas.select({box});
    canvas.view()->showInspector();
    // May be null: QVERIFY returns without a value, so it can't be used in a function returning a
    // pointer, and the callers check instead.
    return canvas.view()->inspector();
}

} // namespace

void TestStaleSheets::buttonsAfterTheSelectionLeft_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("away");
    const QStringList kinds = {"TmsrlDataFlash",  "TmsrlDataForm",       "TmsrlDataText",
                               "TmsrlDataDynMenu", "TmsrlDataMarketPlace", "TmsrlDataPhotoAlbum",
                               "TmsrlDataButton", "TmsrlDataImage",       "TmsrlDataColorZone",
                               "TmsrlDataHtml",   "TmsrlDataFrame",       "TmsrlDataVideo",
                               "TmsrlDataSound",  "TmsrlDataCounter",     "TmsrlDataAnchor",
                               "TmsrlDataGoogleMap", "TmsrlDataSearchEngine"};
    for (const QString &kind : kinds) {
        // 17 kinds times 3 ways of leaving give 51 rows, named like "TmsrlDataFlash, undone".
        for (const char *away : {"another kind", "undone", "deleted"})
            QTest::addRow("%s, %s", qPrintable(kind), away) << kind << QString::fromLatin1(away);
    }
}

void TestStaleSheets::buttonsAfterTheSelectionLeft()
{
    QFETCH(QString, kind);
    QFETCH(QString, away);
    // Declared before the canvas so that it is destroyed after it: the canvas is handed a pointer
    // to the project.
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    ScriptedAnswerer answers;
    WysiwygScene *scene = canvas.scene();
    // The box comes before the tested component, so that a single undo takes back the component
    // and leaves the box.
    WysiwygComponent *box = canvas.addBox(600, 20, 60, 60);
    const QString boxBefore = dumpOf(box);
    WysiwygComponent *item = scene->addNewComponent(kind);
    QVERIFY(item);
    canvas.view()->reinitialize();
    canvas.select({item});
    canvas.view()->showInspector();
    WysiwygInspector *inspector = canvas.view()->inspector();
    QVERIFY(inspector);
    // Guarded pointers, since a click may destroy a sheet; a destroyed one reads as null and is
    // skipped below.
    QList<QPointer<WysiwygInspectorSheet>> sheets;
    for (const QString &name : item->module()->sheetNames()) {
        if (WysiwygInspectorSheet *sheet = inspector->sheet(name)) {
            // Each sheet has its turn as the current one while the component is still selected, so
            // it is left showing that component's state.
            inspector->selectSheet(sheet);
            QCoreApplication::processEvents();
            sheets.append(sheet);
        }
    }
    // Without a sheet nothing would be pressed and the test would pass for no reason.
    QVERIFY(!sheets.isEmpty());
    // Taken after the sheets were shown, so only changes made from here on count.
    const QString itemBefore = dumpOf(item);

    if (away == QLatin1String("another kind")) {
        canvas.select({box});
    } else {
        if (away == QLatin1String("undone")) {
            scene->undoStack()->undo();
        } else {
            canvas.select({item});
            scene->action_removeSelectedComponents();
        }
        QCoreApplication::processEvents();
        QVERIFY(!scene->componentItems().contains(item));
        // Nulled so that the gone component is neither read nor compared at the end.
        item = nullptr;
    }
    // Both figures are needed. After an undo, with index 1 and count 2, a push drops the undone
    // step and leaves count 2 but index 2; a push followed by an undo restores the index but can
    // raise the count.
    const int steps = scene->undoStack()->index();
    const int count = scene->undoStack()->count();

    for (const QPointer<WysiwygInspectorSheet> &sheet : std::as_const(sheets)) {
        // The sheets the new selection uses (the shared geometry sheet) edit
        // it, as they should.
        if (!sheet || sheet->isActive())
            continue;
        // The list is copied before the first click, because a click may delete other buttons or
        // the sheet itself.
        QList<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton *button : sheet->findChildren<QAbstractButton *>())
            buttons.append(button);
        for (const QPointer<QAbstractButton> &button : std::as_const(buttons)) {
            if (button && button->isEnabled())
                button->click();
            // Work queued by a click runs now, before the next click and before the final
            // comparisons.
            QCoreApplication::processEvents();
        }
    }

    QCOMPARE(scene->undoStack()->index(), steps);
    QCOMPARE(scene->undoStack()->count(), count);
    QCOMPARE(dumpOf(box), boxBefore);
    if (item)
        QCOMPARE(dumpOf(item), itemBefore);
}

QTEST_MAIN(TestStaleSheets)
// Every sheet of every kind has its picture on its tab's button: a button
// without one is an empty square the user cannot tell from the others.
void TestStaleSheets::everySheetShowsItsPicture()
{
    ImageKindSite site;
    CanvasFixture canvas;
    canvas.wireSite(&site.project);
    WysiwygInspector *inspector = inspectorWithEverySheet(canvas);
    QVERIFY(inspector);
    QStringList missing;
    for (WysiwygInspectorSheet *sheet : inspector->sheets()) {
        // The class name is the key under which the inspector finds a sheet's button.
        const QString name = QString::fromLatin1(sheet->metaObject()->className());
        QToolButton *button = inspector->sheetButton(name);
        if (!button || button->icon().isNull())
            missing << name + QLatin1String(": ") + sheet->iconFileName();
    }
    // An empty or short sheet list would otherwise leave nothing missing and pass.
    QVERIFY(inspector->sheets().size() > 20);
    QCOMPARE(missing, QStringList());
}

// With a large system font, the sheets' texts are large too: a size fixed in
// pixels (a style sheet's "font-size:11px", a font's pixel size) stays small.
void TestStaleSheets::everySheetsTextFollowsTheSystemFont()
{
    struct FontBack
    {
        QFont font = QApplication::font();
        // Runs on the early return of a failed QVERIFY too, so the large font can't leak into
        // later tests.
        ~FontBack() { QApplication::setFont(font); }
    } systemFont;
    QFont large = systemFont.font;
    large.setPointSize(15);
    QApplication::setFont(large);
    QStringList small;
    {
        // Built only after the font is set, so the widgets are created under 15 points.
        ImageKindSite site;
        CanvasFixture canvas;
        canvas.wireSite(&site.project);
        WysiwygInspector *inspector = inspectorWithEverySheet(canvas);
        QVERIFY(inspector);
        QVERIFY(inspector->sheets().size() > 20);
        for (WysiwygInspectorSheet *sheet : inspector->sheets()) {
            for (QWidget *widget : sheet->findChildren<QWidget *>()) {
                QString text;
                if (auto *label = qobject_cast<QLabel *>(widget))
                    text = label->text();
                else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                    text = button->text();
                else if (auto *group = qobject_cast<QGroupBox *>(widget))
                    text = group->title();
                else if (auto *combo = qobject_cast<QComboBox *>(widget))
                    text = combo->currentText();
                // Containers, empty labels and widgets of other types end up without text and
                // aren't measured.
                if (text.trimmed().isEmpty())
                    continue;
                // A widget never shown may not have its style sheet applied yet; polishing first
                // makes the font read below the styled one.
                widget->ensurePolished();
                // QFontInfo gives points even for a font set in pixels, where QFont's own point
                // size is -1.
                const double points = QFontInfo(widget->font()).pointSizeF();
                // The limit is 10.5 points, which leaves room for somewhat smaller text. At 96
                // dpi, 11 pixels are 8.25 points and are reported.
                if (points < 0.7 * 15)
                    small << QStringLiteral("%1 %2 \"%3\": %4 pt")
                                 .arg(QString::fromLatin1(sheet->metaObject()->className()), widget->objectName(),
                                      text.left(30))
                                 .arg(points, 0, 'f', 1);
            }
        }
    }
    QCOMPARE(small, QStringList());
}

#include "test_stale_sheets.moc"
