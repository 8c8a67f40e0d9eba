#include "swf/records/Header.h"

#include "swf/core/SwfRegistry.h"

namespace swfml {

SWF_RECORD_LAYOUT(Header)
{
    static const SwfLayout layout = SwfLayoutBuilder<Header>("Header")
        .record("size", &Header::size)
        // A 16-bit field written high byte first: the players read it as 8.8
        // little-endian, so the attribute's low byte is the whole frame rate.
        .ubits("framerate", &Header::framerate, 16).warn()
        .word("frames", &Header::frames)
        .list("tags", &Header::tags, [](const QByteArray &n) {
            return SwfRegistry::createByName(SwfRegistry::Family::Tag, n);
        })
        .build();
    return layout;
}

} // namespace swfml
