#pragma once

#include <QString>

class ColorPalette;
class TextStyle;

// A plain text as rich-text markup in one style: the text (characters outside
// ASCII as numeric entities, blanks as "&nbsp;" since the markup reader drops
// raw white space) in a font tag with the style's markup style, its theme
// colours those of the palette. A null string for an empty text or when
// suppressed.
QString styledMarkup(const QString &text, const TextStyle &style, const ColorPalette &palette,
                     bool suppress = false);
