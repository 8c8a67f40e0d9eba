/*
 * Shows a message with clickable links above up to two buttons and reports which button closed the
 * box. Both buttons start disabled and the box refuses to close until unlock() runs, so a caller
 * can show it with showModal() during some work and unlock it afterwards, while exec() unlocks it
 * at once. A click stores its index, closes the box and then emits clicked. Text and button
 * changes end in updateLayout(), which places the children by hand because there is no layout
 * object.
 */
#include "widgets/links/QvAdvancedMessageBox.h"

#include "core/modal/ModalSeam.h"
#include "widgets/links/QvAdvancedTextBrowser.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

QvAdvancedMessageBox::QvAdvancedMessageBox(QWidget *parent, const QString &title,
                                           const QString &text, const QString &button0,
                                           const QString &button1)
    : QDialog(parent)
{
    // The box is destroyed once closed, so it has to be created with new, and callers should hold
    // it through a guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    m_browser = new QvAdvancedTextBrowser(this);
    // Must come before setText() below, because the browser writes the alignment into the markup
    // at the moment the text is set.
    m_browser->setTextAlignment(Qt::AlignHCenter);
    connect(m_browser, &QvAdvancedTextBrowser::advancedTextLinkClicked, this,
            &QvAdvancedMessageBox::linkClicked);
    m_browser->show();
    if (!button0.isEmpty()) {
        m_button0 = new QPushButton(button0, this);
        connect(m_button0, &QPushButton::clicked, this, &QvAdvancedMessageBox::onClick0);
        m_button0->setEnabled(false);
        m_button0->adjustSize();
        m_button0->show();
        m_button0->setFocus(Qt::OtherFocusReason);
    }
    if (!button1.isEmpty()) {
        m_button1 = new QPushButton(button1, this);
        connect(m_button1, &QPushButton::clicked, this, &QvAdvancedMessageBox::onClick1);
        m_button1->setEnabled(false);
        m_button1->adjustSize();
        m_button1->show();
    }
    setText(text);
}

void QvAdvancedMessageBox::setText(const QString &text)
{
    // An empty text keeps the message already shown and skips the layout pass.
    if (text.isEmpty())
        return;
    m_browser->setText(text);
    updateLayout();
}

// Any index other than 0 addresses the second button. The flag is kept even when that button was
// not created.
void QvAdvancedMessageBox::setButtonVisible(int index, bool visible)
{
    (index == 0 ? m_shown0 : m_shown1) = visible;
    updateButtons();
}

void QvAdvancedMessageBox::setLink(const QString &name, const QString &address)
{
    m_browser->setLink(name, address);
}

void QvAdvancedMessageBox::setTextInteractionFlags(Qt::TextInteractionFlags flags)
{
    m_browser->setTextInteractionFlags(flags);
}

void QvAdvancedMessageBox::setOpenLinks(bool open) { m_browser->setOpenLinks(open); }
void QvAdvancedMessageBox::setLaunchAttached(bool attached) { m_browser->setLaunchAttached(attached); }

void QvAdvancedMessageBox::updateButtons()
{
    if (m_button0) {
        m_button0->setVisible(m_shown0);
        if (m_shown0)
            m_button0->setFocus(Qt::OtherFocusReason);
    }
    if (m_button1)
        m_button1->setVisible(m_shown1);
    updateLayout();
}

