/*
 * Keeps two strings behind getters and setters and maps both in one routine for reading and
 * writing.
 */
#pragma once

#include "core/xml/XmlMapping.h"

// The texts of one picture of a previous-format album in one language: the
// comment shown with the picture and its tool tip.
class LegacyPhotoAlbumImageTexts : public XmlMapping
{
public:
    LegacyPhotoAlbumImageTexts() = default;
    // Both parameters are strings, so swapped arguments would compile and put the tool tip in the
    // comment's place.
    LegacyPhotoAlbumImageTexts(const QString &description, const QString &tooltip)
        : m_description(description)
        , m_tooltip(tooltip)
    {
    }
    LegacyPhotoAlbumImageTexts(const LegacyPhotoAlbumImageTexts &) = default;
    LegacyPhotoAlbumImageTexts &operator=(const LegacyPhotoAlbumImageTexts &) = default;
    ~LegacyPhotoAlbumImageTexts() override = default;

    // Returns a copy, cheap because QString shares its data until it is modified; changes to the
    // record go through setDescription().
    QString description() const { return m_description; }
    void setDescription(const QString &text) { m_description = text; }
    QString tooltip() const { return m_tooltip; }
    void setTooltip(const QString &text) { m_tooltip = text; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    // These keys are part of the page format: with other names, the texts of existing pages would
    // not be found.
    void map(XmlMappingContext &ctx) override
    {
        mapString(ctx, QStringLiteral("description"), m_description);
        mapString(ctx, QStringLiteral("tooltip"), m_tooltip);
    }

private:
    QString m_description;
    QString m_tooltip;
};
