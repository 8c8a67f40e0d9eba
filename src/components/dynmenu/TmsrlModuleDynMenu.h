#pragma once

#include "wysiwyg/module/TmsrlModuleGeneric.h"

class TmsrlDataDynMenu;

// The canvas item of a dynamic menu. It lays the menu out for every language
// whenever the item or its data changes (the sizes it finds are stored with
// the data, so pages can be generated without the canvas), fills a newly
// inserted menu with sample entries, and paints the bar of the shown
// language: background and border, root entries with their separators, and
// for a vertical bar that cannot show every entry the extension arrow.
// Sub-menus exist only in the generated site.
class TmsrlModuleDynMenu : public TmsrlModuleGeneric
{
    Q_OBJECT
public:
    TmsrlModuleDynMenu() = default;

    TmsrlDataDynMenu *menu() const;

    // newComponent: fill the menu with sample entries first.
    void reload(bool newComponent) override;
    void onDataChanged(const QString &previous) override;
    bool applyPropertyChange(QObject *, WysiwygComponentData *, WysiwygComponentData *) override
    {
        return false;
    }
    void paint(QPainter *painter) override;
    bool canRotate() const override { return false; }
    void updateBackground() override;
    QStringList sheetNames() const override;
    QString title() const override;
    QString componentName() const override;

    // Row heights from the fonts, then the layout of every language, the
    // shown one last so that the tree holds its entries for painting.
    void relayout();
    // Where the installation keeps the picture of the extension arrow.
    static QString arrowImagePath();

private:
    void addSampleMenu();
};
