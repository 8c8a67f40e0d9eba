/*
 * Holds three numbers for drawing text, each with a starting value, and declares the mapping that
 * reads and writes them.
 */
#pragma once

#include "core/xml/XmlMapping.h"

// How the Flash rendering draws text outlines; stored in the program settings.
class FontRenderingSettings : public XmlMapping
{
public:
    FontRenderingSettings() = default;
    FontRenderingSettings(const FontRenderingSettings &) = default;
    FontRenderingSettings &operator=(const FontRenderingSettings &) = default;

    void map(XmlMappingContext &ctx) override;

    // 0 none, 1 pixel, 2 sub-pixel.
    int gridFitType() const { return m_gridFit; }
    // Keeps the number as given: the limits 0 to 2 are passed in map(), not checked here.
    void setGridFitType(int type) { m_gridFit = type; }
    int thickness() const { return m_thickness; }
    void setThickness(int thickness) { m_thickness = thickness; }
    int sharpness() const { return m_sharpness; }
    void setSharpness(int sharpness) { m_sharpness = sharpness; }

private:
    // Same value as the last argument of mapChoice() in map(); keep the two in step.
    int m_gridFit = 2;
    int m_thickness = -110;
    int m_sharpness = -80;
};
