/*
 * Serves the menu in the editor: fills a new one with sample entries, keeps every language laid
 * out and paints the bar. Loading, data changes and background updates all end in the same
 * relayout, which takes each language in turn through the one shared tree. It finishes with the
 * language on display, and painting depends on that: labels and widths come from the tree, and
 * only the index of the last visible entry comes from the language's own data.
 */
#include "TmsrlModuleDynMenu.h"

#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "core/installation/InstallationData.h"
#include "core/painting/RoundedPaths.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/module/NewItemTexts.h"
#include "model/color/ColorPalette.h"

#include <QFontMetrics>
#include <QPainter>

// Null when there is no data or it is of another kind, so callers check before use.
TmsrlDataDynMenu *TmsrlModuleDynMenu::menu() const
{
    return dynamic_cast<TmsrlDataDynMenu *>(componentData());
}

void TmsrlModuleDynMenu::reload(bool newComponent)
{
    TmsrlModuleGeneric::reload(newComponent);
    // The samples come before the layout, which has to measure their labels.
    if (newComponent)
        addSampleMenu();
    relayout();
}

void TmsrlModuleDynMenu::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    if (WysiwygComponent *component = item())
        component->setMinimumSize(QSize(3, 3));
    relayout();
}

void TmsrlModuleDynMenu::updateBackground()
{
    relayout();
}

QStringList TmsrlModuleDynMenu::sheetNames() const
{
    return { QStringLiteral("InspectorDynMenu_general"), QStringLiteral("InspectorDynMenu_design"),
             QStringLiteral("InspectorGeometry") };
}

QString TmsrlModuleDynMenu::title() const
{
    return tr("DynMenu properties");
}

QString TmsrlModuleDynMenu::arrowImagePath()
{
    return InstallationData::path(ApplicationSettings::skinImagesFolder()
                                  + QStringLiteral("components/dynamic_menu/")
                                  + QStringLiteral("ext_arrow_bottom.png"));
}

void TmsrlModuleDynMenu::addSampleMenu()
{
    TmsrlDataDynMenu *data = menu();
    if (!data)
        return;
    data->setSize(QSize(200, 30));
    DynMenuTree &tree = data->menuData();
    // A new component that already brings entries keeps them.
    if (!tree.nodes().isEmpty())
        return;
    // Three entries, the first with three under it. The entries are the
    // visitors' words: every language of the page gets them from the site's
    // catalogue in that language, not only the one shown while inserting
    // (the others would be published as a wordless bar).
    for (int i = 1; i <= 3; ++i) {
        // The nodes are added without labels. The tree gives only the shape here, and the words go
        // into each language's records, from which relayout() loads them.
        DynMenuNode &added = tree.addNode(DynMenuNode());
        if (i == 1)
            for (int j = 1; j <= 3; ++j)
                added.addChild(DynMenuNode());
    }
    for (const QString &code : languageCodes()) {
        const QString entry = NewItemTexts::text("sample_menu %1", code, site());
        const QString subEntry = NewItemTexts::text("sample_sub_menu %1", code, site());
        QList<DynMenuItem> items;
        // The records must follow the tree's pre-order: entry 1, its three sub-entries, then
        // entries 2 and 3, six records for six nodes. In another order the labels would land on
        // the wrong nodes.
        for (int i = 1; i <= 3; ++i) {
            items << DynMenuItem(entry.arg(i));
            if (i == 1)
                for (int j = 1; j <= 3; ++j)
                    items << DynMenuItem(subEntry.arg(j));
        }
        if (TmsrlLanguageDataDynMenu *entries = data->languageData(code))
            entries->setItems(items);
    }
}

bool TmsrlModuleDynMenu::applyPropertyChange(QObject *, WysiwygComponentData *, WysiwygComponentData *workingCopy)
{
    // The rows follow the fonts the sheets set. The menu's size is the
    // user's: an edit never resizes it (a font ticked in another sheet would
    // widen a bar the user made narrow); entries that do not fit go under
    // the bar's overflow arrow (relayout).
    auto *copy = dynamic_cast<TmsrlDataDynMenu *>(workingCopy);
    if (!copy)
        return false;
    // The heights go into the working copy; the component's own look is measured in relayout().
    copy->menuGraphics().measureRowHeights();
    return false;
}

