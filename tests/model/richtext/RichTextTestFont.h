#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QString>

// The fonts of rich-text tests: DejaVu Sans Mono from fonts-dejavu-core,
// loaded by path so that metrics do not depend on what else is installed; all
// its characters have one advance, so line contents do not depend on the
// font's version.
namespace RichTextTestFont {

inline QString family()
{
    static const QString name = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans Mono") : families.first();
    }();
    return name;
}

inline QFont font(int pixelSize, bool bold = false, bool italic = false)
{
    QFont f(family());
    f.setPixelSize(pixelSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setItalic(italic);
    return f;
}

}
