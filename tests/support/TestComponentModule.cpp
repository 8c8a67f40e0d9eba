/*
 * Paints the test component and builds its web preview, both from the fill colour in the
 * component's data; data of another class is left unpainted and gives an empty preview.
 */
#include "TestComponentModule.h"

#include "TestComponentKind.h"

#include <QPainter>

void TmsrlModuleTestBox::paint(QPainter *painter)
{
    const auto *box = dynamic_cast<const TmsrlDataTestBox *>(data());
    if (!box)
        return;
    // Goes first, or it would cover the fill.
    paintBackground(painter);
    painter->fillRect(box->contentRect(), QColor(box->fill));
}

QStringList TmsrlModuleTestBox::sheetNames() const
{
    return { QStringLiteral("InspectorGeometry"), QStringLiteral("InspectorBackground") };
}

QString TmsrlModuleTestWeb::previewHtml() const
{
    const auto *box = dynamic_cast<const TmsrlDataTestBox *>(data());
    return box ? QStringLiteral("<body style=\"background:%1\"></body>").arg(box->fill) : QString();
}
