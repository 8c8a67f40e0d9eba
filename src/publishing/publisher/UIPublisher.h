#pragma once

// The window that shows a publication or a local preview while it runs: the
// step, the file being sent with its byte counts, a progress bar, a console
// that folds away, and at the end how it went with links to the site. It
// cannot be closed while the publication runs: closing asks for an abort.

#include "model/sync/PublishedElementInfo.h"
#include "publishing/publisher/Publisher.h"
#include "publishing/publisher/PublisherThread.h"

#include <QDialog>
#include <QMap>
#include <QPointer>

#include <functional>

class DetailledView;
class QAbstractButton;
class QDialogButtonBox;
class QLabel;
class QMovie;
class QProgressBar;
class QPushButton;
class QPlainTextEdit;
struct PublicationRequest;

class UIPublisher : public QDialog
{
    Q_OBJECT

public:
    UIPublisher(QWidget *parent, PublicationRequest *request);
    ~UIPublisher() override;

    // The console keeps the last lines only. A large site's publication
    // reports tens of thousands, and the console lays out every line it
    // holds again whenever its width changes (the window shrinks at the end,
    // the details fold): with all of them kept, that froze the window for a
    // time that grows with the site, and their layouts held memory that did.
    static constexpr int consoleLineLimit = 10000;

    PublisherThread *publisherThread() const { return m_thread; }
    QPlainTextEdit *console() const { return m_teConsole; }
    QLabel *informationLabel() const { return m_lInformations; }
    QProgressBar *progressBar() const { return m_pbProgress; }
    QLabel *currentFileLabel() const { return m_lCurrentFile; }
    QLabel *currentFileStateLabel() const { return m_lCurrentFileState; }
    QPushButton *abortButton() const { return m_abort; }
    QPushButton *closeButton() const { return m_close; }
    bool isFinished() const { return m_finished; }

signals:
    void openWebSite();

public slots:
    void appendLog(const QString &msg, bool newline);
    void appendLog(const QString &msg);
    void lInformations_linkActivated(const QString &url);
    void internal_publisherStarted();
    void internal_publisherFinished(bool success);
    void internal_busyChanged(bool busy);
    void internal_stateChanged(const Publisher::State &state);
    void internal_statusChanged(const Publisher::Status &status);
    void internal_transfersQueued(qint64 totalBytes);
    void internal_transfertStarted(const PublishedElementInfo &element);
    void internal_bytesUploaded(const QString &url, qint64 transferred, qint64 total);
    void internal_transfertFinished(const PublishedElementInfo &element);
    void internal_resourceRemoved(const PublishedElementInfo &element);
    void internal_message(const QString &message);
    void internal_generalInformations(const QString &msg);
    void internal_informations(const QString &msg);
    void internal_consoleInformations(const QString &msg);
    void internal_generationProgress(const QString &msg, int current, int total);
    void on_dbbButtons_clicked(QAbstractButton *button);
    void updateGeometryRequested();
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    bool opensSiteOnClose() const;
    // The lines of one batch of reports are gathered and added to the
    // console at once: one layout of the log per batch, not per file.
    void beginLogChunk();
    void endLogChunk();
    // The bar and the labels likewise show the last state of a batch, once.
    void changeBar(const std::function<void(int &minimum, int &maximum, int &value)> &change);
    void showText(QLabel *label, const QString &text);
    void showWaiting();

    PublicationRequest *m_request = nullptr;
    QPointer<PublisherThread> m_thread; // child
    QString m_lastFile;
    qint64 m_lastSent = 0;
    qint64 m_lastTotal = 0;
    QMovie *m_loading = nullptr; // child
    bool m_finished = false;
    bool m_gatheringLog = false;
    bool m_logChunkWaiting = false;
    bool m_logChunkStartsLine = true;
    QString m_logChunk;
    bool m_barWaiting = false;
    int m_barMinimum = 0;
    int m_barMaximum = 0;
    int m_barValue = 0;
    QMap<QLabel *, QString> m_textsWaiting; // of this dialog's own labels

    QLabel *m_lInformations = nullptr;
    QProgressBar *m_pbProgress = nullptr;
    QLabel *m_lLoading = nullptr;
    QLabel *m_lCurrentFile = nullptr;
    QLabel *m_lCurrentFileState = nullptr;
    DetailledView *m_dvDetails = nullptr;
    QPlainTextEdit *m_teConsole = nullptr;
    QDialogButtonBox *m_dbbButtons = nullptr;
    QPushButton *m_abort = nullptr;
    QPushButton *m_close = nullptr;
};