// Row heights are measured first because the layout works from the same graphics. A language
// without an entry gets one on the way.
void TmsrlModuleDynMenu::relayout()
{
    TmsrlDataDynMenu *data = menu();
    if (!data)
        return;
    DynMenuGraphics &graphics = data->menuGraphics();
    graphics.measureRowHeights();

    const QSize size = data->geometry().size;
    QStringList codes = languageCodes();
    const QString shown = getCurrentLangCode();
    if (!shown.isEmpty()) {
        // The shown language goes last so that its labels are the ones left on the tree for
        // paint(). With de, en and fr, and en shown, the order becomes de, fr, en.
        codes.removeAll(shown);
        codes.append(shown);
    }
    DynMenuTree &tree = data->menuData();
    for (const QString &code : std::as_const(codes)) {
        TmsrlLanguageDataDynMenu *entries = data->languageData(code);
        tree.loadItems(entries);
        tree.computeLayout(graphics, size.width(), size.height(), entries);
        tree.storeItems(entries);
    }
}

// Loads no labels itself but draws what relayout() left on the tree.
void TmsrlModuleDynMenu::paint(QPainter *painter)
{
    TmsrlDataDynMenu *data = menu();
    if (!data || !painter)
        return;
    const TmsrlLanguageDataDynMenu *entries = data->languageData(getCurrentLangCode());
    const DynMenuGraphics &g = data->menuGraphics();
    const QSize size = data->geometry().size;
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0)
        return;

    const ColorPalette palette = sitePalette();
    painter->save();
    QBrush brush;
    g.gradientBgMainMenu.toBrush(QSizeF(w, h), 100, brush, palette);
    painter->setPen(g.mainMenuBorderColor.toQColor(palette));
    painter->setBrush(brush);
    painter->setBrushOrigin(0, 0);
    // Smoothing is off for the frame, so that its thin outline stays sharp, and on again for the
    // text.
    painter->setRenderHint(QPainter::Antialiasing, false);
    drawRoundedRect(*painter, QRect(0, 0, w, h), g.mainMenuCornerSize);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(Qt::NoPen);

    const TextStyle &text = g.rootStyle().textStyle();
    QFont font;
    text.applyTo(font);
    painter->setFont(font);
    const int align = text.align();
    int flags = Qt::AlignLeft;
    // An alignment of -1 means none is set and leaves the text at the left. Justified text is
    // drawn centred.
    if (align != -1) {
        if (align & (Qt::AlignHCenter | Qt::AlignVCenter | Qt::AlignJustify))
            flags = Qt::AlignHCenter;
        else if (align & Qt::AlignRight)
            flags = Qt::AlignRight;
    }
    flags |= Qt::AlignVCenter | Qt::TextSingleLine;
    const QColor textColor = text.color().toQColor(palette);
    const QColor separatorColor = g.colorSeparator.toQColor(palette);

    const QList<DynMenuNode> &roots = data->menuData().nodes();
    const int n = int(roots.size());
    // The stored index is not limited to the number of entries, so both loops below also check
    // against n. Without language data no entry is drawn.
    const int lastVisible = entries ? entries->indexVisibleTopMenu() : -1;

    // Leaves the painter with the separator's pen, so the text colour has to be set again before
    // each label.
    auto drawSeparator = [&](const QLine &line) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(separatorColor);
        painter->drawLine(line);
        painter->setRenderHint(QPainter::Antialiasing, true);
    };

    if (g.isVertical()) {
        // Comes to heightRootMenu plus 6, the row height the published table uses, so the canvas
        // and the page agree.
        const int row = g.heightRootMenu + 1 + 5;
        for (int i = 0; i < n; ++i) {
            // The first entry that does not fit is replaced by the arrow, centred 3 pixels above
            // the bottom edge, and ends the loop. With a height of 100 and an arrow 8 high it is
            // drawn at y 88. A missing image is skipped.
            if (i > lastVisible) {
                const QPixmap arrow = cachedPixmap(
                    QStringLiteral("WebComponentDynamicMenu::arrowExtensionBottom"), arrowImagePath());
                if (!arrow.isNull())
                    painter->drawPixmap((w - arrow.width()) / 2, (h - 1) - arrow.height() - 3, arrow);
                break;
            }
            painter->setPen(textColor);
            painter->drawText(QRect(3, i * row, w - 6, row), flags, roots.at(i).item().visibleLabel());
            if (i != n - 1 && g.hasSeparator())
                drawSeparator(QLine(0, (i + 1) * row, w - 1, (i + 1) * row));
        }
    } else {
        int x = 0;
        for (int i = 0; i <= lastVisible && i < n; ++i) {
            const DynMenuItem &item = roots.at(i).item();
            // Each entry takes its label's width plus 3 pixels on either side, as in the published
            // bar. Labels 50 and 70 wide put the separators at 56 and 132.
            const int right = x + item.rootWidth() + 6;
            if (i != n - 1 && g.hasSeparator())
                drawSeparator(QLine(right, 0, right, h - 1));
            painter->setPen(textColor);
            painter->drawText(QRect(x + 3, 0, item.rootWidth(), h), flags, item.visibleLabel());
            x = right;
        }
    }
    painter->restore();
}

#include "moc_TmsrlModuleDynMenu.cpp"
