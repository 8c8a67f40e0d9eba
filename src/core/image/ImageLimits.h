#pragma once

#include <QSize>

// Bounds on the images the program decodes or produces. Image files and
// project data come from outside, so a header or a crop value must never
// make us allocate gigabytes.
namespace ImageLimits {

// Largest side accepted from a file header (the JPEG format's own limit).
constexpr int MaxSide = 65500;

// Largest image, in bytes, that a decode or a processing step may allocate.
constexpr qint64 MaxImageBytes = qint64(512) * 1024 * 1024;

// True when an image of that size at that depth (bytes per pixel) is allowed.
bool allows(const QSize &size, int bytesPerPixel = 4);

// The size shrunk proportionally (sides at least 1) until it is allowed.
QSize clamped(const QSize &size, int bytesPerPixel = 4);

// Sets the image reader's allocation limit to MaxImageBytes, so that large
// photographs decode while hostile headers are still refused. Idempotent.
void applyReaderLimit();

} // namespace ImageLimits
