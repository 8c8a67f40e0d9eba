#pragma once

#include "core/xml/XmlMapping.h"
#include "core/xml/XmlRecordList.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPalette>
#include <QString>

// A site colour theme: a name and an ordered list of colours. A dynamic
// colour is a pair (index, role): role 17 (QPalette::NoRole) is the theme
// colour itself, any other role the shade that a QPalette built from that
// colour derives for the role.
//
// Stored form: "name" and "colors", the colours as lower-case hexadecimal
// codes (two more digits for a translucent alpha), each followed by ",".
class ColorPalette : public XmlMapping
{
public:
    ColorPalette() = default;
    ColorPalette(const ColorPalette &) = default;
    ColorPalette &operator=(const ColorPalette &) = default;

    void map(XmlMappingContext &ctx) override;

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QList<QColor> &colors() const { return m_colors; }
    QColor color(int index) const;
    QColor dynamicColor(int index, QPalette::ColorRole role) const;

    void setColors(const QList<QColor> &colors);
    void setColor(int index, const QColor &color);
    void setDefaultColors();

    // The "colors" text in both directions.
    QString colorsText() const;
    void setColorsText(const QString &text);

    bool operator==(const ColorPalette &other) const { return m_colors == other.m_colors; }
    bool operator!=(const ColorPalette &other) const { return !(*this == other); }

    // The palette a colour given no palette resolves against on the calling
    // thread: the innermost Scope's, else the five default colours. There is
    // no palette of "the site shown". Drawing code and image jobs are handed
    // their site's palette as a value; the scope serves what a site's build
    // and a canvas item's paint reach through the model's own text and
    // drawing helpers (styles, links, menus), which take no palette.
    static const ColorPalette &inScope();

    // Makes a site's palette the one colours resolve against on this thread
    // while it lives (the paint of a site's item, a build).
    class Scope;

private:
    QString m_name;
    QList<QColor> m_colors;
    QHash<int, QPalette> m_palettes;
};

class ColorPalette::Scope
{
public:
    explicit Scope(const ColorPalette &palette);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    ColorPalette m_palette;
    const ColorPalette *m_outer;
};

// The record of a file of predefined palettes: the document element "harmony"
// holds "palettes" with one "OBJECT" per palette.
class ColorPaletteList : public XmlMapping
{
public:
    ColorPaletteList() = default;
    void map(XmlMappingContext &ctx) override;
    QList<ColorPalette> palettes() const { return m_palettes.records; }
    void setPalettes(const QList<ColorPalette> &palettes) { m_palettes.records = palettes; }

private:
    XmlRecordList<ColorPalette> m_palettes;
};
