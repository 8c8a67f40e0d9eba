#pragma once

// A colour harmony: a main colour, a rule and the palette derived from them.
// The site's theme palette is one harmony stored in the site global settings;
// favourite harmonies live in the installation-wide "tmsrl_harmony.xml"
// (HarmonyBundle).

#include "core/xml/XmlRecordList.h"
#include "model/color/ColorPalette.h"

#include <QColor>
#include <QList>

class ColorHarmony : public XmlMapping
{
public:
    // Rule identifiers as stored (there is no 4).
    enum Rule { NoRule = 0, Analogous = 1, Monochromatic = 2, Triad = 3, Complementary = 5,
                Compound = 6, Shades = 7 };

    ColorHarmony() = default;
    ColorHarmony(const ColorHarmony &) = default;
    ColorHarmony &operator=(const ColorHarmony &) = default;
    ~ColorHarmony() override;

    QString name;
    QColor mainColor;
    ColorPalette palette;
    int rule = NoRule;

    // Same rule, main colour and palette colours, compared by RGBA value
    // (a colour built on the wheel is CMYK, its stored copy RGB); names play
    // no part.
    bool sameAs(const ColorHarmony &other) const;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
};

class HarmonyBundle : public XmlMapping
{
public:
    HarmonyBundle();
    ~HarmonyBundle() override;

    static QString fileName() { return QStringLiteral("tmsrl_harmony.xml"); }
    QString rootTag() const override { return QStringLiteral("harmony_bundle"); }

    QList<ColorHarmony> harmonies() const { return m_list.records; }
    // Appends unless an equal favourite is there or the palette is empty.
    void addHarmony(const ColorHarmony &harmony);
    // Ignores an index outside the list.
    void removeHarmony(int index);

    // Reads the file (a missing one gives an empty list). A file that cannot be
    // read is noted: save() first copies it aside (".bak") so the user's
    // favourites are not lost.
    void load(const QString &path);
    // False (with error) when the file could not be written.
    bool save(const QString &path, QString *error = nullptr);

    void map(XmlMappingContext &ctx) override;

private:
    XmlRecordList<ColorHarmony> m_list;
    bool m_unreadable = false;
};
