/*
 * Holds the default look of the dynamic menu, its XML mapping and the measuring of its row
 * heights. The constructor gives the bar and the sub-menus their own text, hover and background
 * defaults, which mapping then reads over or writes out. Row heights are derived from the two text
 * styles: measureRowHeights() has to run again after a font change, since changing a style does
 * not update them.
 */
#include "DynMenuGraphics.h"

#include "core/xml/XmlRangedFields.h"

#include <QFont>
#include <QFontMetrics>

namespace {

// Both levels start from the same bold Arial and differ only in size and colour. The text
// background has alpha 0, so the menu's own background shows through.
TextStyle dynMenuDefaultText(int size, const QColor &color)
{
    TextStyle style;
    style.setFamily(QStringLiteral("Arial"));
    style.setSize(size);
    style.setBold(true);
    style.setItalic(false);
    style.setUnderline(false);
    style.setColor(TmsrlColor(color));
    style.setBgColor(TmsrlColor(QColor(0, 0, 0, 0)));
    style.setAlign(-1);
    return style;
}

// The hover text is white at both levels; only the background colour varies.
HyperlinkStyle dynMenuDefaultOver(const QColor &background)
{
    HyperlinkStyle style;
    style.setEnabled(true);
    style.setTextColor(TmsrlColor(QColor(0xff, 0xff, 0xff)));
    style.setBackgroundColor(TmsrlColor(background));
    style.setUnderlined(false);
    return style;
}

} // namespace

QString DynMenuLevelStyle::hoverDescription(const TextStyle &text, const HyperlinkStyle &hover)
{
    // Works on a copy, so the entry's own style is untouched. A disabled hover style gives the
    // plain text description.
    TextStyle copy = text;
    if (hover.isEnabled()) {
        // Hover can add an underline but not take one away: text that is already underlined stays
        // so even when the hover style is not.
        if (hover.isUnderlined())
            copy.setUnderline(true);
        copy.setColor(hover.textColor());
        copy.setBgColor(hover.backgroundColor());
    }
    return copy.toDescription();
}

void DynMenuLevelStyle::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("text_style"), m_textStyle);
    mapObject(ctx, QStringLiteral("over_style"), m_overStyle);
    mapObject(ctx, QStringLiteral("active_style"), m_activeStyle);
}

// The active styles of both levels are left as their class builds them. The bar gets a vertical
// gradient, its two points differing only in y, while the sub-menus get a single white at 66 %
// opacity.
DynMenuGraphics::DynMenuGraphics()
    : colorSeparator(QColor(0, 0, 0))
    , mainMenuBorderColor(QColor(0, 0, 0))
    , subMenuBorderColor(QColor(0x33, 0x33, 0x33))
{
    rootStyle_.setTextStyle(dynMenuDefaultText(12, QColor(0xff, 0xff, 0xff)));
    rootStyle_.setOverStyle(dynMenuDefaultOver(QColor(0xeb, 0x80, 0x15)));
    submenuStyle_.setTextStyle(dynMenuDefaultText(10, QColor(0, 0, 0)));
    submenuStyle_.setOverStyle(dynMenuDefaultOver(QColor(0x88, 0x8e, 0xa1)));

    gradientBgMainMenu.has_gradient = true;
    gradientBgMainMenu.pt1 = QPointF(0, 0);
    gradientBgMainMenu.pt2 = QPointF(0, 99);
    gradientBgMainMenu.col1 = TmsrlColor(QColor(0x88, 0x8e, 0xa1));
    gradientBgMainMenu.col2 = TmsrlColor(QColor(0x57, 0x5f, 0x7d));

    gradientBgSubMenu.has_gradient = false;
    gradientBgSubMenu.col1 = TmsrlColor(QColor(0xff, 0xff, 0xff));
    gradientBgSubMenu.col1.setAlphaF(0.66);
}

void DynMenuGraphics::map(XmlMappingContext &ctx)
{
    // Only reading looks for the older key. "1" and "true" give vertical and other text
    // horizontal; a missing or empty value leaves the orientation as it was. This has to stay
    // ahead of the "menu_orientation" mapping below, which would otherwise be overwritten by the
    // older value.
    if (ctx.isReading()) {
        const QDomElement old = childElement(ctx, QStringLiteral("orientation"));
        const QString text = old.attribute(QStringLiteral("val"));
        if (!old.isNull() && !text.isEmpty())
            menuOrientation = (text == QLatin1String("1") || text == QLatin1String("true")) ? 1 : 0;
    }
    mapObject(ctx, QStringLiteral("root_style"), rootStyle_);
    mapObject(ctx, QStringLiteral("submenu_style"), submenuStyle_);
    mapObject(ctx, QStringLiteral("color_separator"), colorSeparator);
    XmlRanged::mapChoice(ctx, QStringLiteral("menu_orientation"), menuOrientation, 0, 1, 0);
    // Heights are stored with the menu, so a loaded menu carries those of the machine that last
    // measured it until measureRowHeights() runs here.
    mapInt(ctx, QStringLiteral("height_rootmenu"), heightRootMenu, 0, 3000);
    mapInt(ctx, QStringLiteral("height_submenu"), heightSubMenu, 0, 3000);
    mapObject(ctx, QStringLiteral("gradient_bg_main_menu"), gradientBgMainMenu);
    mapObject(ctx, QStringLiteral("main_menu_border_color"), mainMenuBorderColor);
    mapInt(ctx, QStringLiteral("main_menu_corner_size"), mainMenuCornerSize, 0, 1000);
    mapObject(ctx, QStringLiteral("gradient_bg_sub_menu"), gradientBgSubMenu);
    mapObject(ctx, QStringLiteral("sub_menu_border_color"), subMenuBorderColor);
    mapInt(ctx, QStringLiteral("sub_menu_corner_size"), subMenuCornerSize, 0, 1000);
    mapBool(ctx, QStringLiteral("sub_menu_has_shadow"), subMenuHasShadow);
}

void DynMenuGraphics::measureRowHeights()
{
    // Starts from the application's default font, which supplies whatever the text style does not
    // set. QFontMetrics::height() is ascent plus descent, without the leading between lines.
    QFont rootFont;
    rootStyle().textStyle().applyTo(rootFont);
    heightRootMenu = QFontMetrics(rootFont).height();
    QFont subFont;
    submenuStyle().textStyle().applyTo(subFont);
    heightSubMenu = QFontMetrics(subFont).height();
}
