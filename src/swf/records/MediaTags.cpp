/*
 * Describes the bitmap, sound and video tags as field lists for the generic record code. The order
 * of the builder calls is the order of the fields in the tag, and neighbouring bit fields and
 * flags add up to whole bytes. A field with a condition tests a member listed before it, so that
 * member is known when the condition is asked. Each list is built on the first call and kept in a
 * function-local static.
 */
#include "swf/records/MediaTags.h"

namespace swfml {

namespace {

// A flag read from its attribute and also raised by the presence of its group.
template <class R>
std::function<void(R &, xmlNodePtr, SwfContext &)> flagOrPresent(const char *attr, bool R::*member,
                                                                 std::function<bool(xmlNodePtr)> present)
{
    return [attr, member, present](R &r, xmlNodePtr node, SwfContext &) {
        int64_t v = 0;
        // A missing attribute, or one that toInt rejects, leaves the flag as it was.
        if (SwfXml::hasAttribute(node, attr) && SwfXml::toInt(SwfXml::attribute(node, attr), &v))
            r.*member = v != 0;
        // Comes after the attribute so that the data wins: hasLoop="0" beside loop="3" ends up
        // true, and the loop word is kept.
        if (present(node))
            r.*member = true;
    };
}

} // namespace

template <int Code>
SwfLayout BitmapData<Code>::makeLayout(const char *name)
{
    using B = BitmapData<Code>;
    // Shared by the tags that hold just an id and picture bytes. The template body is in this
    // source, so a subclass with a new Code has to call it from here.
    return SwfLayoutBuilder<B>(name).word("objectID", &B::objectID).rest("data", &B::data).build();
}

SWF_RECORD_LAYOUT(DefineBits)
{
    static const SwfLayout layout = makeLayout("DefineBits");
    return layout;
}

SWF_RECORD_LAYOUT(DefineBitsJPEG2)
{
    static const SwfLayout layout = makeLayout("DefineBitsJPEG2");
    return layout;
}

SWF_RECORD_LAYOUT(DefineBitsJPEG3)
{
    // offset_to_alpha is a plain field, not derived from data: code that changes the length of the
    // picture part must set it too.
    static const SwfLayout layout = SwfLayoutBuilder<DefineBitsJPEG3>("DefineBitsJPEG3")
        .word("objectID", &DefineBitsJPEG3::objectID)
        .dword("offset_to_alpha", &DefineBitsJPEG3::offset_to_alpha)
        .rest("data", &DefineBitsJPEG3::data)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(DefineBitsLossless)
{
    // There is no colour map field here: whatever follows height goes into data, for any format.
    static const SwfLayout layout = SwfLayoutBuilder<DefineBitsLossless>("DefineBitsLossless")
        .word("objectID", &DefineBitsLossless::objectID)
        .byte("format", &DefineBitsLossless::format)
        .word("width", &DefineBitsLossless::width)
        .word("height", &DefineBitsLossless::height)
        .rest("data", &DefineBitsLossless::data)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(DefineBitsLossless2)
{
    using L = DefineBitsLossless2;
    // n_colormap takes up a byte only for format 3, so data starts 8 bytes into the body for that
    // format and 7 bytes in for the others.
    static const SwfLayout layout = SwfLayoutBuilder<L>("DefineBitsLossless2")
        .word("objectID", &L::objectID)
        .byte("format", &L::format)
        .word("width", &L::width)
        .word("height", &L::height)
        .byte("n_colormap", &L::n_colormap).when([](const L &l, const SwfContext &) { return l.format == 3; }).traced("format==3")
        .rest("data", &L::data)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(DefineSound)
{
    static const SwfLayout layout = SwfLayoutBuilder<DefineSound>("DefineSound")
        .word("objectID", &DefineSound::objectID)
        .ubits("format", &DefineSound::format, 4).warn()
        .ubits("rate", &DefineSound::rate, 2).warn()
        .flag("is16bit", &DefineSound::is16bit)
        .flag("stereo", &DefineSound::stereo)
        .dword("samples", &DefineSound::samples)
        .rest("data", &DefineSound::data)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(StartSound)
{
    using S = StartSound;
    using SwfXml::anyOf;
    // The flags run from envelope down to in point, while the fields they announce follow in the
    // opposite order. A flag byte of 0x05 sets hasLoop and hasInPoint, so the body is 2 + 1 + 4 +
    // 2 = 9 bytes: id, flags, inPoint and loop.
    static const SwfLayout layout = SwfLayoutBuilder<S>("StartSound")
        .word("objectID", &S::objectID)
        .ubits("reserved", &S::reserved, 2).notRead()
        .flag("stopPlayback", &S::stopPlayback)
        .flag("noMultiple", &S::noMultiple)
        .flag("hasEnvelope", &S::hasEnvelope).parsedBy(flagOrPresent<S>("hasEnvelope", &S::hasEnvelope, anyOf({"envelopeCount"}, {"envelopeData"})))
        .flag("hasLoop", &S::hasLoop).parsedBy(flagOrPresent<S>("hasLoop", &S::hasLoop, anyOf({"loop"})))
        .flag("hasOutPoint", &S::hasOutPoint).parsedBy(flagOrPresent<S>("hasOutPoint", &S::hasOutPoint, anyOf({"outPoint"})))
        .flag("hasInPoint", &S::hasInPoint).parsedBy(flagOrPresent<S>("hasInPoint", &S::hasInPoint, anyOf({"inPoint"})))
        .dword("inPoint", &S::inPoint).when([](const S &s, const SwfContext &) { return s.hasInPoint; })
        .dword("outPoint", &S::outPoint).when([](const S &s, const SwfContext &) { return s.hasOutPoint; })
        .word("loop", &S::loop).when([](const S &s, const SwfContext &) { return s.hasLoop; })
        .byte("envelopeCount", &S::envelopeCount).when([](const S &s, const SwfContext &) { return s.hasEnvelope; })
        .rest("envelopeData", &S::envelopeData).when([](const S &s, const SwfContext &) { return s.hasEnvelope; })
        .build();
    return layout;
}

template <int Code>
SwfLayout StreamHead<Code>::makeLayout(const char *name)
{
    using H = StreamHead<Code>;
    // The settings fill two bytes of 4 + 2 + 1 + 1 bits each, followed by sampleSize. latencySeek
    // exists only for compression 2; otherwise the body is 4 bytes long.
    return SwfLayoutBuilder<H>(name)
        .ubits("reserved", &H::reserved, 4).notRead()
        .ubits("playbackRate", &H::playbackRate, 2).warn()
        .flag("playbackSize", &H::playbackSize)
        .flag("playbackStereo", &H::playbackStereo)
        .ubits("compression", &H::compression, 4).warn()
        .ubits("soundRate", &H::soundRate, 2).warn()
        .flag("soundSize", &H::soundSize)
        .flag("soundStereo", &H::soundStereo)
        .word("sampleSize", &H::sampleSize)
        .rest("latencySeek", &H::latencySeek).when([](const H &h, const SwfContext &) { return h.compression == 2; })
            .traced("compression==2")
        .build();
}

SWF_RECORD_LAYOUT(SoundStreamHead)
{
    static const SwfLayout layout = makeLayout("SoundStreamHead");
    return layout;
}

SWF_RECORD_LAYOUT(SoundStreamHead2)
{
    static const SwfLayout layout = makeLayout("SoundStreamHead2");
    return layout;
}

SWF_RECORD_LAYOUT(SoundStreamBlock)
{
    // The size of the payload is known only once the XML has been read, so the tag length is set
    // on leaving that step: 10 bytes of data give setLength(10).
    static const SwfLayout layout = SwfLayoutBuilder<SoundStreamBlock>("SoundStreamBlock")
        .data("data", &SoundStreamBlock::data)
        .onLeave(OpParseXml, [](SoundStreamBlock &s, SwfContext &) { s.setLength(int(s.data.size())); })
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(DefineVideoStream)
{
    // reserved, deblocking and smoothing share one byte, 5 + 2 + 1 bits, which makes the body 10
    // bytes long.
    static const SwfLayout layout = SwfLayoutBuilder<DefineVideoStream>("DefineVideoStream")
        .word("objectID", &DefineVideoStream::objectID)
        .word("frames", &DefineVideoStream::frames)
        .word("width", &DefineVideoStream::width)
        .word("height", &DefineVideoStream::height)
        .ubits("reserved", &DefineVideoStream::reserved, 5).notRead()
        .ubits("deblocking", &DefineVideoStream::deblocking, 2).warn()
        .flag("smoothing", &DefineVideoStream::smoothing)
        .byte("codec", &DefineVideoStream::codec)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(VideoFrame)
{
    static const SwfLayout layout = SwfLayoutBuilder<VideoFrame>("VideoFrame")
        .word("objectID", &VideoFrame::objectID)
        .word("frame", &VideoFrame::frame)
        .rest("data", &VideoFrame::data)
        .build();
    return layout;
}

} // namespace swfml
