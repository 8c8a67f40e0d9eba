/*
 * Reads and writes the grid's switch, step and sensibility, and changes them together in one call.
 */
#include "project/settings/FrameworkComponentSettings.h"

void FrameworkComponentSettings::map(XmlMappingContext &ctx)
{
    mapBool(ctx, QStringLiteral("enabled_magnetic_grid"), m_gridEnabled);
    mapInt(ctx, QStringLiteral("magnetic_grid_step"), m_gridStep, 0, 1000);
    mapInt(ctx, QStringLiteral("magnetic_grid_sensibility"), m_gridSensibility, 0, 1000);
}

// With (true, -1, 8) the grid goes on, the step stays and the sensibility becomes 8.
void FrameworkComponentSettings::setMagneticGrid(bool enabled, int step, int sensibility)
{
    m_gridEnabled = enabled;
    if (step != -1)
        m_gridStep = step;
    if (sensibility != -1)
        m_gridSensibility = sensibility;
}
