#pragma once

#include "model/reference/ImageReference.h"
#include "widgets/imagepicker/InternalImageButton.h"

#include <QPointer>
#include <QToolButton>
#include <QWidget>

// Edits a reference to an image of the resource library: a large button that
// shows the image and opens the image chooser, and a small remove button.
// Driven by name through setXmlValue / valueXmlChanged with the reference's
// "dump" record text; a user's choice is reported once its image has loaded.
class PickerImageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PickerImageWidget(QWidget *parent = nullptr);
    ~PickerImageWidget() override;

    void bindValue(ImageReference *field);
    void setImageReference(const ImageReference &reference, bool quiet);
    void setImagePath(const QString &key, bool quiet);
    void setDialogParent(QWidget *parent) { m_dialogParent = parent; }
    QWidget *dialogParent() const;
    void forbidRemoval() { m_removalForbidden = true; }
    void setImageToolTip(const QString &text);
    QPixmap pixmap() const;

    const ImageReference *reference() const { return m_current; }
    bool hasNoCommonValue() const { return m_noCommonValue; }
    QSize sourceSize() const { return m_sourceSize; }
    void setSourceSize(const QSize &size) { m_sourceSize = size; }
    InternalImageButton *imageButton() const { return m_imageButton; }
    QToolButton *removeButton() const { return m_removeButton; }

signals:
    void valueXmlChanged(const QString &value);
    void valueChanged();
    void new_image_has_been_loaded();

public slots:
    void setXmlValue(const QString &value);
    void slot_imageLoaded();

protected slots:
    void onSelectImage();
    void onRemoveImage();
    void onTemporizedSelectImage();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateRemoveButton(const QString &key);

    ImageReference *m_current = nullptr;
    QSize m_removeSize{20, 20};
    QPointer<InternalImageButton> m_imageButton;
    QPointer<QToolButton> m_removeButton;
    QSize m_sourceSize{-1, -1};
    ImageReference *m_own = nullptr;
    bool m_noCommonValue = false;
    bool m_removalForbidden = false;
    bool m_quiet = false;
    QString m_pendingKey;
    // The last value read and what it gave: the inspector hands the same
    // value again at each selection change, and reading it is a parse.
    QString m_readXml;
    ImageReference m_readReference;
    QWidget *m_dialogParent = nullptr;
};
