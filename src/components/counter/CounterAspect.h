#pragma once

#include "core/xml/XmlMapping.h"

// The look chosen for a visit counter and the height of the last sample
// image downloaded for it (stored as "original_heigth", as pages spell it).
class CounterAspect : public XmlMapping
{
public:
    CounterAspect() = default;

    QString code() const { return m_code; }
    void setCode(const QString &code) { m_code = code; }
    int imageHeight() const { return m_imageHeight; }
    void setImageHeight(int height) { m_imageHeight = height; }
    QString *codeField() { return &m_code; }

    // "aspect_code", "original_heigth".
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    QString m_code;
    int m_imageHeight = 0;
};
