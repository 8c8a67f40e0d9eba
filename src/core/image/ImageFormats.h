#pragma once

#include <QString>

// Image format names and file extensions, compared and answered in lower case.
QString imageFormatExtension(const QString &format);   // "jpeg" becomes "jpg"
QString imageFormatForExtension(const QString &extension); // "jpg" becomes "jpeg"
QString webImageFormat(const QString &format);         // gif, jpeg or png; anything else png
bool isAnimatedGif(const QString &path);
