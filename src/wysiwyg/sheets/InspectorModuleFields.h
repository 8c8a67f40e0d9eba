#pragma once

#include <QString>

class HyperLink;
class WysiwygComponentData;

// What the shared geometry and hyperlink sheets need of the component kinds
// that carry a link or a picture (image, colour zone, button). Those kinds
// live on a floor above the canvas, so their modules implement this beside
// their module base and the sheets reach it with dynamic_cast; a module that
// does not implement it gets neither a bound link nor "Set original size".
//
// Every answer concerns the working copy handed in, which the module owns:
// an address returned here is valid as long as a binding into that copy is.
class InspectorModuleFields
{
public:
    virtual ~InspectorModuleFields() = default;

    // The component's link inside the working copy (a button's sits in its
    // graphic properties); null when the kind has none.
    virtual HyperLink *linkField(WysiwygComponentData *workingCopy)
    {
        Q_UNUSED(workingCopy);
        return nullptr;
    }
    // True for a kind whose caption turns '%' into the number of articles
    // in the shop cart (the button): the link editor says so.
    virtual bool linkShowsCartCountNote() const { return false; }
    // True for a kind that can take its picture's pixel size (the image).
    virtual bool hasOriginalSize() const { return false; }
    // The key, in the site's images folder, of the picture whose size
    // "Set original size" takes; empty when there is none.
    virtual QString originalSizePicture(const WysiwygComponentData *workingCopy) const
    {
        Q_UNUSED(workingCopy);
        return QString();
    }
};
