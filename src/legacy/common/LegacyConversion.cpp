/*
 * Shared steps for converting old components. fillBase() works out the geometry and background
 * from clamped numbers, while carryLanguageData() passes each record through carryRecord(), with
 * XML as the go-between for two different classes. No state is kept here between calls: results go
 * into the target, and clamps are noted in the caller's LegacyBounds.
 */
#include "legacy/common/LegacyConversion.h"

#include "legacy/common/LegacyBounds.h"
#include "model/component/WysiwygLanguageData.h"
#include "model/language/LanguageDependantData.h"
#include "model/legacy_base/WebCompData.h"

#include <QDebug>

namespace LegacyConversion {

bool acceptsVersion(double version)
{
    // 2.5 has an exact binary form, so the plain comparison is dependable.
    return version == formatVersion;
}

qint64 legacyWidth(const WebCompData &legacy)
{
    // QRect's right edge is the last pixel inside, hence the 1: edges 10 and 109 give 100.
    // Widening comes before the subtraction, because far apart edges would overflow an int.
    return qint64(legacy.rect().right()) - legacy.rect().left() + 1;
}

qint64 legacyHeight(const WebCompData &legacy)
{
    return qint64(legacy.rect().bottom()) - legacy.rect().top() + 1;
}

void fillBase(const WebCompData &legacy, TmsrlDataGeneric &target, LegacyBounds &bounds,
              KeepRatioSize keepRatioSize, Background background, bool keepRatio)
{
    WysiwygGeometry &geometry = target.geometry();
    geometry.z = legacy.zIndex();
    // One statement per value: the warning names the fields in this order.
    const int x = bounds.coordinate(legacy.rect().left(), "rect x");
    const int y = bounds.coordinate(legacy.rect().top(), "rect y");
    geometry.pos = QPoint(x, y);
    const int width = bounds.length(legacyWidth(legacy), "rect width");
    const int height = bounds.length(legacyHeight(legacy), "rect height");
    const QSize size(width, height);
    geometry.size = size;
    geometry.rot = 0;
    geometry.kp_ratio = keepRatio;

    const int border = bounds.border(legacy.background().borderSize(), "border_size");
    // Starts as an invalid size, -1 by -1, so ClassDefault fails the test below and sets nothing.
    QSize ratioSize;
    switch (keepRatioSize) {
    case KeepRatioSize::SizeLessBorder:
        // A 200 by 100 box with a border of 10 gives 180 by 80; with a border of 50 the height
        // comes out 0 and the class default stays.
        ratioSize = QSize(size.width() - 2 * border, size.height() - 2 * border);
        break;
    case KeepRatioSize::Size:
        ratioSize = size;
        break;
    case KeepRatioSize::ClassDefault:
        break;
    }
    if (ratioSize.width() > 0 && ratioSize.height() > 0)
        geometry.size_kp_ratio = ratioSize;

    target.setHiddenLanguages(legacy.hiddenLanguages());
    if (background == Background::Copy) {
        target.background() = legacy.background();
        // Must follow the copy, which brings the unclamped border back.
        target.background().setBorderSize(border);
    }
}

void carryRecord(XmlMapping &source, XmlMapping &target)
{
    const QString tag = QStringLiteral("dump");
    target.fromXml(source.toXml(tag), tag);
}

bool carryLanguageData(WebCompData &legacy, TmsrlDataGeneric &target,
                       const QString &currentLanguageClass)
{
    bool all = true;
    for (LanguageDependantData *record : legacy.languageDataList().list()) {
        WysiwygLanguageData *current = target.languageData(record->language(), true, currentLanguageClass);
        if (!current) {
            // One failure does not stop the loop; the warning after it is written once, however
            // many records failed.
            all = false;
            continue;
        }
        carryRecord(*record, *current);
    }
    if (!all)
        qWarning().noquote() << "per-language records of" << legacy.className() << "not carried: class"
                             << currentLanguageClass << "cannot be created";
    return all;
}

void prepareIntermediate(const WebCompData &source, WebCompData &intermediate)
{
    intermediate.copyBaseFrom(source);
    intermediate.setPage(source.page());
}

} // namespace LegacyConversion
