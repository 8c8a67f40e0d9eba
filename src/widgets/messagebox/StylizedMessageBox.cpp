/*
 * Shows a message box with an icon, three levels of text and standard buttons, and returns the
 * button clicked. The static functions go through run(), which fills a local box, executes it and
 * reads the recorded button. exec() shows a real window through the modal seam, or, when an
 * answerer is installed, puts the question to it and applies the reply as a click. Both paths end
 * in internal_clicked(), which records the button, unless the box is dismissed without a click.
 */
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/WidgetUtils.h"

#include "core/modal/ModalSeam.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel *makeTextLabel(QWidget *parent, QSizePolicy::Policy vertical, const char *styleSheet)
{
    auto *label = new QLabel(parent);
    label->setSizePolicy(QSizePolicy::Preferred, vertical);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setStyleSheet(followSystemFont(QString::fromLatin1(styleSheet)));
    return label;
}

} // namespace

StylizedMessageBox::StylizedMessageBox(QWidget *parent, const QPixmap &icon, const QString &text,
                                       const QString &informativeText,
                                       const QString &detailedText)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    m_iconLabel = new QLabel(this);
    m_iconLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_iconLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // The texts take the height their wrapped lines need (a "Maximum"
    // policy capped them at the label's unwrapped hint and cut long texts).
    m_textLabel = makeTextLabel(this, QSizePolicy::Minimum, "*{font-size:13px;font-weight:bold}");
    m_informativeLabel = makeTextLabel(this, QSizePolicy::Minimum, "*{font-size:11px}");
    // Expanding gives the details the spare height ahead of the two labels above.
    m_detailedLabel = makeTextLabel(this, QSizePolicy::Expanding, "*{font-size:13px}");

    m_buttonBox = new QDialogButtonBox(this);

    m_gridLayout = new QGridLayout(this);
    // The icon spans rows 0 and 1 beside the two upper texts; the details and the buttons span
    // both columns below.
    m_gridLayout->addWidget(m_iconLabel, 0, 0, 2, 1, Qt::Alignment());
    m_gridLayout->addWidget(m_textLabel, 0, 1, 1, 1, Qt::Alignment());
    m_gridLayout->addWidget(m_informativeLabel, 1, 1, 1, 1, Qt::Alignment());
    m_gridLayout->addWidget(m_detailedLabel, 2, 0, 1, 2, Qt::Alignment());
    m_gridLayout->addWidget(m_buttonBox, 4, 0, 1, 2, Qt::Alignment());

    setIconPixmap(icon);
    setText(text);
    setInformativeText(informativeText);
    setDetailedText(detailedText);

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttonBox, &QDialogButtonBox::helpRequested, this, &StylizedMessageBox::helpRequested);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &StylizedMessageBox::internal_clicked);
}

void StylizedMessageBox::setIconPixmap(const QPixmap &pixmap) { m_iconLabel->setPixmap(pixmap); }
void StylizedMessageBox::setText(const QString &text) { m_textLabel->setText(text); }
void StylizedMessageBox::setInformativeText(const QString &text) { m_informativeLabel->setText(text); }
void StylizedMessageBox::setDetailedText(const QString &text) { m_detailedLabel->setText(text); }
QString StylizedMessageBox::text() const { return m_textLabel->text(); }
QString StylizedMessageBox::informativeText() const { return m_informativeLabel->text(); }
QString StylizedMessageBox::detailedText() const { return m_detailedLabel->text(); }

void StylizedMessageBox::setStandardButtons(QDialogButtonBox::StandardButtons buttons)
{
    m_buttonBox->setStandardButtons(buttons);
}

// The button must already be in the box, so setStandardButtons() comes first. For an absent one,
// button() returns null and the earlier default stays in place.
void StylizedMessageBox::setDefaultButton(QDialogButtonBox::StandardButton button)
{
    QPushButton *pushButton = m_buttonBox->button(button);
    if (pushButton)
        m_defaultStandardButton = button;
    setDefaultButton(pushButton);
}

void StylizedMessageBox::setDefaultButton(QPushButton *button)
{
    if (!button)
        return;
    const QList<QPushButton *> buttons = findChildren<QPushButton *>();
    // An auto-default button takes over Enter as soon as it gets the focus. Clearing the property
    // everywhere keeps Enter on the chosen button even after the user tabs to another.
    for (QPushButton *b : buttons) {
        b->setDefault(false);
        b->setAutoDefault(false);
    }
    button->setFocus(Qt::OtherFocusReason);
    button->setDefault(true);
}

