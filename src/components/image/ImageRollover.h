#pragma once

#include "core/xml/XmlMapping.h"
#include "model/reference/ImageReference.h"

#include <QSize>

class ProjectVisitor;

// The pictures of an image component and the opacity of the whole component:
// the picture shown normally, the one shown while the mouse is over the
// component (none means no roll-over) and the opacity in percent. Also held
// by the image data of the previous page format.
class ImageRollover : public XmlMapping
{
public:
    ImageRollover() = default;

    ImageReference img;
    ImageReference img_over;
    int opacity = 100;

    const ImageReference &image() const { return img; }
    int imageOpacity() const { return opacity; }
    // A new reference to the path: the previous transformation and output
    // format go with the previous picture.
    void setImage(const QString &path);
    // Both pictures are published at this size.
    void setSize(const QSize &size);
    // The two pictures, each only when it is set.
    void visit(ProjectVisitor *visitor);

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
};
