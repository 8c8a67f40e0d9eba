#pragma once

#include "core/xml/XmlMapping.h"

// The effect flags of a rich text of the previous page format. Stored only:
// the conversion does not carry them.
class TextEffect : public XmlMapping
{
public:
    TextEffect() = default;
    TextEffect(const TextEffect &) = default;
    TextEffect &operator=(const TextEffect &) = default;

    bool blinking = false;
    bool marqueed = false;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
};
