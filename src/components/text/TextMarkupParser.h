#pragma once

#include <QMap>
#include <QString>

// The reader every conversion of the text markup is built on. The markup is
// the root tag, then lines separated by "&#10;"; a line is a sequence of tags
// ("<key=value key=value ...>") and text runs. A tag's attributes hold for
// every following run and line until a tag sets them again, except "lnk",
// which links only the run right after the tag.
//
// parse() walks the markup and calls the hooks; a reader derives from this
// class, fills in the hooks, and takes the output. Readers are local objects
// used once: the class has no virtual destructor on purpose.
class TextMarkupParser
{
public:
    explicit TextMarkupParser(const QString &markup);

    // False when the input does not begin with the root tag; output then
    // holds the header alone.
    bool parse();
    const QString &output() const { return m_output; }

    // key=value followed by a blank, with the current value.
    QString attributeText(const QString &key) const;
    // The attribute texts of f, s, a, c, b, i, u and y, in that order.
    QString attributesText() const;
    QString attribute(const QString &key) const { return m_attributes.value(key); }

protected:
    ~TextMarkupParser() = default;

    virtual QString header() { return QString(); }
    virtual QString footer() { return QString(); }
    virtual QString textRun(const QString &text);
    virtual QString line(const QString &runs);
    virtual QString emptyLines(int count);

    // "set" for the flags b, i and u: anything but exactly "0".
    bool isSet(const QString &key) const;
    // The value of s as a number of points within 0 and maxMarkupPoints (0
    // when it is none).
    double size() const;
    // The value of f percent-decoded as UTF-8.
    QString family() const;

    QString m_input;
    QMap<QString, QString> m_attributes;
    QString m_output;
    int m_emptyLineCount = 0;

private:
    QString scanLine(const QString &line);
    void applyTag(const QString &content);
    void setDefaults();
};

// The largest font size a text holds, in points. The sheet offers up to 96;
// this leaves room for the larger sizes of older pages. Every size of a text
// is laid out on the canvas, whose work grows past any bound with the size.
constexpr double maxMarkupPoints = 200;
// The same bound in pixels, the unit of the stored pages (267).
constexpr double maxMarkupPixels = 267;

// Sizes: pixels are qRound(points × 4 / 3). The site's pixel size of a point
// size drops the fraction of the points first (10.5 gives 13, as 10 does).
int pointsToPixels(double points);
int markupPixelSize(double points);
// Numbers as the markup writes them: shortest form, six significant digits.
QString markupNumber(double value);
