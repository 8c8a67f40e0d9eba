#pragma once

#include "swf/core/SwfItem.h"

namespace swfml {

// Raw bytes; in swfml a child element "data" holding their base64 text.
class Rest : public SwfItem
{
public:
    const SwfLayout &layout() const override;
    static std::unique_ptr<Rest> getByName(const QByteArray &name);

    int calcSize(SwfContext &ctx, int bitPosition) override;
    void write(SwfWriter &writer, SwfContext &ctx) override;
    void writeXML(xmlNodePtr parent, SwfContext &ctx) override;
    void parseXML(xmlNodePtr node, SwfContext &ctx) override;

    const QByteArray &getData() const { return data; }
    void setData(const QByteArray &bytes) { data = bytes; }

    QByteArray data;
};

} // namespace swfml
