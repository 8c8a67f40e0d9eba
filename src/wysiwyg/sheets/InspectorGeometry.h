#pragma once

#include "wysiwyg/sheets/WysiwygInspectorGeometry.h"

// The geometry tab as the page view registers it, under "InspectorGeometry":
// adds "Set original size", which gives a single selected image component
// the pixel size of its picture (at most 2880 x 2880, ratio kept).
class InspectorGeometry : public WysiwygInspectorGeometry
{
    Q_OBJECT
public:
    explicit InspectorGeometry(QWidget *parent = nullptr);

    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override;

    // The size "Set original size" gives a picture of this pixel size; an
    // invalid size for a picture that could not be read.
    static QSize originalSizeFor(const QSize &pictureSize);

public slots:
    void onRedimToOriginalSize();

private:
    // The image component's working copy and its module, while it is the
    // one refreshed last.
    WysiwygComponentData *m_imageCopy = nullptr;
    QPointer<WysiwygModuleGeneric> m_imageModule;
};