void QvAdvancedMessageBox::updateLayout()
{
    QSize textSize(50, 30);
    if (m_browser) {
        // A throwaway label measures the wrapped text, markup included, at no less than 300 pixels
        // wide. A measure of 300 x 40 gives a text area of 320 x 60 and a box of 370 x 160, with
        // the browser at x 25, y 30.
        auto *measure = new QLabel(this);
        measure->setText(m_browser->text());
        measure->setMinimumWidth(300);
        measure->setWordWrap(true);
        measure->adjustSize();
        textSize = QSize(measure->width() + 20, measure->height() + 20);
        measure->hide();
        measure->deleteLater();
    }
    const int boxWidth = qMax(textSize.width() + 50, 300);
    const int boxHeight = textSize.height() + 100;
    const bool first = m_button0 && m_shown0;
    const bool second = m_button1 && m_shown1;
    int x0 = 0;
    if (first) {
        const QSize s0 = m_button0->size();
        // Centres the pair with a gap of 20: in a box 370 wide, two buttons of 80 give x0 = (370 -
        // 180) / 2 = 95, and the second one starts at 195.
        x0 = second ? (boxWidth - (s0.width() + 20 + m_button1->width())) / 2 : (boxWidth - s0.width()) / 2;
        m_button0->move(x0, boxHeight - s0.height() - 20);
    }
    if (second) {
        const QSize s1 = m_button1->size();
        const int x1 = first ? x0 + m_button0->width() + 20 : 0;
        m_button1->move(x1, boxHeight - s1.height() - 20);
    }
    if (m_browser)
        m_browser->setGeometry((boxWidth - textSize.width()) / 2, 30, textSize.width(), textSize.height());
    QSize desktop(boxWidth, boxHeight);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        desktop = screen->virtualGeometry().size();
    setGeometry((desktop.width() - boxWidth) / 2, (desktop.height() - boxHeight) / 2, boxWidth, boxHeight);
}

void QvAdvancedMessageBox::showModal()
{
    setModal(true);
    show();
}

void QvAdvancedMessageBox::unlock(const QString &text)
{
    if (!text.isEmpty())
        setText(text);
    if (m_button0)
        m_button0->setEnabled(true);
    if (m_button1)
        m_button1->setEnabled(true);
    // Runs after the buttons are enabled, since a disabled widget cannot take the focus that
    // updateButtons() requests.
    updateButtons();
    m_closingAllowed = true;
}

int QvAdvancedMessageBox::exec()
{
    // Second entry, made while the seam runs the box: go straight to the real dialog loop instead
    // of into the seam again.
    if (m_runningForSeam)
        return QDialog::exec();
    unlock();
    // QDialog::exec() deletes a dialog that has WA_DeleteOnClose before it returns, so members may
    // be touched below only while this pointer is still set.
    QPointer<QvAdvancedMessageBox> self(this);
    int index = -1;
    // Catches the answer when the box deletes itself inside the seam; cut
    // below when it survives, so a later click never writes to this frame.
    const QMetaObject::Connection answer =
        connect(this, &QvAdvancedMessageBox::clicked, this, [&index](int i) { index = i; });
    m_runningForSeam = true;
    ModalSeam::exec(this, QStringLiteral("QvAdvancedMessageBox"));
    if (self) {
        disconnect(answer);
        m_runningForSeam = false;
        index = m_clickedIndex;
        if (isVisible() || !testAttribute(Qt::WA_DeleteOnClose))
            close();
        else
            deleteLater();   // answered without a window: still goes away
    }
    return index;
}

// accept() and reject() both end here, so the empty body keeps Escape from hiding the box. Closing
// goes through close() and closeEvent() instead.
void QvAdvancedMessageBox::done(int)
{
}

// Decides alone, without the base handler: that one closes through reject(), which has no effect
// here because of done().
void QvAdvancedMessageBox::closeEvent(QCloseEvent *event)
{
    if (m_closingAllowed)
        event->accept();
    else
        event->ignore();
}

void QvAdvancedMessageBox::onClick0()
{
    m_clickedIndex = 0;
    onCloseDialog();
}

void QvAdvancedMessageBox::onClick1()
{
    m_clickedIndex = 1;
    onCloseDialog();
}

void QvAdvancedMessageBox::onCloseDialog()
{
    // Set first, or closeEvent() would refuse the close() that follows. Deletion on close is
    // deferred to the event loop, so the object still exists when clicked is emitted.
    m_closingAllowed = true;
    close();
    emit clicked(m_clickedIndex);
}

#include "moc_QvAdvancedMessageBox.cpp"
