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

void ColorPalette::setDefaultColors()
{
    setColors({ QColor(QStringLiteral("#71a434")), QColor(QStringLiteral("#9de34c")),
                QColor(QStringLiteral("#feaf3f")), QColor(QStringLiteral("#268ab1")),
                QColor(QStringLiteral("#e3f3fe")) });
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

ColorPalette &ColorPalette::current()
{
    static ColorPalette palette;
    if (palette.m_colors.isEmpty())
        palette.setDefaultColors();
    return palette;
}

void ColorPalette::setCurrent(const ColorPalette &palette)
{
    ColorPalette &target = current();
    target.m_name = palette.m_name;
    target.m_colors = palette.m_colors;
    target.m_palettes = palette.m_palettes;
    if (target.m_colors.isEmpty())
        target.setDefaultColors();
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
