/*
 * Holds a single flag, off until it is set or read from the stored form, and lets it be copied and
 * mapped like other XML-mapped values.
 */
#pragma once

#include "core/xml/XmlMapping.h"

// Whether a page takes part in the site's languages.
class MultilanguageSupport : public XmlMapping
{
public:
    MultilanguageSupport() = default;
    MultilanguageSupport(const MultilanguageSupport &) = default;
    MultilanguageSupport &operator=(const MultilanguageSupport &) = default;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    bool m_enabled = false;
};
