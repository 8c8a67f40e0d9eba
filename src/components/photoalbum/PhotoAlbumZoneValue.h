#pragma once

#include "core/xml/XmlMapping.h"

// One length of an album zone (offset or size): pixels, or a percentage of
// the container's extent, optionally clamped between bounds in pixels.
//
// Text form, used by the predefined layouts and written into the site's
// page data: the number, "%" for a percentage, "(min|max)" when a bound is
// set, then ";" ("50%(100|400);"). The script form is the same between
// single quotes without the ";".
class PhotoAlbumZoneValue : public XmlMapping
{
public:
    PhotoAlbumZoneValue() = default;
    PhotoAlbumZoneValue(const PhotoAlbumZoneValue &) = default;
    PhotoAlbumZoneValue &operator=(const PhotoAlbumZoneValue &) = default;
    ~PhotoAlbumZoneValue() override = default;

    double value = 0;
    bool is_percent = true;
    // Bounds in pixels; a bound of 0 or less does not apply.
    int min = -1;
    int max = -1;

    bool isAbsolute() const { return !is_percent; }
    // The length for a reference extent, clamped, not rounded.
    double resolve(int reference) const;

    QString toString() const;
    QString toJsString() const;
    // An empty text gives 0 pixels; bounds missing from the text (or cut
    // short) keep their values.
    void fromString(const QString &text);

    bool operator==(const PhotoAlbumZoneValue &other) const
    {
        return value == other.value && is_percent == other.is_percent && min == other.min
               && max == other.max;
    }
    bool operator!=(const PhotoAlbumZoneValue &other) const { return !(*this == other); }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    QString body() const;
};
