#pragma once

#include "core/xml/XmlMapping.h"
#include "model/reference/ImageReference.h"

// The small records of a previous-format gallery: one of its pictures, the
// texts of a picture in one language, the custom template of its large
// thumbnail and the pictures of its navigation buttons.

class GalleryImageItem : public XmlMapping
{
public:
    GalleryImageItem() = default;
    GalleryImageItem(const GalleryImageItem &) = default;
    GalleryImageItem &operator=(const GalleryImageItem &) = default;
    ~GalleryImageItem() override = default;

    ImageReference thumbnail_image;
    ImageReference big_image;
    bool enable_long_desc = true;
    // For a language whose texts were never edited.
    QString default_description;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override
    {
        mapObject(ctx, QStringLiteral("thumbnail_image"), thumbnail_image);
        mapObject(ctx, QStringLiteral("big_image"), big_image);
        mapBool(ctx, QStringLiteral("enable_long_desc"), enable_long_desc);
        mapString(ctx, QStringLiteral("default_description"), default_description);
    }
};

class GalleryImageTexts : public XmlMapping
{
public:
    GalleryImageTexts() = default;
    GalleryImageTexts(const GalleryImageTexts &) = default;
    GalleryImageTexts &operator=(const GalleryImageTexts &) = default;
    ~GalleryImageTexts() override = default;

    // True while the description of this language was never set.
    bool first_init = true;
    QString comment;
    QString description;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override
    {
        mapBool(ctx, QStringLiteral("first_init"), first_init);
        mapString(ctx, QStringLiteral("comment"), comment);
        mapString(ctx, QStringLiteral("description"), description);
    }
};

class GalleryCustomTemplate : public XmlMapping
{
public:
    bool has_custom_template = false;
    QString custom_template_id;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override
    {
        mapBool(ctx, QStringLiteral("has_custom_template"), has_custom_template);
        mapString(ctx, QStringLiteral("custom_template_id"), custom_template_id);
    }
};

class GalleryNavigatorButtons : public XmlMapping
{
public:
    ImageReference nav_button_prev;
    ImageReference nav_button_next;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override
    {
        mapObject(ctx, QStringLiteral("nav_button_prev"), nav_button_prev);
        mapObject(ctx, QStringLiteral("nav_button_next"), nav_button_next);
    }
};
