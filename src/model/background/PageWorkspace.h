/*
 * Keeps a page's dimensions and centring flag as plain values that map() exchanges with the XML;
 * setSize() stores what it is given, and the limits are applied in map().
 */
#pragma once

#include "core/xml/XmlMapping.h"

#include <QSize>

// A page's size and whether it is centred in the browser window.
class PageWorkspace : public XmlMapping
{
public:
    PageWorkspace() = default;
    PageWorkspace(const PageWorkspace &) = default;
    PageWorkspace &operator=(const PageWorkspace &) = default;

    bool isCentered() const { return m_centered; }
    void setCentered(bool on) { m_centered = on; }
    QSize size() const { return m_size; }
    void setSize(const QSize &size) { m_size = size; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    bool m_centered = true;
    // Width first: 800 wide and 1300 high until set or read.
    QSize m_size{800, 1300};
};
