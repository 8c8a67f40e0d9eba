#pragma once

#include <QColor>
#include <QString>

#include <optional>

// A partial change of a rich-text format: only the members that are set change.
struct RichFormatChange
{
    std::optional<QString> family;
    std::optional<int> pixelSize;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<QColor> color;
    std::optional<int> alignment;

    void clear() { *this = RichFormatChange(); }
};
