#pragma once

#include "core/xml/XmlMapping.h"

#include <QPoint>
#include <QSize>

// A component's place on its page: the top-left corner of its bounding box as
// shown (after rotation), its unrotated size, rotation, stacking order and
// keep-ratio state.
class WysiwygGeometry : public XmlMapping
{
public:
    WysiwygGeometry() = default;
    WysiwygGeometry(const WysiwygGeometry &) = default;
    WysiwygGeometry &operator=(const WysiwygGeometry &) = default;

    QSize size_kp_ratio{100, 100};
    bool kp_ratio = false;
    QPoint pos{0, 0};
    QSize size{-1, -1};
    int rot = 0;
    int z = 0;

    bool operator==(const WysiwygGeometry &other) const;
    bool operator!=(const WysiwygGeometry &other) const { return !(*this == other); }

    // Turns the component to angle degrees keeping the centre of its bounding
    // box in place. Angles from -360 up end in 0..359; lower ones keep a
    // negative remainder.
    void setRotation(int angle);

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
};
