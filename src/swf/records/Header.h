#pragma once

#include "swf/core/SwfLayoutBuilder.h"
#include "swf/records/BasicValues.h"

namespace swfml {

// The movie record: frame size, frame rate, frame count and the tag list.
class Header : public SwfItem
{
    SWF_RECORD(Header)
    Rectangle size;
    uint16_t framerate = 0;
    uint16_t frames = 1;
    RecordList tags;
};

} // namespace swfml
