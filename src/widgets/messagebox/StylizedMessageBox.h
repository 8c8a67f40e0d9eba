#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QPixmap>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QPushButton;

// The program's modal message box: an icon, a bold main text, an informative
// text, an optional detailed text and a row of standard buttons. Row 3 of the
// grid is left free for a caller's own widget.
//
// Every modal run goes through the modal seam: tests answer a box with the
// standard button they want, which is then clicked as a user would.
class StylizedMessageBox : public QDialog
{
    Q_OBJECT

public:
    StylizedMessageBox(QWidget *parent, const QPixmap &icon, const QString &text,
                       const QString &informativeText, const QString &detailedText);

    void setIconPixmap(const QPixmap &pixmap);
    void setText(const QString &text);
    void setInformativeText(const QString &text);
    void setDetailedText(const QString &text);
    QString text() const;
    QString informativeText() const;
    QString detailedText() const;

    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    void setStandardButtons(QDialogButtonBox::StandardButtons buttons);
    void setDefaultButton(QDialogButtonBox::StandardButton button);
    void setDefaultButton(QPushButton *button);

    QSize sizeHint() const override;

    // Notice with the information icon; returns the clicked standard button, 0 when closed.
    static int showMessage(QWidget *parent, const QString &title, const QString &text,
                           const QString &informativeText, const QString &detailedText,
                           QDialogButtonBox::StandardButtons buttons,
                           QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);
    // Question with the question icon; same result.
    static int showInfo(QWidget *parent, const QString &title, const QString &text,
                        const QString &informativeText, const QString &detailedText,
                        QDialogButtonBox::StandardButtons buttons,
                        QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);

    QGridLayout *m_gridLayout = nullptr;
    QPushButton *m_clickedButton = nullptr;
    int m_clickedStandardButton = QDialogButtonBox::NoButton;

signals:
    void helpRequested();
    void clicked(QAbstractButton *button);

public slots:
    int exec() override;

protected slots:
    void internal_clicked(QAbstractButton *button);

private:
    static int run(QWidget *parent, const QString &iconPath, bool question, const QString &title,
                   const QString &text, const QString &informativeText,
                   const QString &detailedText, QDialogButtonBox::StandardButtons buttons,
                   QDialogButtonBox::StandardButton defaultButton);
    int answerThroughSeam();

    QLabel *m_iconLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QLabel *m_informativeLabel = nullptr;
    QLabel *m_detailedLabel = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QDialogButtonBox::StandardButton m_defaultStandardButton = QDialogButtonBox::NoButton;
    bool m_question = false;
    bool m_runningForSeam = false;
    int m_clickCount = 0;
};
