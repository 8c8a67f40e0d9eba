#pragma once

class QImage;

// Stack blur of all four channels. Its cost does not depend on the radius
// beyond the set-up of each row and column. Nothing happens below radius 1.
// Images that are not 32 bits per pixel are first made premultiplied ARGB.
void blurImage(QImage &image, int radius);
// The same blur, for an image whose red, green and blue are equal in every
// pixel (a shadow): it blurs the alpha and the grey only, two channels of
// four, and gives what blurImage() gives.
void blurGreyImage(QImage &image, int radius);
