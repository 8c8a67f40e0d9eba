/*
 * Declares the data held by display list placements, buttons, scripts and symbol sharing. Each
 * class hands its fixed tag code to Tag and keeps its content as members, the plain ones starting
 * at zero or false. Nested records sit in RecordLists. Where a count or a size stands beside a
 * list it is a member of its own, so changing the list by hand does not change the number with it.
 */
#pragma once

#include "swf/core/SwfFamilies.h"
#include "swf/core/SwfLayoutBuilder.h"
#include "swf/records/BasicValues.h"

namespace swfml {

// Display list placements, buttons, frame and init scripts, and the symbols
// shared between movies.

class PlaceObject2 : public Tag
{
    SWF_RECORD(PlaceObject2)
    PlaceObject2() : Tag(0x1A) {}
    // In SWF these eight flags share one byte, and an optional field is stored only when its flag
    // is set.
    bool hasEventHandler = false;
    bool hasClipDepth = false;
    bool hasName = false;
    bool hasMorph = false;
    bool hasColorTransform = false;
    bool hasTransform = false;
    bool hasID = false;
    // In SWF, replace together with hasID swaps the object at this depth for another, replace
    // alone changes the one already there, and hasID alone places a new one.
    bool replace = false;
    uint16_t depth = 0;
    uint16_t objectID = 0;
    Transform transform;
    ColorTransform2 colorTransform;
    uint16_t morph = 0;
    QByteArray name;
    // In SWF a placement with a clip depth masks the depths above its own up to this one: depth 3
    // with clipDepth 7 masks 4 to 7.
    uint16_t clipDepth = 0;
    uint16_t reserved = 0;
    uint16_t allflags1 = 0;
    uint16_t allflags2 = 0;
    RecordList events;
};

class PlaceObject3 : public Tag
{
    SWF_RECORD(PlaceObject3)
    PlaceObject3() : Tag(0x46) {}
    bool hasEventHandler = false;
    bool hasClipDepth = false;
    bool hasName = false;
    bool hasMorph = false;
    bool hasColorTransform = false;
    bool hasTransform = false;
    bool hasID = false;
    bool replace = false;
    uint8_t reserved1 = 0;
    // These three flags announce bitmapCaching, blendMode and the filter list, which PlaceObject2
    // does not have.
    bool hasCacheAsBitmap = false;
    bool hasBlendMode = false;
    bool hasFilterList = false;
    uint16_t depth = 0;
    uint16_t objectID = 0;
    Transform transform;
    ColorTransform2 colorTransform;
    uint16_t morph = 0;
    QByteArray name;
    uint16_t clipDepth = 0;
    uint8_t numFilters = 0;
    RecordList filters;
    uint8_t blendMode = 0;
    uint8_t bitmapCaching = 0;
    uint16_t reserved = 0;
    uint16_t allflags1 = 0;
    uint16_t allflags2 = 0;
    RecordList events;
};

class DefineButton : public Tag
{
    SWF_RECORD(DefineButton)
    DefineButton() : Tag(0x07) {}
    uint16_t objectID = 0;
    RecordList buttons;
    RecordList actions;
};

class DefineButton2 : public Tag
{
    SWF_RECORD(DefineButton2)
    DefineButton2() : Tag(0x22) {}
    uint16_t objectID = 0;
    uint8_t reserved = 0;
    bool menu = false;
    // In SWF this is the distance in bytes from this field to the first condition, or 0 when there
    // is none.
    uint16_t buttonsSize = 0;
    RecordList buttons;
    RecordList conditions;
};

class DoAction : public Tag
{
    SWF_RECORD(DoAction)
    DoAction() : Tag(0x0C) {}
    RecordList actions;
};

class DoInitAction : public Tag
{
    SWF_RECORD(DoInitAction)
    DoInitAction() : Tag(0x3B) {}
    // In SWF this is the ID of the sprite whose initialisation the actions belong to.
    uint16_t sprite = 0;
    RecordList actions;
};

class ImportAssets2 : public Tag
{
    SWF_RECORD(ImportAssets2)
    ImportAssets2() : Tag(0x47) {}
    QByteArray url;
    uint8_t reserved1 = 0;
    uint8_t reserved2 = 0;
    uint16_t count = 0;
    RecordList symbols;
};

class Import : public Tag
{
    SWF_RECORD(Import)
    Import() : Tag(0x39) {}
    QByteArray url;
    uint16_t count = 0;
    RecordList symbols;
};

class Export : public Tag
{
    SWF_RECORD(Export)
    Export() : Tag(0x38) {}
    uint16_t count = 0;
    RecordList symbols;
};

} // namespace swfml
