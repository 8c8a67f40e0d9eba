/*
 * Holds two colours and two flags for a link's text, with plain accessors and a mapping to stored
 * XML. The setters only assign, so writing through the references and pointers handed out has the
 * same effect as calling them.
 */
#pragma once

#include "core/xml/XmlMapping.h"
#include "model/color/TmsrlColor.h"

// How the text of a link looks in one state, and whether that style applies.
class HyperlinkStyle : public XmlMapping
{
public:
    HyperlinkStyle();
    HyperlinkStyle(const HyperlinkStyle &) = default;
    HyperlinkStyle &operator=(const HyperlinkStyle &) = default;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    bool isUnderlined() const { return m_underline; }
    void setUnderlined(bool on) { m_underline = on; }
    // The stored flags themselves, for the inspector sheets' bindings.
    bool *enabledField() { return &m_enabled; }
    // Like enabledField, points into this object: it must not be used after the object is gone,
    // but stays valid when another style is assigned to it.
    bool *underlineField() { return &m_underline; }

    TmsrlColor &textColor() { return m_textColor; }
    const TmsrlColor &textColor() const { return m_textColor; }
    TmsrlColor &backgroundColor() { return m_backgroundColor; }
    const TmsrlColor &backgroundColor() const { return m_backgroundColor; }
    void setTextColor(const TmsrlColor &color) { m_textColor = color; }
    void setBackgroundColor(const TmsrlColor &color) { m_backgroundColor = color; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    TmsrlColor m_textColor;
    TmsrlColor m_backgroundColor;
    // Both flags start off, so a new style does not apply until it is enabled.
    bool m_underline = false;
    bool m_enabled = false;
};
