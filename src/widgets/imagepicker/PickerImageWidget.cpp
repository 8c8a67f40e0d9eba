/*
 * Writes a chosen image key into the bound reference at once, but announces it only when the
 * button reports the image as loaded. Values arriving from outside take the same path with m_quiet
 * set, so they are shown without being sent back as edits. A separate state, m_noCommonValue,
 * stands for an empty incoming value: it blanks the button and blocks choosing and removing until
 * a real value arrives.
 */
#include "widgets/imagepicker/PickerImageWidget.h"

#include "core/painting/StandardIcons.h"
#include "widgets/imagepicker/ImagePickerServices.h"
#include "widgets/imagepicker/InternalImageButton.h"

#include <QToolButton>

PickerImageWidget::PickerImageWidget(QWidget *parent) : QWidget(parent)
{
    m_imageButton = new InternalImageButton(this);
    m_imageButton->setToolTip(tr("clic here to select an image"));
    m_removeButton = new QToolButton(this);
    m_removeButton->setToolTip(tr("clic here to remove img"));
    m_removeButton->hide();
    m_removeButton->resize(m_removeSize);
    m_removeButton->setIcon(standardIcon(0));

    connect(m_removeButton, &QToolButton::clicked, this, &PickerImageWidget::onRemoveImage);
    connect(m_imageButton, &QToolButton::clicked, this, &PickerImageWidget::onSelectImage);
    connect(m_imageButton, &InternalImageButton::image_loaded, this, &PickerImageWidget::slot_imageLoaded);

    m_own = new ImageReference;
    // m_current must be set before setImageReference(), which writes through it.
    m_current = m_own;
    setImageReference(*m_own, true);
}

PickerImageWidget::~PickerImageWidget()
{
    delete m_own;
}

// Edits go straight into the field, which is not owned and must outlive its use here. Null keeps
// the present binding.
void PickerImageWidget::bindValue(ImageReference *field)
{
    if (!field)
        return;
    m_current = field;
    // The copy keeps source and target apart, since setImageReference() assigns to *m_current,
    // which is now the field itself.
    setImageReference(ImageReference(*field), true);
}

QWidget *PickerImageWidget::dialogParent() const
{
    return m_dialogParent ? m_dialogParent : window();
}

void PickerImageWidget::setImageToolTip(const QString &text)
{
    m_imageButton->setToolTip(text);
}

QPixmap PickerImageWidget::pixmap() const
{
    return m_imageButton->image();
}

void PickerImageWidget::updateRemoveButton(const QString &key)
{
    m_removeButton->setVisible(!key.isEmpty() && !m_removalForbidden);
}

void PickerImageWidget::setImageReference(const ImageReference &reference, bool quiet)
{
    updateRemoveButton(reference.ref());
    *m_current = reference;
    // Set before setImage(), because an empty key reports back within that call and
    // slot_imageLoaded() reads the flag. For a real key the flag is read later, when the load
    // ends.
    m_quiet = quiet;
    m_imageButton->setImage(reference.ref());
}

// The reference changes even if no site is open, but then no load takes place and no signal
// follows.
void PickerImageWidget::setImagePath(const QString &key, bool quiet)
{
    m_noCommonValue = false;
    updateRemoveButton(key);
    if (m_current) {
        *m_current = ImageReference(key);
        m_current->setModified(true);
        m_current->applyModification();
    }
    m_quiet = quiet;
    m_imageButton->setImage(key);
}

void PickerImageWidget::setXmlValue(const QString &value)
{
    // The bound reference is left as it was; only the display and the two actions change.
    if (value.isEmpty()) {
        m_removeButton->hide();
        m_noCommonValue = true;
        m_imageButton->update();
        return;
    }
    m_noCommonValue = false;
    if (value != m_readXml) {
        ImageReference reference;
        // Unreadable text gives a default reference, which is remembered too, so the same text is
        // not parsed again.
        if (!reference.fromXml(value, QStringLiteral("dump")))
            reference = ImageReference();
        m_readXml = value;
        m_readReference = reference;
    }
    // m_readReference is a separate copy, so later edits do not alter it and the same text
    // restores the value it was parsed to.
    setImageReference(m_readReference, true);
    m_imageButton->update();
}

void PickerImageWidget::onSelectImage()
{
    if (m_noCommonValue)
        return;
    const QString key = ImagePickerServices::chooseImage(dialogParent(), QString(), m_current->ref(),
                                                         QString());
    // A cancelled chooser returns an empty key and must not clear the image; clearing is left to
    // onRemoveImage().
    if (!key.isEmpty())
        setImagePath(key, false);
}

void PickerImageWidget::onRemoveImage()
{
    if (m_noCommonValue)
        return;
    setImagePath(QString(), false);
}

void PickerImageWidget::onTemporizedSelectImage()
{
    setImagePath(m_pendingKey, false);
}

void PickerImageWidget::slot_imageLoaded()
{
    if (m_quiet || !m_current)
        return;
    emit valueXmlChanged(m_current->toXml(QStringLiteral("dump"), true));
    emit valueChanged();
    emit new_image_has_been_loaded();
}

void PickerImageWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_imageButton->resize(width() - 2, height() - 2);
    m_removeButton->resize(m_removeSize);
    // Sits in the bottom right corner, over the image button because it was created later: in a
    // 100 by 80 widget it lies at (80, 60).
    m_removeButton->move(width() - m_removeSize.width(), height() - m_removeSize.height());
}

#include "moc_PickerImageWidget.cpp"
