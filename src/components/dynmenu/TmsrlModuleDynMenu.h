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
    // A menu grows to show every entry in every language of the site, as a
    // button grows to its label: the working copy takes the size needed.
    bool applyPropertyChange(QObject *sender, WysiwygComponentData *data,
                             WysiwygComponentData *workingCopy) override;
    void paint(QPainter *painter) override;
    bool canRotate() const override { return false; }
    void updateBackground() override;
    QStringList sheetNames() const override;
    QString title() const override;

    // Row heights from the fonts, then the layout of every language, the
    // shown one last so that the tree holds its entries for painting.
    void relayout();
    // Where the installation keeps the picture of the extension arrow.
    static QString arrowImagePath();

private:
    void addSampleMenu();
};
