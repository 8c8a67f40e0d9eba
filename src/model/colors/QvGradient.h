#pragma once

#include "core/xml/XmlMapping.h"
#include "model/colors/TmsrlColor.h"

#include <QPointF>

// A two-colour linear gradient; its points are in percent of the box.
class QvGradient : public XmlMapping
{
public:
    QvGradient();
    QvGradient(const QvGradient &) = default;
    QvGradient &operator=(const QvGradient &) = default;

    void map(XmlMappingContext &ctx) override;

    QPointF pt1;
    QPointF pt2;
    TmsrlColor col1;
    TmsrlColor col2;
    bool hasGradient = false;

    bool operator==(const QvGradient &other) const;
    bool operator!=(const QvGradient &other) const { return !(*this == other); }
};