QSize StylizedMessageBox::sizeHint() const
{
    // A fixed hint, independent of the texts; the layout's minimum size can still make the window
    // larger.
    return QSize(400, 100);
}

int StylizedMessageBox::exec()
{
    // Hidden when empty so that the row takes no space. It is decided here because the text may be
    // set at any time before exec().
    m_detailedLabel->setVisible(!m_detailedLabel->text().isEmpty());
    if (m_runningForSeam)
        return QDialog::exec();   // the seam shows the real window
    if (ModalSeam::answerer())
        return answerThroughSeam();
    // The seam calls exec() again to show the window, and this flag sends that inner call to
    // QDialog::exec() instead of back into the seam.
    m_runningForSeam = true;
    const int result = ModalSeam::exec(this, QStringLiteral("StylizedMessageBox"));
    m_runningForSeam = false;
    return result;
}

// A test answers the box as a message question: its code is the standard
// button to press (0 closes the box). A handler may also click a button of the
// dialog itself; that click then stands.
int StylizedMessageBox::answerThroughSeam()
{
    ModalQuestion question;
    question.kind = ModalQuestion::Message;
    question.id = QStringLiteral("StylizedMessageBox");
    question.title = windowTitle();
    question.text = text();
    question.informativeText = informativeText();
    question.icon = m_question ? ModalQuestion::Question : ModalQuestion::Information;
    question.buttons = int(m_buttonBox->standardButtons());
    question.defaultButton = int(m_defaultStandardButton);
    question.dialog = this;

    // A counter notices any click made during ask(), even a repeated click on the same button,
    // which comparing m_clickedButton would miss.
    const int clicksBefore = m_clickCount;
    const ModalAnswer answer = ModalSeam::ask(question);
    if (m_clickCount == clicksBefore) {
        // Code 0 and a code whose button is not in the box both give null, and the box is then
        // rejected.
        QPushButton *button = answer.code
            ? m_buttonBox->button(QDialogButtonBox::StandardButton(answer.code))
            : nullptr;
        if (button)
            button->click();
        else
            reject();
    }
    return result();
}

// Records the click before emitting clicked, so slots connected to that signal already see the new
// state. A button that is not a QPushButton is stored as null, and one that is not standard as
// NoButton.
void StylizedMessageBox::internal_clicked(QAbstractButton *button)
{
    ++m_clickCount;
    m_clickedButton = qobject_cast<QPushButton *>(button);
    m_clickedStandardButton = m_buttonBox->standardButton(button);
    emit clicked(button);
}

int StylizedMessageBox::run(QWidget *parent, const QString &iconPath, bool question,
                            const QString &title, const QString &text,
                            const QString &informativeText, const QString &detailedText,
                            QDialogButtonBox::StandardButtons buttons,
                            QDialogButtonBox::StandardButton defaultButton)
{
    // The box lives on the stack, so it must not be deleted on close, and its recorded button has
    // to be read before this function returns.
    StylizedMessageBox box(parent, QPixmap(), QString(), QString(), QString());
    // Affects only the icon kind reported by answerThroughSeam(); the picture shown comes from
    // iconPath.
    box.m_question = question;
    box.setWindowTitle(title);
    box.setIconPixmap(QPixmap(iconPath));
    box.setText(text);
    box.setInformativeText(informativeText);
    box.setDetailedText(detailedText);
    box.setStandardButtons(buttons);
    // Has to follow setStandardButtons(), which creates the button looked up here.
    box.setDefaultButton(defaultButton);
    box.exec();
    // Returns the button rather than the result of exec(), which tells accepted from rejected but
    // not, for example, Yes from Save.
    return box.m_clickedStandardButton;
}

int StylizedMessageBox::showMessage(QWidget *parent, const QString &title, const QString &text,
                                    const QString &informativeText,
                                    const QString &detailedText,
                                    QDialogButtonBox::StandardButtons buttons,
                                    QDialogButtonBox::StandardButton defaultButton)
{
    return run(parent, QStringLiteral(":/images/about.png"), false, title, text, informativeText,
               detailedText, buttons, defaultButton);
}

// Differs from showMessage() in the picture and in passing true for question, so an answerer sees
// a Question instead of an Information.
int StylizedMessageBox::showInfo(QWidget *parent, const QString &title, const QString &text,
                                 const QString &informativeText, const QString &detailedText,
                                 QDialogButtonBox::StandardButtons buttons,
                                 QDialogButtonBox::StandardButton defaultButton)
{
    return run(parent, QStringLiteral(":/images/infos.png"), true, title, text, informativeText,
               detailedText, buttons, defaultButton);
}

#include "moc_StylizedMessageBox.cpp"
