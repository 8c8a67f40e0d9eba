#pragma once

class QImage;

// Multiplies every pixel's alpha by the opacity (percent, clamped below at
// 0); the image becomes premultiplied ARGB. Above 99 percent the image is
// left as it is. Opacity 0 is how fully transparent canvases are made.
bool setImageOpacity(QImage &image, int opacityPercent);

// Turns the image into grey levels, g = (11 red + 16 green + 5 blue) / 32,
// keeping alpha for true-colour images. Indexed images get an opaque grey
// palette (pure black entries first become mid grey). Null images are left alone.
void toGrayscale(QImage &image);
