#pragma once

#include "core/xml/XmlMapping.h"

// The description (comment) and tool tip of one album picture in one
// language. The position is not stored: it is set while the search index
// collects words, to tell which picture a word was found on.
class PhotoAlbumImageTexts : public XmlMapping
{
public:
    PhotoAlbumImageTexts() = default;
    PhotoAlbumImageTexts(const QString &description, const QString &tooltip)
        : m_description(description)
        , m_tooltip(tooltip)
    {
    }
    PhotoAlbumImageTexts(const PhotoAlbumImageTexts &) = default;
    PhotoAlbumImageTexts &operator=(const PhotoAlbumImageTexts &) = default;
    ~PhotoAlbumImageTexts() override = default;

    QString description() const { return m_description; }
    void setDescription(const QString &text) { m_description = text; }
    QString tooltip() const { return m_tooltip; }
    void setTooltip(const QString &text) { m_tooltip = text; }
    int position() const { return m_position; }
    void setPosition(int position) { m_position = position; }

    bool operator==(const PhotoAlbumImageTexts &other) const
    {
        return m_description == other.m_description && m_tooltip == other.m_tooltip;
    }
    bool operator!=(const PhotoAlbumImageTexts &other) const { return !(*this == other); }

    void map(XmlMappingContext &ctx) override
    {
        mapString(ctx, QStringLiteral("description"), m_description);
        mapString(ctx, QStringLiteral("tooltip"), m_tooltip);
    }

private:
    QString m_description;
    QString m_tooltip;
    int m_position = -1;
};
