/*
 * Holds three process-wide functions that the image picker calls, so it needs no direct link to
 * the site or the chooser. Without a function, the images folder and the chosen key come back
 * empty, whereas the skin folder has a default path.
 */
#include "widgets/imagepicker/ImagePickerServices.h"

#include "core/installation/InstallationData.h"

namespace {
ImagePickerServices::SiteFolderFunction g_imagesFolder;
ImagePickerServices::FolderFunction g_skinImagesFolder;
ImagePickerServices::ChooserFunction g_chooser;
} // namespace

namespace ImagePickerServices {

// Each setter replaces the previous function; passing an empty one uninstalls it.
void setImagesFolder(SiteFolderFunction function) { g_imagesFolder = std::move(function); }
void setSkinImagesFolder(FolderFunction function) { g_skinImagesFolder = std::move(function); }
void setImageChooser(ChooserFunction function) { g_chooser = std::move(function); }

bool installed()
{
    return g_imagesFolder && g_chooser;
}

QString imagesFolder(const QWidget *widget)
{
    return g_imagesFolder ? g_imagesFolder(widget) : QString();
}

QString skinImagesFolder()
{
    // The default stands in for a missing function only; an empty path returned by an installed
    // one is passed on as it is.
    if (g_skinImagesFolder)
        return g_skinImagesFolder();
    return InstallationData::path(QStringLiteral("datas/skins/default/images/"));
}

QString chooseImage(QWidget *parent, const QString &title, const QString &preselected,
                    const QString &extra)
{
    return g_chooser ? g_chooser(parent, title, preselected, extra) : QString();
}

} // namespace ImagePickerServices
