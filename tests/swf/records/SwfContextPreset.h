/*
 * Turns a short text of name=value pairs into a context, so that a table row can state the
 * surroundings of a record. Names that are left out keep the defaults of SwfContext, and an empty
 * text gives a plain context.
 */
#pragma once
// Shared by the record tests: a context described by a preset string.

#include "swf/core/SwfContext.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace swfml {

// "tagVersion=3 alpha=1" and the like.
inline SwfContext contextFrom(const QByteArray &preset)
{
    SwfContext c;
    for (const QByteArray &pair : preset.split(' ')) {
        const QList<QByteArray> kv = pair.split('=');
        // Skips the single empty piece that splitting an empty preset yields.
        if (kv.size() != 2)
            continue;
        const int v = kv[1].toInt();
        if (kv[0] == "tagVersion") c.tagVersion = v;
        else if (kv[0] == "alpha") c.alpha = v;
        else if (kv[0] == "swfVersion") c.swfVersion = v;
        else if (kv[0] == "fillBits") c.fillBits = v;
        else if (kv[0] == "lineBits") c.lineBits = v;
        else if (kv[0] == "lastInList") c.lastInList = v;
        else if (kv[0] == "wideGlyphOffsets") c.wideGlyphOffsets = v;
        else if (kv[0] == "wideMap") c.wideMap = v;
        else if (kv[0] == "glyphBits") c.glyphBits = v;
        else if (kv[0] == "advanceBits") c.advanceBits = v;
        else qFatal("unknown preset %s", kv[0].constData());
    }
    return c;
}

} // namespace swfml
