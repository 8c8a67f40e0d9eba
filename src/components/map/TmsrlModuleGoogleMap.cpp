/*
 * Shows a blank HTML document in a web preview created together with the module. On a reload or a
 * data change the base class does its part first, then the preview is filled or resized.
 */
#include "components/map/TmsrlModuleGoogleMap.h"

#include "components/webembed/EmbedPreview.h"

TmsrlModuleGoogleMap::TmsrlModuleGoogleMap()
    : m_preview(new EmbedPreview(this))
{
}

void TmsrlModuleGoogleMap::reload(bool newComponent)
{
    TmsrlModuleGeneric::reload(newComponent);
    m_preview->show(QStringLiteral("<html><body></body></html>"));
}

void TmsrlModuleGoogleMap::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    m_preview->resize();
}

QStringList TmsrlModuleGoogleMap::sheetNames() const
{
    return {QStringLiteral("InspectorGoogleMap_general"), QStringLiteral("InspectorGeometry")};
}

QString TmsrlModuleGoogleMap::title() const
{
    return tr("GoogleMap properties");
}

#include "moc_TmsrlModuleGoogleMap.cpp"
