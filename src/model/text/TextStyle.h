#pragma once

#include "core/xml/XmlMapping.h"
#include "model/color/TmsrlColor.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class ColorPalette;
class HyperlinkStyle;

// How a piece of text looks: family, colours, bold, italic, underline, size in
// pixels and horizontal alignment. Stored as a nested element of its owner,
// and written as the player's one-line description, as CSS and as the style
// of the rich-text markup's font tags.
class TextStyle : public XmlMapping
{
public:
    static constexpr int minimumSize = 8;
    static constexpr int maximumSize = 400;

    TextStyle();
    TextStyle(const TextStyle &) = default;
    TextStyle &operator=(const TextStyle &) = default;
    ~TextStyle() override = default;

    const QString &family() const { return m_family; }
    const TmsrlColor &color() const { return m_color; }
    const TmsrlColor &bgColor() const { return m_bgColor; }
    bool bold() const { return m_bold; }
    bool italic() const { return m_italic; }
    bool underline() const { return m_underline; }
    double size() const { return m_size; }
    int align() const { return m_align; }

    void setFamily(const QString &family) { m_family = family; }
    void setColor(const TmsrlColor &color) { m_color = color; }
    void setBgColor(const TmsrlColor &color) { m_bgColor = color; }
    void setBold(bool bold) { m_bold = bold; }
    void setItalic(bool italic) { m_italic = italic; }
    void setUnderline(bool underline) { m_underline = underline; }
    void setAlign(int align) { m_align = align; }
    // Truncated toward zero, at least minimumSize.
    void setSize(double size) { m_size = clampSize(size); }
    // A size set as it is, without the minimum (sizes read from rich text).
    void setRawSize(int size) { m_size = size; }
    static int clampSize(double size);
    // The stored fields themselves, for the inspector sheets' bindings (which
    // write every selected component's field and compare them afterwards).
    QString *familyField() { return &m_family; }
    int *sizeField() { return &m_size; }
    bool *boldField() { return &m_bold; }
    bool *italicField() { return &m_italic; }
    bool *underlineField() { return &m_underline; }
    int *alignField() { return &m_align; }
    TmsrlColor *colorField() { return &m_color; }

    // This style with the colours and underline of hyperlinks.
    TextStyle withLinkStyle(const HyperlinkStyle &linkStyle) const;
    // Family (as stored), pixel size, weight, italic and underline.
    void applyTo(QFont &font) const;

    // "font-family=…,font-size=…,font-bold=…,font-italic=…,font-underlined=…,
    // text-align=…,font-color=…,[bg-color=…,]"
    QString toDescription() const;
    // The style as CSS declarations, its colours given by their place in the
    // theme resolved against the site's palette.
    QString toCss(const ColorPalette &palette) const;
    QString markupStyle(const ColorPalette &palette) const;

    QString alignName() const { return alignNameOf(m_align); }
    static QString alignNameOf(int flags);
    QString cssTextAlign() const;
    static QString divAlignTag(int flags);

    // The family with its percent escapes decoded and " Bold" / " Italic"
    // removed; the flags given are set (never cleared) for those suffixes.
    static QString parseFontName(const QString &name, bool *bold = nullptr, bool *italic = nullptr);
    // The CSS family list of a family name ("Times New Roman,TimesNewRoman"),
    // escaped so that no name can end the declaration or its attribute.
    static QString cssFontFamily(const QString &name, bool *bold = nullptr, bool *italic = nullptr);
    static const QStringList &fontFamilies();
    static QList<int> standardSizes();

    void map(XmlMappingContext &ctx) override;

private:
    TmsrlColor m_bgColor;
    TmsrlColor m_color;
    bool m_italic = false;
    bool m_bold = false;
    bool m_underline = false;
    int m_size = 12;
    QString m_family = QStringLiteral("Arial");
    int m_align = -1;
};
