#pragma once

#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <memory>

// Fixtures of the dynamic menu's tests: a font loaded by path (DejaVu Sans
// from fonts-dejavu-core) so that measures depend on no other installed
// font, and small menus built from an outline.
namespace DynMenuFixtures {

inline QString fontFamily()
{
    static const QString name = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
    }();
    return name;
}

// Both levels in the test font, at the given pixel sizes.
inline void useTestFont(DynMenuGraphics &graphics, int rootSize = 12, int subSize = 10)
{
    graphics.rootStyle().textStyle().setFamily(fontFamily());
    graphics.rootStyle().textStyle().setSize(rootSize);
    graphics.submenuStyle().textStyle().setFamily(fontFamily());
    graphics.submenuStyle().textStyle().setSize(subSize);
}

inline DynMenuNode node(const QString &label, const QList<DynMenuNode> &children = {})
{
    DynMenuNode n;
    n.setItem(DynMenuItem(label));
    for (const DynMenuNode &child : children)
        n.addChild(child);
    return n;
}

// Puts the roots into the menu's tree and their labels, suffixed by
// language, into each language's list ("A" becomes "A-en").
inline void fill(TmsrlDataDynMenu &menu, const QList<DynMenuNode> &roots,
                 const QStringList &languages = { QStringLiteral("en") })
{
    DynMenuTree &tree = menu.menuData();
    tree.clear();
    for (const DynMenuNode &root : roots)
        tree.addNode(root);
    for (const QString &code : languages) {
        TmsrlLanguageDataDynMenu *entries = menu.languageData(code);
        tree.storeItems(entries);
        for (DynMenuItem &item : entries->items())
            item.setLabel(item.label() + QLatin1Char('-') + code);
    }
}

// The menu A (A1, A2), B.
inline void fillABExample(TmsrlDataDynMenu &menu, const QStringList &languages = { QStringLiteral("en") })
{
    fill(menu,
         { node(QStringLiteral("A"), { node(QStringLiteral("A1")), node(QStringLiteral("A2")) }),
           node(QStringLiteral("B")) },
         languages);
}

inline QStringList labels(const TmsrlLanguageDataDynMenu *entries)
{
    QStringList out;
    for (const DynMenuItem &item : entries->items())
        out << item.label();
    return out;
}

} // namespace DynMenuFixtures
