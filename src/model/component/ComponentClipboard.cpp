/*
 * Detects copied components by their MIME format and orders components by z; with equal z neither
 * comes before the other.
 */
#include "model/component/ComponentClipboard.h"

#include "model/component/WysiwygComponentData.h"
#include "model/component/ComponentsMimeType.h"

#include <QMimeData>

bool mimeDataHasComponents(const QMimeData *data)
{
    return data && data->hasFormat(componentsMimeType());
}

bool componentDataLessByZ(const WysiwygComponentData *a, const WysiwygComponentData *b)
{
    return a && b && a->geometry().z < b->geometry().z;
}
