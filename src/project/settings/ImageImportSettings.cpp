/*
 * Maps the import preferences to XML and supplies a format when none is stored.
 */
#include "project/settings/ImageImportSettings.h"

void ImageImportSettings::map(XmlMappingContext &ctx)
{
    mapInt(ctx, QStringLiteral("default_quality"), m_defaultQuality, 0, 100);
    mapInt(ctx, QStringLiteral("max_images_size_importation"), m_maxImportSize, 0, 20000);
    mapBool(ctx, QStringLiteral("open_dialog_when_image_dragging"), m_openDialogOnDrop);
    mapString(ctx, QStringLiteral("default_format_for_image_dragging"), m_dropFormat);
}

// The answer's case varies: the fallback is upper case, the member starts as "jpeg". Compare
// without regard to case.
QString ImageImportSettings::dropFormat() const
{
    return m_dropFormat.isEmpty() ? QStringLiteral("JPEG") : m_dropFormat;
}

void ImageImportSettings::setDropOptions(bool openDialog, const QString &format)
{
    m_openDialogOnDrop = openDialog;
    m_dropFormat = format;
}
