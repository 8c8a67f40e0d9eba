/*
 * Holds the contents of bitmap, sound and video tags between reading and writing. Each class hands
 * its tag code to Tag and has a layout that names its members, so a new member must be added to
 * the layout as well. The two plain picture tags share one template base and the two stream heads
 * another, each pair differing in code and element name.
 */
#pragma once

#include "swf/core/SwfFamilies.h"
#include "swf/core/SwfLayoutBuilder.h"
#include "swf/records/Rest.h"

namespace swfml {

// Bitmap, sound and video tags. The compiler never decodes their payloads: a few
// descriptive fields and the encoded bytes, carried through as they are.

// An object id and the picture data (DefineBits, DefineBitsJPEG2).
template <int Code>
class BitmapData : public Tag
{
public:
    BitmapData() : Tag(Code) {}
    uint16_t objectID = 0;
    Rest data;

protected:
    // Builds the layout under the given element name; the subclass keeps the result, so each tag
    // has its own.
    static SwfLayout makeLayout(const char *name);
};

class DefineBits : public BitmapData<0x06>
{
    SWF_RECORD(DefineBits)
};

class DefineBitsJPEG2 : public BitmapData<0x15>
{
    SWF_RECORD(DefineBitsJPEG2)
};

class DefineBitsJPEG3 : public Tag
{
    SWF_RECORD(DefineBitsJPEG3)
    DefineBitsJPEG3() : Tag(0x23) {}
    uint16_t objectID = 0;
    uint32_t offset_to_alpha = 0;
    Rest data;
};

class DefineBitsLossless : public Tag
{
    SWF_RECORD(DefineBitsLossless)
    DefineBitsLossless() : Tag(0x14) {}
    uint16_t objectID = 0;
    uint8_t format = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    Rest data;
};

class DefineBitsLossless2 : public Tag
{
    SWF_RECORD(DefineBitsLossless2)
    DefineBitsLossless2() : Tag(0x24) {}
    uint16_t objectID = 0;
    uint8_t format = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    // Part of the tag only when format is 3.
    uint8_t n_colormap = 0;
    Rest data;
};

class DefineSound : public Tag
{
    SWF_RECORD(DefineSound)
    DefineSound() : Tag(0x0E) {}
    uint16_t objectID = 0;
    uint8_t format = 0;
    uint8_t rate = 0;
    bool is16bit = false;
    bool stereo = false;
    uint32_t samples = 0;
    Rest data;
};

class StartSound : public Tag
{
    SWF_RECORD(StartSound)
    StartSound() : Tag(0x0F) {}
    uint16_t objectID = 0;
    uint8_t reserved = 0;
    bool stopPlayback = false;
    bool noMultiple = false;
    // The four "has" flags decide which of the fields below are in the tag. An XML read also
    // raises them when the field is present, but code that sets a field directly must set its flag
    // too.
    bool hasEnvelope = false;
    bool hasLoop = false;
    bool hasOutPoint = false;
    bool hasInPoint = false;
    uint32_t inPoint = 0;
    uint32_t outPoint = 0;
    uint16_t loop = 0;
    uint8_t envelopeCount = 0;
    Rest envelopeData;
};

template <int Code>
class StreamHead : public Tag
{
public:
    StreamHead() : Tag(Code) {}
    uint8_t reserved = 0;
    uint8_t playbackRate = 0;
    bool playbackSize = false;
    bool playbackStereo = false;
    uint8_t compression = 0;
    uint8_t soundRate = 0;
    bool soundSize = false;
    bool soundStereo = false;
    uint16_t sampleSize = 0;
    // In the tag only when compression is 2; it takes the bytes left after sampleSize.
    Rest latencySeek;

protected:
    static SwfLayout makeLayout(const char *name);
};

class SoundStreamHead : public StreamHead<0x12>
{
    SWF_RECORD(SoundStreamHead)
};

class SoundStreamHead2 : public StreamHead<0x2D>
{
    SWF_RECORD(SoundStreamHead2)
};

class SoundStreamBlock : public Tag
{
    SWF_RECORD(SoundStreamBlock)
    SoundStreamBlock() : Tag(0x13) {}
    // After an XML read the layout sets the tag length from the size of this array.
    QByteArray data;
};

class DefineVideoStream : public Tag
{
    SWF_RECORD(DefineVideoStream)
    DefineVideoStream() : Tag(0x3C) {}
    uint16_t objectID = 0;
    uint16_t frames = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t reserved = 0;
    uint8_t deblocking = 0;
    bool smoothing = false;
    uint8_t codec = 0;
};

class VideoFrame : public Tag
{
    SWF_RECORD(VideoFrame)
    VideoFrame() : Tag(0x3D) {}
    uint16_t objectID = 0;
    uint16_t frame = 0;
    Rest data;
};

} // namespace swfml
