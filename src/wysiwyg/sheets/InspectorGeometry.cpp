/*
 * Extends the geometry tab with the button that gives an image component its picture's own size.
 * refresh remembers the working copy and module the button may act on, and the click checks that
 * both still belong together before it writes the new size and notifies the manager.
 */
#include "wysiwyg/sheets/InspectorGeometry.h"

#include "core/image/ImageLoadRequest.h"
#include "model/component/WysiwygComponentData.h"
#include "project/core/WebProject.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/sheets/InspectorModuleFields.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QPushButton>

InspectorGeometry::InspectorGeometry(QWidget *parent)
    : WysiwygInspectorGeometry(parent)
{
    connect(originalSizeButton(), &QPushButton::clicked, this, &InspectorGeometry::onRedimToOriginalSize);
}

int InspectorGeometry::preferredHeight() const
{
    return 430;
}

void InspectorGeometry::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // Forgotten before anything else, so that after the early return below a click cannot reach
    // the component shown before.
    m_imageCopy = nullptr;
    m_imageModule = nullptr;
    WysiwygInspectorGeometry::refresh(workingCopy, module);
    auto *fields = dynamic_cast<InspectorModuleFields *>(module);
    const bool hasOriginalSize = fields && fields->hasOriginalSize() && workingCopy;
    // Shown or hidden only when that changes: a whole page binds here once
    // per component.
    originalSizeButton()->setVisible(hasOriginalSize);
    if (!hasOriginalSize)
        return;
    m_imageCopy = workingCopy;
    m_imageModule = module;
    manager()->addSingleSelectionWidget(originalSizeButton());
}

QSize InspectorGeometry::originalSizeFor(const QSize &pictureSize)
{
    // An unreadable picture has no size to give: the component keeps its own.
    if (pictureSize.width() <= 0 || pictureSize.height() <= 0)
        return QSize();
    // Only a picture over the limit on either side is scaled: 4000 x 3000 becomes 2880 x 2160,
    // while 2000 x 1000 stays as it is.
    QSize size = pictureSize;
    if (size.width() > 2880 || size.height() > 2880)
        size.scale(2880, 2880, Qt::KeepAspectRatio);
    return size;
}

void InspectorGeometry::onRedimToOriginalSize()
{
    // The copy is a plain pointer that does not notice deletion, so it is only compared, not
    // followed, until its module is known to be alive, to own it still and to be among the
    // manager's modules.
    if (!m_imageCopy || !m_imageModule || m_imageModule->workingCopy() != m_imageCopy
        || !manager()->modules().contains(m_imageModule.data()))
        return;
    WebProject *project = site();
    auto *fields = dynamic_cast<InspectorModuleFields *>(m_imageModule.data());
    if (!project || !fields)
        return;
    const QString picture = fields->originalSizePicture(m_imageCopy);
    if (picture.isEmpty())
        return;
    // The key is appended as it is, so the folder's path has to end with its separator.
    const QSize size = originalSizeFor(imageFileSize(project->context().imagesFolder() + picture));
    if (!size.isValid())
        return;
    m_imageCopy->geometry().size = size;
    manager()->notifyPropertyChanged();
}

#include "moc_InspectorGeometry.cpp"
