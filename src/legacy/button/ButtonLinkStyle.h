#pragma once

#include "core/xml/XmlMapping.h"
#include "model/text/HyperlinkStyle.h"
#include "model/text/TextStyle.h"

#include <QColor>

// The look of a previous-format simple button, stored under its "style": the
// text style, the box colour (none when invalid), the styles under the pointer
// and while pressed, and an opacity the current button has no place for.
class ButtonLinkStyle : public XmlMapping
{
public:
    ButtonLinkStyle() = default;

    TextStyle textStyle;
    QColor backgroundColor;
    HyperlinkStyle overStyle;
    HyperlinkStyle activeStyle;
    int opacity = 100;

    // "text_style", "color_bg", "over_style", "active_style", "opacity" (the
    // last written only below 100).
    void map(XmlMappingContext &ctx) override;
};
