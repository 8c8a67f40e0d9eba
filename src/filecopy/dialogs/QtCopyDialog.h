#pragma once

#include "filecopy/copier/QtFileCopier.h"

#include <QDialog>

#include <memory>

class QtCopyDialogPrivate;

// Follows one QtFileCopier through its runs: paths, progress, counters, rate
// and remaining time; asks the user when the copier stops on a problem, and
// cancels a running copy when closed. Never owns the copier.
class QtCopyDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int minimumDuration READ minimumDuration WRITE setMinimumDuration)
    Q_PROPERTY(bool autoClose READ autoClose WRITE setAutoClose)

public:
    explicit QtCopyDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    explicit QtCopyDialog(QtFileCopier *copier, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~QtCopyDialog() override;

    void setFileCopier(QtFileCopier *copier);
    QtFileCopier *fileCopier() const;
    int minimumDuration() const;
    void setMinimumDuration(int ms);
    bool autoClose() const;
    void setAutoClose(bool on);

    // The remaining time as shown: hours:minutes:seconds, hours not wrapped at a day.
    static QString remainingTimeText(qint64 ms);

public slots:
    void reject() override;

private slots:
    void error(int id, QtFileCopier::Error error, bool stopped);
    void stateChanged(QtFileCopier::State state);
    void done(bool error);
    void started(int id);
    void dataTransferProgress(int id, qint64 progress);
    void finished(int id, bool error);
    void canceled();
    void showProgress();
    void showDialog();

private:
    friend class QtCopyDialogPrivate;
    std::unique_ptr<QtCopyDialogPrivate> d;
};
