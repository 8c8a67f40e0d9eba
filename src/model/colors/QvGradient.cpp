/*
 * Gives a gradient its starting state, maps it under five keys and compares it field by field. The
 * default line runs level at half height, from 30 to 70 percent of the width, between two fully
 * transparent colours.
 */
#include "model/colors/QvGradient.h"

QvGradient::QvGradient()
    : pt1(30, 50), pt2(70, 50), col1(QColor(0, 0, 0, 0)), col2(QColor(0, 0, 0, 0))
{
}

void QvGradient::map(XmlMappingContext &ctx)
{
    mapPointF(ctx, QStringLiteral("pt1"), pt1);
    mapPointF(ctx, QStringLiteral("pt2"), pt2);
    mapObject(ctx, QStringLiteral("col1"), col1);
    mapObject(ctx, QStringLiteral("col2"), col2);
    mapBool(ctx, QStringLiteral("has_gradient"), hasGradient);
}

bool QvGradient::operator==(const QvGradient &other) const
{
    return pt1 == other.pt1 && pt2 == other.pt2 && col1 == other.col1 && col2 == other.col2
        && hasGradient == other.hasGradient;
}
