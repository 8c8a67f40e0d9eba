#pragma once

#include "core/xml/XmlMapping.h"
#include "model/color/TmsrlColor.h"

// The settings of a text area besides its text: inner margin, marquee
// scrolling, the scroll bar, and the colour and underline of its links in the
// normal and the mouse-over state. The text component, its editing widget and
// the earlier page format's text data each hold one.
class TextAreaStyle : public XmlMapping
{
public:
    TextAreaStyle();
    TextAreaStyle(const TextAreaStyle &) = default;
    TextAreaStyle &operator=(const TextAreaStyle &) = default;
    ~TextAreaStyle() override = default;

    TmsrlColor normalLinkColor;
    bool normalLinkUnderlined = true;
    TmsrlColor overLinkColor;
    bool overLinkUnderlined = true;
    // Pixels between the component's edge and its text.
    int textMargin = 0;
    // Marquee direction: 0 scrolls upward, any other value to the left.
    int orientation = 0;
    bool marquee = false;
    // A greater value scrolls faster.
    int marqueeSpeed = 10;
    // A text that does not scroll shows its scroll bar only when it does not fit.
    bool hideScrollbarAutomatically = true;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
};
