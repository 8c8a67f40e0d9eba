#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class ButtonProperties;
class ColorPalette;

// The last button pictures a component drew on the canvas, with their blurred
// shadows. Rendering a button and blurring its shadow cost far more than the
// rest of a component's paint, and the canvas repaints a component for every
// click, hover or move near it while its look stays the same. Each picture is
// kept under everything it is drawn from: the whole look as stored (so a
// change made by a sheet, an undo or a site-wide style shows at once), the
// theme colours it resolves against (a stored "theme colour 1" draws anew
// when the site's theme changes), the state, size and label, the turn the shadow falls with and whether a shadow
// is drawn. Anything else makes it again.
class ButtonPictureCache
{
public:
    struct Key
    {
        QString look;
        int state = 0;
        QSize size;
        QString label;
        int rotation = 0;
        bool withShadow = false;

        bool operator==(const Key &other) const = default;
    };
    struct Picture
    {
        QImage image;
        // Null when no shadow is drawn; its place is relative to the
        // picture's top left corner.
        QImage shadow;
        QRect shadowPlace;
    };

    // The look's stored form, compared as a whole rather than field by field
    // so that no field can be forgotten, with the palette it is drawn in.
    static QString lookOf(const ButtonProperties &style, const ColorPalette &palette);

    // The picture kept under that key, or the one 'make' draws (then kept).
    const Picture &picture(const Key &key, const std::function<Picture()> &make);

private:
    // A component draws at most two buttons (a form's submit and reset).
    static constexpr std::size_t kept = 2;
    std::vector<std::pair<Key, Picture>> m_pictures; // most recently used last
};
