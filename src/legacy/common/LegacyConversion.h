#pragma once

#include "core/xml/XmlMapping.h"
#include "model/component/TmsrlDataGeneric.h"

#include <memory>

class LegacyBounds;
class WebCompData;

// The steps every conversion of a previous-format component into its current
// class shares: creating the current object by its registered name, filling
// the fields every component has (geometry, hidden languages, background),
// carrying the per-language records over, and preparing the intermediate
// object of a two-stage conversion. The kinds add their own fields between
// these steps.
namespace LegacyConversion {

// The only format version a direct conversion accepts (the page always
// passes it; a NaN is not equal to it).
constexpr double formatVersion = 2.5;
bool acceptsVersion(double version);

// A new object of the current class registered under className, for a
// direct conversion: null when version is not 2.5, when the name is not
// registered or when the class is not a T.
template <typename T = TmsrlDataGeneric>
std::unique_ptr<T> createCurrent(double version, const QString &className)
{
    if (!acceptsVersion(version))
        return nullptr;
    return XmlMapping::createInstanceOf<T>(className);
}

// What becomes of the geometry's "size_kp_ratio".
enum class KeepRatioSize {
    SizeLessBorder, // the size less twice the border (image, form, menu, buttons, album)
    Size,           // the size itself (frame, HTML code, anchor, Flash, counter, players)
    ClassDefault,   // left as the current class made it (text, colour zone)
};

// Whether the current class has a background to take the legacy one.
enum class Background { Copy, Drop };

// Fills what every component has from the legacy base fields:
// geometry "z", "pos", "size", "size_kp_ratio" (by variant), "kp_ratio"
// (keepRatio; false but for the image), "rot" left at 0; "hidden_langs";
// "background" copied whole or dropped. The unid is not carried: the current
// object keeps its own. Out-of-bounds values are clamped through bounds; a
// keep-ratio size that comes out 0 or less on either axis leaves the class
// default in place (a ratio of nothing cannot be kept).
void fillBase(const WebCompData &legacy, TmsrlDataGeneric &target, LegacyBounds &bounds,
              KeepRatioSize keepRatioSize, Background background, bool keepRatio = false);

// The legacy rectangle's width and height (right - left + 1, bottom - top + 1),
// summed in 64 bits.
qint64 legacyWidth(const WebCompData &legacy);
qint64 legacyHeight(const WebCompData &legacy);

// Carries each per-language record of the legacy object over, in list order:
// the current record of its language (of class currentLanguageClass) is
// fetched or created, and reads the legacy record's XML written under "dump";
// every field stored under the same key in both classes passes. False (some
// records not carried) when the current class cannot be created.
bool carryLanguageData(WebCompData &legacy, TmsrlDataGeneric &target,
                       const QString &currentLanguageClass);

// The "dump" step alone, for kinds that rewrite texts around it: the fields of
// source that target stores under the same keys.
void carryRecord(XmlMapping &source, XmlMapping &target);

// First steps of a two-stage conversion: the intermediate legacy object takes
// the base fields of source and its page.
void prepareIntermediate(const WebCompData &source, WebCompData &intermediate);

} // namespace LegacyConversion
