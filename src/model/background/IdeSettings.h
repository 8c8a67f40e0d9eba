/*
 * Holds a single flag, on by default, that callers read and set directly, that map() exchanges
 * with the XML and that copyFrom() takes over from another mapping.
 */
#pragma once

#include "core/xml/XmlMapping.h"

// Editing settings of a page element of the previous format.
class IdeSettings : public XmlMapping
{
public:
    IdeSettings() = default;
    IdeSettings(const IdeSettings &) = default;
    IdeSettings &operator=(const IdeSettings &) = default;

    bool isMagnetismEnabled() const { return m_interCompMagnetism; }
    void setMagnetismEnabled(bool on) { m_interCompMagnetism = on; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    bool m_interCompMagnetism = true;
};
