/*
 * Supplies the exact format name that mimeDataHasComponents() looks for.
 */
#include "model/component/ComponentsMimeType.h"

QString componentsMimeType()
{
    return QStringLiteral("application/x-qt-windows-mime;version='2.5';value='tamsorel_components'");
}
