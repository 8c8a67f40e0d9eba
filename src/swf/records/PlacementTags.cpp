/*
 * Describes the tags that place objects, define buttons, run actions and import or export symbols.
 * The two placement tags are put together from three shared pieces: flags, the fields those flags
 * announce, and the event group. PlaceObject3 adds its own flags and fields between the pieces.
 * The flags have to come first because they decide which later fields are there; on an XML read
 * the presence of the data raises them.
 */
#include "swf/records/PlacementTags.h"

#include "swf/core/ItemFactories.h"
#include "swf/core/SwfRegistry.h"
#include "swf/records/TextStructures.h"

namespace swfml {

namespace {

// Fills one byte, highest bit first: objectID and transform alone give 0x02 + 0x04 = 0x06. replace
// has no data of its own to raise it, so the document must state it.
template <class P>
SwfLayoutBuilder<P> &placementFlags(SwfLayoutBuilder<P> &b)
{
    using SwfXml::anyOf;
    return b.flag("hasEventHandler", &P::hasEventHandler).presence(anyOf({"allflags1", "allflags2"}, {"events"}))
        .flag("hasClipDepth", &P::hasClipDepth).presence(anyOf({"clipDepth"}))
        .flag("hasName", &P::hasName).presence(anyOf({"name"}))
        .flag("hasMorph", &P::hasMorph).presence(anyOf({"morph"}))
        .flag("hasColorTransform", &P::hasColorTransform).presence(anyOf({}, {"colorTransform"}))
        .flag("hasTransform", &P::hasTransform).presence(anyOf({}, {"transform"}))
        .flag("hasID", &P::hasID).presence(anyOf({"objectID"}))
        .flag("replace", &P::replace);
}

// depth is unconditional; the optional fields follow in the reverse order of their flags.
template <class P>
SwfLayoutBuilder<P> &placedObject(SwfLayoutBuilder<P> &b)
{
    return b.word("depth", &P::depth)
        .word("objectID", &P::objectID).when([](const P &p, const SwfContext &) { return p.hasID; })
        .record("transform", &P::transform).when([](const P &p, const SwfContext &) { return p.hasTransform; })
        .record("colorTransform", &P::colorTransform).when([](const P &p, const SwfContext &) { return p.hasColorTransform; })
        .word("morph", &P::morph).when([](const P &p, const SwfContext &) { return p.hasMorph; })
        .string("name", &P::name).when([](const P &p, const SwfContext &) { return p.hasName; })
        .word("clipDepth", &P::clipDepth).when([](const P &p, const SwfContext &) { return p.hasClipDepth; });
}

// Kept apart from placedObject because PlaceObject3 puts its filter and blend fields in between.
// allflags2 is there only from version 6 on, so the event list starts 4 bytes into the group for
// version 5 and 6 bytes in for version 6.
template <class P>
SwfLayoutBuilder<P> &eventGroup(SwfLayoutBuilder<P> &b)
{
    auto handlers = [](const P &p, const SwfContext &) { return p.hasEventHandler; };
    return b.word("reserved", &P::reserved).notRead().when(handlers)
        .word("allflags1", &P::allflags1).when(handlers)
        .word("allflags2", &P::allflags2).when([](const P &p, const SwfContext &c) { return p.hasEventHandler && c.swfVersion > 5; })
            .traced("ctx->swfVersion>=6", handlers)
        .list("events", &P::events, only<Event>()).when(handlers);
}

} // namespace

SWF_RECORD_LAYOUT(PlaceObject2)
{
    // The helpers take the builder by non-const reference, so it needs a name; the lambda, called
    // at once, gives it one and still lets the static be built a single time.
    static const SwfLayout layout = [] {
        SwfLayoutBuilder<PlaceObject2> b("PlaceObject2");
        placementFlags(b);
        placedObject(b);
        eventGroup(b);
        return b.build();
    }();
    return layout;
}

SWF_RECORD_LAYOUT(PlaceObject3)
{
    static const SwfLayout layout = [] {
        using SwfXml::anyOf;
        using P = PlaceObject3;
        SwfLayoutBuilder<P> b("PlaceObject3");
        // The second flag byte, 5 + 3 bits, must come between the first one and depth.
        // bitmapCaching and filters without blendMode make it 0x04 + 0x01 = 0x05.
        placementFlags(b)
            .ubits("reserved1", &P::reserved1, 5).notRead()
            .flag("hasCacheAsBitmap", &P::hasCacheAsBitmap).presence(anyOf({"bitmapCaching"}))
            .flag("hasBlendMode", &P::hasBlendMode).presence(anyOf({"blendMode"}))
            .flag("hasFilterList", &P::hasFilterList).presence(anyOf({}, {"filters"}));
        // numFilters is computed from filters, and both depend on hasFilterList: with the flag
        // clear, not even a zero count is written.
        placedObject(b)
            .byte("numFilters", &P::numFilters).computed().when([](const P &p, const SwfContext &) { return p.hasFilterList; })
            .countedList("filters", &P::filters, "numFilters", filterByName).when([](const P &p, const SwfContext &) { return p.hasFilterList; })
            .byte("blendMode", &P::blendMode).when([](const P &p, const SwfContext &) { return p.hasBlendMode; })
            .byte("bitmapCaching", &P::bitmapCaching).when([](const P &p, const SwfContext &) { return p.hasCacheAsBitmap; });
        eventGroup(b);
        return b.build();
    }();
    return layout;
}

SWF_RECORD_LAYOUT(DefineButton)
{
    // Both button tags hold Button records, so the version is put into the shared context before
    // the list is handled. It is set for every operation, since the context may still hold the
    // other tag's number.
    static const SwfLayout layout = SwfLayoutBuilder<DefineButton>("DefineButton")
        .onEnter(OpAll, [](DefineButton &, SwfContext &c) { c.tagVersion = 1; })
        .word("objectID", &DefineButton::objectID)
        .list("buttons", &DefineButton::buttons, only<Button>())
        .list("actions", &DefineButton::actions, actionByName)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(DefineButton2)
{
    // buttonsSize is a plain word in this layout, neither computed from buttons nor used to bound
    // that list.
    static const SwfLayout layout = SwfLayoutBuilder<DefineButton2>("DefineButton2")
        .onEnter(OpAll, [](DefineButton2 &, SwfContext &c) { c.tagVersion = 2; })
        .word("objectID", &DefineButton2::objectID)
        .ubits("reserved", &DefineButton2::reserved, 7).notRead()
        .flag("menu", &DefineButton2::menu)
        .word("buttonsSize", &DefineButton2::buttonsSize)
        .list("buttons", &DefineButton2::buttons, only<Button>())
        .list("conditions", &DefineButton2::conditions, only<Condition>())
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(DoAction)
{
    static const SwfLayout layout = SwfLayoutBuilder<DoAction>("DoAction")
        .list("actions", &DoAction::actions, actionByName)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(DoInitAction)
{
    static const SwfLayout layout = SwfLayoutBuilder<DoInitAction>("DoInitAction")
        .word("sprite", &DoInitAction::sprite)
        .list("actions", &DoInitAction::actions, actionByName)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(ImportAssets2)
{
    // count is computed from symbols; the two reserved bytes before it are ordinary fields and
    // keep their place even when 0.
    static const SwfLayout layout = SwfLayoutBuilder<ImportAssets2>("ImportAssets2")
        .string("url", &ImportAssets2::url).warn()
        .byte("reserved1", &ImportAssets2::reserved1)
        .byte("reserved2", &ImportAssets2::reserved2)
        .word("count", &ImportAssets2::count).computed()
        .countedList("symbols", &ImportAssets2::symbols, "count", only<Symbol>())
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(Import)
{
    // Like ImportAssets2, but count follows url directly.
    static const SwfLayout layout = SwfLayoutBuilder<Import>("Import")
        .string("url", &Import::url).warn()
        .word("count", &Import::count).computed()
        .countedList("symbols", &Import::symbols, "count", only<Symbol>())
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(Export)
{
    static const SwfLayout layout = SwfLayoutBuilder<Export>("Export")
        .word("count", &Export::count).computed()
        .countedList("symbols", &Export::symbols, "count", only<Symbol>())
        .build();
    return layout;
}

} // namespace swfml
