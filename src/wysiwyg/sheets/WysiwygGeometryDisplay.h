#pragma once

class QRect;

// What the properties window asks of its geometry sheet, which implements
// this besides being a sheet.
class WysiwygGeometryDisplay
{
public:
    virtual ~WysiwygGeometryDisplay() = default;
    // Position, size and keep-ratio fields are enabled only for one component;
    // for several they are emptied and disabled.
    virtual void setSingleSelection(bool single) = 0;
    // Shows a rectangle and a rotation without writing anything back.
    virtual void showGeometry(const QRect &rect, int rotation) = 0;
};
