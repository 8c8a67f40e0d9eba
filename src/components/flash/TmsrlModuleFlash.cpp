#include "components/flash/TmsrlModuleFlash.h"

#include "components/flash/TmsrlDataFlash.h"
#include "wysiwyg/canvas/WysiwygComponent.h"

#include <QPainter>

void TmsrlModuleFlash::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    if (item())
        item()->setMinimumSize(QSize(5, 5));
}

void TmsrlModuleFlash::paint(QPainter *painter)
{
    auto *movie = dynamic_cast<TmsrlDataFlash *>(componentData());
    if (!painter || !movie)
        return;
    const QSize size = movie->geometry().size;
    // QRect includes both corner points, hence the minus one: a 100 x 100 movie gives (0,0) to
    // (99,99).
    paintComponentIcon(painter, QRect(QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)),
                       movie->comp_desc.isEmpty() ? QStringLiteral("flash") : movie->comp_desc);
}

QStringList TmsrlModuleFlash::sheetNames() const
{
    // Plain texts the compiler cannot check, so renaming a sheet class means changing its name
    // here too.
    return {QStringLiteral("InspectorFlash_general"), QStringLiteral("InspectorFlash_variables"),
            QStringLiteral("InspectorGeometry")};
}

QString TmsrlModuleFlash::title() const
{
    return tr("Flash properties");
}

#include "moc_TmsrlModuleFlash.cpp"
