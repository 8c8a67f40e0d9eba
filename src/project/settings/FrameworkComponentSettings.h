#pragma once

#include "core/xml/XmlMapping.h"

// The canvas's magnetic grid and the attraction between components.
class FrameworkComponentSettings : public XmlMapping
{
public:
    FrameworkComponentSettings() = default;
    FrameworkComponentSettings(const FrameworkComponentSettings &) = default;
    FrameworkComponentSettings &operator=(const FrameworkComponentSettings &) = default;

    void map(XmlMappingContext &ctx) override;

    // Step and sensibility change only when they are not -1.
    void setMagneticGrid(bool enabled, int step = -1, int sensibility = -1);
    bool isMagneticGridEnabled() const { return m_gridEnabled; }
    // -1 while the grid is off.
    int gridStep() const { return m_gridEnabled ? m_gridStep : -1; }
    int gridSensibility() const { return m_gridEnabled ? m_gridSensibility : -1; }

    void setComponentAttraction(bool enabled) { m_attraction = enabled; }
    bool isComponentAttractionEnabled() const { return m_attraction; }

private:
    bool m_attraction = true;
    bool m_gridEnabled = true;
    int m_gridStep = 20;
    int m_gridSensibility = 5;
};
