#include "model/color/ColorPalette.h"

#include "core/general/ColorText.h"

QColor ColorPalette::color(int index) const
{
    if (index < 0 || index >= m_colors.size())
        return QColor(Qt::black);
    return m_colors.at(index);
}

QColor ColorPalette::dynamicColor(int index, QPalette::ColorRole role) const
{
    // QPalette reads its role table without a check.
    if (role < 0 || role >= QPalette::NColorRoles)
        return QColor(Qt::black);
    if (role == QPalette::NoRole && index >= 0 && index < m_colors.size())
        return m_colors.at(index);
    const auto it = m_palettes.constFind(index);
    if (it != m_palettes.constEnd())
        return it->brush(QPalette::Current, role).color();
    return QColor(Qt::black);
}

void ColorPalette::setColors(const QList<QColor> &colors)
{
    m_colors.clear();
    m_palettes.clear();
    for (int i = 0; i < colors.size(); ++i) {
        m_colors.append(colors.at(i));
        m_palettes.insert(i, QPalette(colors.at(i)));
    }
}

void ColorPalette::setColor(int index, const QColor &color)
{
    if (index < 0 || index >= m_colors.size())
        return;
    m_colors[index] = color;
    m_palettes.insert(index, QPalette(color));
}

namespace {

// The five colours of a site without a theme of its own, with their shades
// derived once for the whole run: the canvas asks for its site's palette for
// every component it makes, and deriving the shades again each time was a
// fifth of a crowded page's first opening. Shared read-only between threads.
const ColorPalette &themelessSitePalette()
{
    static const ColorPalette palette = [] {
        ColorPalette p;
        p.setColors({QColor(QStringLiteral("#71a434")), QColor(QStringLiteral("#9de34c")),
                     QColor(QStringLiteral("#feaf3f")), QColor(QStringLiteral("#268ab1")),
                     QColor(QStringLiteral("#e3f3fe"))});
        return p;
    }();
    return palette;
}

} // namespace

void ColorPalette::setDefaultColors()
{
    const ColorPalette &defaults = themelessSitePalette();
    m_colors = defaults.m_colors;
    m_palettes = defaults.m_palettes;
}

QString ColorPalette::colorsText() const
{
    QString text;
    for (const QColor &c : m_colors)
        text += colorToString(c, true) + QLatin1Char(',');
    return text;
}

void ColorPalette::setColorsText(const QString &text)
{
    QList<QColor> colors;
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts, Qt::CaseSensitive);
    for (const QString &part : parts)
        colors.append(colorFromString(part));
    setColors(colors);
}

namespace {

// The innermost scope of the thread.
thread_local const ColorPalette *t_scoped = nullptr;

} // namespace

const ColorPalette &ColorPalette::inScope()
{
    return t_scoped ? *t_scoped : themelessSitePalette();
}

ColorPalette::Scope::Scope(const ColorPalette &palette)
    : m_palette(palette)
    , m_outer(t_scoped)
{
    if (m_palette.m_colors.isEmpty())
        m_palette.setDefaultColors();
    t_scoped = &m_palette;
}

ColorPalette::Scope::~Scope()
{
    t_scoped = m_outer;
}

void ColorPalette::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("name"), m_name);
    QString text;
    if (ctx.isReading()) {
        mapString(ctx, QStringLiteral("colors"), text);
        m_colors.clear();
        setColorsText(text);
    } else {
        text = colorsText();
        mapString(ctx, QStringLiteral("colors"), text);
    }
}

void ColorPaletteList::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("palettes"), m_palettes);
}
