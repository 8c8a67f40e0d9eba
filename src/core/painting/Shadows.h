#pragma once

#include <QImage>
#include <QRect>

// A dark grey, blurred silhouette of the image, larger by twice the radius in
// each direction (the image sits at (radius, radius) before the blur).
QImage makeShadowImage(const QImage &image, int radius);

// Makes the soft shadow of an image drawn in rect, lit from the given angle in
// degrees (0: the shadow falls 2 pixels right and 2 down), and returns the
// rectangle where the shadow image is to be drawn.
QRect placeShadow(const QRect &rect, const QImage &image, QImage &shadow, int lightAngle);
