#pragma once

// The redirection wizard's window: it starts the work at once, shows its log
// in a fold-away console, asks the overwrite question for the worker, and at
// the end shows the outcome with a link to the account's address.

#include "project/publication/PublicationProfile.h"
#include "project/publication/WebSiteEntry.h"

#include <QDialog>

class DetailledView;
class QAbstractButton;
class QDialogButtonBox;
class QLabel;
class QMovie;
class QPushButton;
class QTextBrowser;
class WebSiteRedirectorThread;

class UIWebSiteRedirector : public QDialog
{
    Q_OBJECT

public:
    UIWebSiteRedirector(const WebSiteEntry &site, const PublicationProfile &profile, QWidget *parent = nullptr);
    ~UIWebSiteRedirector() override;

    WebSiteRedirectorThread *thread() const { return m_thread; }
    QLabel *stateLabel() const { return m_lState; }
    QTextBrowser *log() const { return m_tbLog; }
    QPushButton *abortButton() const { return m_abort; }
    QPushButton *closeButton() const { return m_close; }

public slots:
    void on_lState_linkActivated(const QString &link);
    void internal_requestUserConfirmation(const QString &msg);
    void appendLog(const QString &msg, bool newline);
    void appendLog(const QString &msg);
    void on_dbbButtons_clicked(QAbstractButton *button);

private:
    void buildForm();

    WebSiteEntry m_site;
    PublicationProfile m_profile;
    WebSiteRedirectorThread *m_thread = nullptr; // child
    QMovie *m_loading = nullptr;                 // child
    QLabel *m_lLoading = nullptr;
    QLabel *m_lState = nullptr;
    DetailledView *m_dvDetails = nullptr;
    QTextBrowser *m_tbLog = nullptr;
    QDialogButtonBox *m_dbbButtons = nullptr;
    QPushButton *m_abort = nullptr;
    QPushButton *m_close = nullptr;
};
