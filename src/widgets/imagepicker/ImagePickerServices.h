#pragma once

#include <QString>
#include <functional>

class QWidget;

// What the image picker needs from the open site and the resource library.
// Those parts install their functions at start-up; until then there is no
// open site (no image is loaded) and choosing an image offers nothing.
namespace ImagePickerServices {

// The open site's images folder (with a final "/"), empty when no site is open.
using FolderFunction = std::function<QString()>;
// Runs the resource library's image chooser: (parent, title, preselected key,
// extra) -> chosen key, empty when cancelled.
using ChooserFunction = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;

void setImagesFolder(FolderFunction function);
void setSkinImagesFolder(FolderFunction function);
void setImageChooser(ChooserFunction function);

QString imagesFolder();
QString skinImagesFolder();
QString chooseImage(QWidget *parent, const QString &title, const QString &preselected,
                    const QString &extra);

} // namespace ImagePickerServices
