#pragma once

#include "core/xml/XmlMapping.h"
#include "model/color/TmsrlColor.h"
#include "model/gradient/QvGradient.h"
#include "model/text/HyperlinkStyle.h"
#include "model/text/TextStyle.h"

// The look of one level of the dynamic menu (the bar, or the sub-menus): the
// text style of its entries and the style of an entry under the mouse. The
// active style is stored and carried along for older pages; nothing reads it.
class DynMenuLevelStyle : public XmlMapping
{
public:
    DynMenuLevelStyle() = default;
    DynMenuLevelStyle(const DynMenuLevelStyle &) = default;
    DynMenuLevelStyle &operator=(const DynMenuLevelStyle &) = default;
    ~DynMenuLevelStyle() override = default;

    TextStyle &textStyle() { return m_textStyle; }
    const TextStyle &textStyle() const { return m_textStyle; }
    void setTextStyle(const TextStyle &style) { m_textStyle = style; }
    HyperlinkStyle &overStyle() { return m_overStyle; }
    const HyperlinkStyle &overStyle() const { return m_overStyle; }
    void setOverStyle(const HyperlinkStyle &style) { m_overStyle = style; }
    HyperlinkStyle &activeStyle() { return m_activeStyle; }
    const HyperlinkStyle &activeStyle() const { return m_activeStyle; }
    void setActiveStyle(const HyperlinkStyle &style) { m_activeStyle = style; }

    // The player's one-line description of the text style.
    QString textDescription() const { return m_textStyle.toDescription(); }
    // The description of text under the mouse: the text style with the
    // hover colours and, when the hover style asks for it, underlined.
    static QString hoverDescription(const TextStyle &text, const HyperlinkStyle &hover);

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    TextStyle m_textStyle;
    HyperlinkStyle m_overStyle;
    HyperlinkStyle m_activeStyle;
};

// The look of the whole menu: both levels, the heights of their rows (taken
// from the fonts by the canvas item), separator, backgrounds, borders,
// corners, the sub-menus' shadow and the bar's orientation.
class DynMenuGraphics : public XmlMapping
{
public:
    DynMenuGraphics();
    DynMenuGraphics(const DynMenuGraphics &) = default;
    DynMenuGraphics &operator=(const DynMenuGraphics &) = default;
    ~DynMenuGraphics() override = default;

    DynMenuLevelStyle rootStyle_;
    DynMenuLevelStyle submenuStyle_;
    // Both 0 until the canvas item measures the fonts.
    int heightRootMenu = 0;
    int heightSubMenu = 0;
    TmsrlColor colorSeparator;
    QvGradient gradientBgMainMenu;
    QvGradient gradientBgSubMenu;
    TmsrlColor mainMenuBorderColor;
    TmsrlColor subMenuBorderColor;
    int mainMenuCornerSize = 0;
    int subMenuCornerSize = 1;
    bool subMenuHasShadow = false;
    // 0 horizontal, 1 vertical.
    int menuOrientation = 0;

    DynMenuLevelStyle &rootStyle() { return rootStyle_; }
    const DynMenuLevelStyle &rootStyle() const { return rootStyle_; }
    DynMenuLevelStyle &submenuStyle() { return submenuStyle_; }
    const DynMenuLevelStyle &submenuStyle() const { return submenuStyle_; }

    // The row heights of both levels, measured from their fonts as this
    // machine draws them (the canvas does it before laying the menu out).
    void measureRowHeights();

    bool isVertical() const { return menuOrientation == 1; }
    void setVertical(bool vertical) { menuOrientation = vertical ? 1 : 0; }
    bool hasSeparator() const { return colorSeparator.isValid(); }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    // Reads the older "orientation" key first, so that a "menu_orientation"
    // written after it wins; never writes it.
    void map(XmlMappingContext &ctx) override;
};
