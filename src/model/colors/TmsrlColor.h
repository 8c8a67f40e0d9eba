#pragma once

#include "core/xml/XmlMapping.h"

#include <QColor>
#include <QPalette>

// A theme-aware colour: a plain colour, or a reference (palette index, role)
// into the current theme palette; both with an alpha percent (0..100).
// Stored as "col" holding the colour's text form.
class TmsrlColor : public XmlMapping
{
public:
    TmsrlColor() = default;
    TmsrlColor(const TmsrlColor &) = default;
    TmsrlColor &operator=(const TmsrlColor &) = default;
    TmsrlColor(const QColor &color);

    void map(XmlMappingContext &ctx) override;

    QColor toQColor() const;
    void setColor(const QColor &color);
    void setDynamicColor(int index, QPalette::ColorRole role, int alphaPercent);
    bool isDynamic() const { return m_paletteIndex >= 0; }
    double alphaF() const { return m_alphaPercent / 100.0; }
    bool isValid() const { return toQColor().isValid(); }

    QColor plainColor() const { return m_color; }
    int paletteIndex() const { return m_paletteIndex; }
    QPalette::ColorRole paletteRole() const { return m_paletteRole; }
    int alphaPercent() const { return m_alphaPercent; }

    // "@index[-role][:alpha]" for a palette reference, the colour code otherwise.
    QString toString() const;
    void fromString(const QString &text);

    bool operator==(const TmsrlColor &other) const;
    bool operator!=(const TmsrlColor &other) const { return !(*this == other); }

private:
    QColor m_color;
    int m_paletteIndex = -1;
    QPalette::ColorRole m_paletteRole = QPalette::NoRole;
    int m_alphaPercent = 100;
};
