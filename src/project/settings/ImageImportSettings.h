/*
 * Keeps the size limit, quality and drop behaviour used when pictures are imported, and maps them
 * to XML.
 */
#pragma once

#include "core/xml/XmlMapping.h"

#include <QString>

// Image import and drag-and-drop preferences.
class ImageImportSettings : public XmlMapping
{
public:
    ImageImportSettings() = default;
    ImageImportSettings(const ImageImportSettings &) = default;
    ImageImportSettings &operator=(const ImageImportSettings &) = default;

    void map(XmlMappingContext &ctx) override;

    int maxImportSize() const { return m_maxImportSize; }
    // Stores the size unchecked; the limits 0 to 20000 are passed in map().
    void setMaxImportSize(int size) { m_maxImportSize = size; }
    int defaultQuality() const { return m_defaultQuality; }
    void setDefaultQuality(int quality) { m_defaultQuality = quality; }
    bool openDialogOnDrop() const { return m_openDialogOnDrop; }
    // "JPEG" when no format is stored.
    QString dropFormat() const;
    // Replaces both options at once; an empty format makes dropFormat() fall back to "JPEG".
    void setDropOptions(bool openDialog, const QString &format);

private:
    int m_maxImportSize = 1024;
    int m_defaultQuality = 80;
    bool m_openDialogOnDrop = false;
    QString m_dropFormat = QStringLiteral("jpeg");
};
