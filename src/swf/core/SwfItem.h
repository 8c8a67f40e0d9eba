#pragma once

#include "swf/core/SwfContext.h"

#include <QByteArray>
#include <libxml/tree.h>
#include <memory>

namespace swfml {

class SwfLayout;
class SwfWriter;

// Base of every record of the swfml dialect: one class and one element per SWF
// record. Each class describes its fields once (layout()); the generic operations
// below read that description, so most record classes hold nothing but their
// members and their layout. Classes whose binary form follows no field kind
// override the operations themselves.
class SwfItem
{
public:
    SwfItem() = default;
    virtual ~SwfItem();
    SwfItem(const SwfItem &) = delete;
    SwfItem &operator=(const SwfItem &) = delete;

    // The field description shared by every operation of the class.
    virtual const SwfLayout &layout() const = 0;
    QByteArray elementName() const;

    virtual void dump(int indent, SwfContext &ctx);
    virtual int calcSize(SwfContext &ctx, int bitPosition);
    virtual void write(SwfWriter &writer, SwfContext &ctx);
    virtual void writeXML(xmlNodePtr parent, SwfContext &ctx);
    virtual void parseXML(xmlNodePtr node, SwfContext &ctx);

    // Size in bits at the given position, computed once and cached.
    int getSize(SwfContext &ctx, int bitPosition);
    bool hasCachedSize() const { return m_cachedSize >= 0; }

    int fileOffset() const { return m_fileOffset; }
    void setFileOffset(int offset) { m_fileOffset = offset; }

    // Family header (tag, action, style, shape record...): bits it takes for a
    // body of the given size, and writing it for a record of totalBytes.
    virtual int headerBits(int bodyBits) const;
    virtual void writeHeader(SwfWriter &writer, int totalBytes, SwfContext &ctx);
    virtual bool headerAligns() const { return false; }
    // The family code written in the header, -1 when the record has none.
    virtual int familyCode() const { return -1; }
    virtual void setFamilyCode(int) {}

protected:
    // Pieces of the write frame shared with hand-written records.
    void traceWrite(SwfWriter &writer, SwfContext &ctx);
    void checkWrittenSize(int startBits, int endBits, SwfContext &ctx);

private:
    int m_fileOffset = -1;
    int m_cachedSize = -1;
};

using SwfItemPtr = std::unique_ptr<SwfItem>;

} // namespace swfml
