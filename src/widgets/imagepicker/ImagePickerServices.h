#pragma once

#include <QString>
#include <functional>

class QWidget;

// What the image picker needs from the open site and the resource library.
// Those parts install their functions at start-up; until then there is no
// open site (no image is loaded) and choosing an image offers nothing.
namespace ImagePickerServices {

// The images folder (with a final "/") of the site a widget works on, empty
// when it works on no open site.
using SiteFolderFunction = std::function<QString(const QWidget *)>;
// The skins' images folder (with a final "/").
using FolderFunction = std::function<QString()>;
// Runs the resource library's image chooser: (parent, title, preselected key,
// extra) -> chosen key, empty when cancelled.
using ChooserFunction = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;

void setImagesFolder(SiteFolderFunction function);
void setSkinImagesFolder(FolderFunction function);
void setImageChooser(ChooserFunction function);
// Whether the site's images folder and the chooser are installed (the
// program checks it at start-up; the skins' folder has a default).
bool installed();

QString imagesFolder(const QWidget *widget);
QString skinImagesFolder();
QString chooseImage(QWidget *parent, const QString &title, const QString &preselected,
                    const QString &extra);

} // namespace ImagePickerServices
