#pragma once

#include <QDialog>
#include <QPointer>
#include <QPushButton>

#include "widgets/links/QvAdvancedTextBrowser.h"

// A self-deleting box with a link-aware message and up to two buttons; it
// reports which button closed it (0 or 1, -1 for the close box). Escape never
// closes it; neither does the close box until it is unlocked.
class QvAdvancedMessageBox : public QDialog
{
    Q_OBJECT

public:
    QvAdvancedMessageBox(QWidget *parent, const QString &title, const QString &text,
                         const QString &button0, const QString &button1);

    void showModal();
    void unlock(const QString &text = QString());
    void setText(const QString &text);
    void setButtonVisible(int index, bool visible);
    void setLink(const QString &name, const QString &address);
    void setTextInteractionFlags(Qt::TextInteractionFlags flags);
    void setOpenLinks(bool open);
    void setLaunchAttached(bool attached);
    int clickedIndex() const { return m_clickedIndex; }

    QvAdvancedTextBrowser *textBrowser() const { return m_browser; }
    QPushButton *button(int index) const { return index == 0 ? m_button0 : m_button1; }

    void done(int result) override;

signals:
    void clicked(int index);
    void linkClicked(const QString &url);

public slots:
    int exec() override;

protected slots:
    void onCloseDialog();
    void onClick0();
    void onClick1();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void updateButtons();
    void updateLayout();

    QPointer<QvAdvancedTextBrowser> m_browser;
    QPointer<QPushButton> m_button0;
    QPointer<QPushButton> m_button1;
    bool m_closingAllowed = false;
    bool m_shown0 = true;
    bool m_shown1 = true;
    int m_clickedIndex = -1;
    bool m_runningForSeam = false;
};
