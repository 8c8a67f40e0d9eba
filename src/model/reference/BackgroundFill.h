#pragma once

#include "model/color/TmsrlColor.h"
#include "model/reference/ImageReference.h"

class ProjectVisitor;

// A colour and an image, the background of some component records.
class BackgroundFill : public XmlMapping
{
public:
    BackgroundFill() = default;
    BackgroundFill(const BackgroundFill &) = default;
    BackgroundFill &operator=(const BackgroundFill &) = default;

    TmsrlColor &color() { return m_color; }
    const TmsrlColor &color() const { return m_color; }
    ImageReference &image() { return m_image; }
    const ImageReference &image() const { return m_image; }

    // Passes the image with the visitor's page id.
    void visit(ProjectVisitor *visitor);

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    TmsrlColor m_color;
    ImageReference m_image;
};
