/*
 * Creates a default-constructed record from its element name and lists the names it can create.
 * Two sources are combined: a fixed table for structures, and the SwfRegistry families for the
 * rest. The table is asked first and the families follow in a fixed order, so the first match wins
 * if a name occurs in more than one place.
 */
#include "swf/records/RecordCatalog.h"

#include "swf/core/SwfRegistry.h"
#include "swf/records/BasicValues.h"
#include "swf/records/ControlTags.h"
#include "swf/records/FillStyles.h"
#include "swf/records/FontTextTags.h"
#include "swf/records/GlyphList.h"
#include "swf/records/Header.h"
#include "swf/records/LineTo.h"
#include "swf/records/Rest.h"
#include "swf/records/ShapeRecords.h"
#include "swf/records/TextStructures.h"

#include <QMap>
#include <functional>

namespace swfml {

namespace RecordCatalog {

namespace {
using Factory = std::function<SwfItemPtr()>;

// Wraps construction of T in a callable, so that classes of different types fit in one table.
// Every call makes a new object.
template <class T>
Factory plain()
{
    return [] { return SwfItemPtr(std::make_unique<T>()); };
}

const QMap<QByteArray, Factory> &structures()
{
    // Built on the first call and shared afterwards. A nested structure missing here and in the
    // registries cannot be created by name, so a new one needs an entry whose key is its element
    // name.
    static const QMap<QByteArray, Factory> table = {
        {"Rectangle", plain<Rectangle>()}, {"Color", plain<Color>()}, {"String", plain<String>()},
        {"Transform", plain<Transform>()}, {"ColorTransform2", plain<ColorTransform2>()},
        {"Symbol", plain<Symbol>()}, {"Parameter", plain<Parameter>()}, {"UChar", plain<UChar>()},
        {"UShort", plain<UShort>()}, {"ULong", plain<ULong>()}, {"Short", plain<Short>()},
        {"Float", plain<Float>()}, {"Rest", plain<Rest>()}, {"StyleList", plain<StyleList>()},
        {"LineStyle", plain<LineStyle>()}, {"GradientItem", plain<GradientItem>()}, {"Shape", plain<Shape>()},
        {"GlyphShape", plain<GlyphShape>()}, {"ShapeSetup", plain<ShapeSetup>()}, {"CurveTo", plain<CurveTo>()},
        {"LineTo", plain<LineTo>()}, {"TextEntry", plain<TextEntry>()}, {"TextEntry2", plain<TextEntry2>()},
        {"TextRecord6", plain<TextRecord6>()}, {"TextRecord62", plain<TextRecord62>()},
        {"TextRecord7", plain<TextRecord7>()}, {"TextRecord72", plain<TextRecord72>()},
        {"TextRecord", plain<TextRecord>()}, {"TextRecord2", plain<TextRecord2>()}, {"Kerning", plain<Kerning>()},
        {"WideKerning", plain<WideKerning>()}, {"Button", plain<Button>()}, {"Condition", plain<Condition>()},
        {"Event", plain<Event>()}, {"Header", plain<Header>()},
    };
    return table;
}
} // namespace

SwfItemPtr create(const QByteArray &elementName)
{
    // Both iterators come from the same static table, which is what makes comparing them valid.
    const auto it = structures().constFind(elementName);
    if (it != structures().constEnd())
        return it.value()();
    for (auto family : {SwfRegistry::Family::Tag, SwfRegistry::Family::Style, SwfRegistry::Family::Action,
                        SwfRegistry::Family::StackItem, SwfRegistry::Family::Filter}) {
        if (SwfItemPtr item = SwfRegistry::createByName(family, elementName))
            return item;
    }
    // An unknown name gives a null pointer and no message, so the caller has to test the result.
    return nullptr;
}

QByteArrayList names()
{
    // QMap returns its keys sorted, and the registry names are appended in row order, so the list
    // as a whole is not sorted. A name present in two sources would appear twice.
    QByteArrayList list = structures().keys();
    for (auto family : {SwfRegistry::Family::Tag, SwfRegistry::Family::Style, SwfRegistry::Family::Action,
                        SwfRegistry::Family::StackItem, SwfRegistry::Family::Filter}) {
        for (const SwfRegistry::Row &row : SwfRegistry::rows(family)) {
            // Rows without a factory are left out, because a name listed here is meant to work
            // with create().
            if (row.create)
                list << row.name;
        }
    }
    return list;
}

} // namespace RecordCatalog

} // namespace swfml
