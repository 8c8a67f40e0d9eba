/*
 * Shows the progress of a QtFileCopier and asks the user what to do when a step fails. The
 * copier's signals update byte, file and time counters in the private class, and refresh() draws
 * the whole form from these counters. A change from Idle to Busy resets them from the copier's
 * queue and starts the timer that shows the dialog. An error that stops the copier opens a modal
 * question, whose result is turned into one of the copier's answer slots. Several handlers rely on
 * the copier emitting its signals before it updates its own state and map.
 */
#include "filecopy/dialogs/QtCopyDialog.h"

#include "filecopy/dialogs/QtCopyDialogForm.h"
#include "filecopy/dialogs/QtOtherDialog.h"
#include "filecopy/dialogs/QtOverwriteDialog.h"
#include "core/files/FileSystemUtil.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QTimer>

class QtCopyDialogPrivate
{
public:
    struct Request
    {
        QString source;
        QString destination;
        qint64 size = 0;
    };

    explicit QtCopyDialogPrivate(QtCopyDialog *dialog) : dialog(dialog) {}

    void init();
    void reset();
    void addRequest(int id);
    void discardChildren(int id);
    // Deferred to the event loop, so that refresh() runs after the copier has finished the slot
    // that emitted the signal and stored its new state.
    void scheduleRefresh() { QTimer::singleShot(0, dialog, &QtCopyDialog::showProgress); }
    void refresh();

    QtCopyDialog *dialog;
    // Turns null when the copier is deleted, hence the checks before its use.
    QPointer<QtFileCopier> copier;
    bool autoClose = false;
    QTimer *showTimer = nullptr;
    // Times the current request, not the whole run; finished() adds the results up in
    // finishedElapsed.
    QElapsedTimer startTime;
    QMap<int, Request> requests;
    // Counts files and folders together; refresh() subtracts finishedFolders to get the files.
    int finished = 0;
    // Bytes expected for the run. It is corrected as sizes turn out different and as requests
    // fail.
    qint64 totalSize = 0;
    qint64 currentDone = 0;
    qint64 finishedBytes = 0;
    qint64 currentElapsed = 0;
    qint64 finishedElapsed = 0;
    int folders = 0;
    int finishedFolders = 0;
    int currentId = -1;
    Ui_QtCopyDialog form;
};

void QtCopyDialogPrivate::init()
{
    form.setupUi(dialog);
    // Both buttons end in reject(), which decides by the copier's state whether there is something
    // to cancel.
    QObject::connect(form.cancelButton, &QPushButton::clicked, dialog, &QtCopyDialog::reject);
    QObject::connect(form.closeButton, &QPushButton::clicked, dialog, &QtCopyDialog::reject);
    qRegisterMetaType<qint64>("qint64");
    showTimer = new QTimer(dialog);
    // A run that ends within two seconds does not open the dialog, because going Idle stops this
    // timer.
    showTimer->setInterval(2000);
    showTimer->setSingleShot(true);
    QObject::connect(showTimer, &QTimer::timeout, dialog, &QtCopyDialog::showDialog);
    startTime.start();
}

void QtCopyDialogPrivate::reset()
{
    finished = 0;
    totalSize = currentDone = finishedBytes = 0;
    currentElapsed = finishedElapsed = 0;
    folders = finishedFolders = 0;
    currentId = -1;
    requests.clear();
    // Takes over what is queued at this moment, so the requests must be in the copier before it
    // turns Busy.
    if (copier) {
        const QList<int> ids = copier->requestIds();
        for (int id : ids)
            addRequest(id);
    }
    refresh();
}

void QtCopyDialogPrivate::addRequest(int id)
{
    Request request;
    request.source = copier->sourcePath(id);
    request.destination = copier->destinationPath(id);
    const QFileInfo info(request.source);
    request.size = info.isFile() ? info.size() : 0;
    if (copier->isDir(id)) {
        ++folders;
        request.size = 0;
    }
    // Takes out the size stored earlier under this id, 0 if there is none, so that adding an id
    // again does not count its bytes twice.
    totalSize -= requests.value(id).size;
    requests.insert(id, request);
    totalSize += request.size;
}

// Counts the descendants of a failed folder as finished and removes their bytes from the total.
// For files of 10 and 20 bytes and a subfolder with one of 5, finished grows by 4, finishedFolders
// by 1 and the total shrinks by 35. It works only while the copier still knows the ids, that is,
// during its finished() signal.
void QtCopyDialogPrivate::discardChildren(int id)
{
    if (!copier || !copier->isDir(id))
        return;
    const QList<int> children = copier->childIds(id);
    for (int child : children) {
        ++finished;
        totalSize -= requests.value(child).size;
        if (copier->isDir(child)) {
            ++finishedFolders;
            discardChildren(child);
        }
    }
}

QString QtCopyDialog::remainingTimeText(qint64 ms)
{
    // Whole hours, not a time of day: 25 hours read "25:00:00".
    if (ms < 0)
        ms = 0;
    // Parts of a second are cut off: 3725000 ms are 3725 s, shown as "01:02:05".
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void QtCopyDialogPrivate::refresh()
{
    // With 5 of 12 requests finished, 2 of them among 3 folders, this reads "3 / 9 files".
    form.filesLabel->setText(QtCopyDialog::tr("%1 / %2 files")
                                 .arg(finished - finishedFolders)
                                 .arg(requests.size() - folders));
    form.dirsLabel->setText(folders == 0 ? QString()
                                         : QtCopyDialog::tr("%1 / %2 dirs").arg(finishedFolders).arg(folders));
    const qint64 done = finishedBytes + currentDone;
    const qint64 total = totalSize;
    const qint64 elapsed = finishedElapsed + currentElapsed;
    form.completedLabel->setText(
        QtCopyDialog::tr("%1 of %2 completed").arg(FileSystemUtil::sizeToString(done), FileSystemUtil::sizeToString(total)));
    // Adding 0.5 rounds to the nearest number: 2 of 3 bytes give 67. A total of 0 counts as
    // complete, which also avoids a division by zero.
    const int percent = total <= 0 ? 100 : int(double(done) * 100.0 / double(total) + 0.5);
    form.totalProgressBar->setValue(percent);
    const QString word = (copier && copier->state() != QtFileCopier::Idle) ? QtCopyDialog::tr("Copying...")
                                                                            : QtCopyDialog::tr("Done");
    dialog->setWindowTitle(QtCopyDialog::tr("%1% of %2 (%3)").arg(percent).arg(FileSystemUtil::sizeToString(total), word));
    const QString rate = elapsed <= 0 ? QtCopyDialog::tr("0 B")
                                      : FileSystemUtil::sizeToString(qint64(double(done) * 1000.0 / double(elapsed)));
    // Assumes the average speed so far continues. With 100 of 300 bytes done in 2000 ms, the whole
    // takes 6000 ms, so 4000 ms remain. Should more be done than expected, the negative result is
    // shown as zero.
    const QString remaining =
        done <= 0 ? QStringLiteral("00:00:00")
                  : QtCopyDialog::remainingTimeText(qint64(double(total) * double(elapsed) / double(done) - double(elapsed) + 0.5));
    form.remainingLabel->setText(QtCopyDialog::tr("%1/s ( %2 remaining )").arg(rate, remaining));

    // Nothing has started since the last reset.
    if (currentId == -1) {
        form.currentProgressBar->setValue(0);
        form.sourceLineEdit->clear();
        form.destLineEdit->clear();
        return;
    }
    const Request current = requests.value(currentId);
    int currentPercent;
    // No request is open in the copier, so the one still displayed has ended.
    if (copier && copier->currentId() == -1)
        currentPercent = 100;
    else
        currentPercent = current.size <= 0 ? 0 : int(double(currentDone) * 100.0 / double(current.size) + 0.5);
    form.currentProgressBar->setValue(currentPercent);
    form.sourceLineEdit->setText(current.source);
    form.destLineEdit->setText(current.destination);
}

QtCopyDialog::QtCopyDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , d(std::make_unique<QtCopyDialogPrivate>(this))
{
    d->init();
}

QtCopyDialog::QtCopyDialog(QtFileCopier *copier, QWidget *parent, Qt::WindowFlags flags)
    : QtCopyDialog(parent, flags)
{
    setFileCopier(copier);
}

QtCopyDialog::~QtCopyDialog() = default;

void QtCopyDialog::setFileCopier(QtFileCopier *copier)
{
    if (copier == d->copier)
        return;
    // A copier in the middle of a run is ignored and the former one stays connected, because the
    // counters could not be built up from the start.
    if (copier && copier->state() != QtFileCopier::Idle)
        return;
    if (d->copier)
        disconnect(d->copier, nullptr, this, nullptr);
    d->copier = copier;
    if (!copier)
        return;
    connect(copier, &QtFileCopier::error, this, &QtCopyDialog::error);
    connect(copier, &QtFileCopier::stateChanged, this, &QtCopyDialog::stateChanged);
    connect(copier, &QtFileCopier::started, this, &QtCopyDialog::started);
    connect(copier, &QtFileCopier::done, this, &QtCopyDialog::done);
    connect(copier, &QtFileCopier::dataTransferProgress, this, &QtCopyDialog::dataTransferProgress);
    connect(copier, &QtFileCopier::finished, this, &QtCopyDialog::finished);
    connect(copier, &QtFileCopier::canceled, this, &QtCopyDialog::canceled);
}

QtFileCopier *QtCopyDialog::fileCopier() const { return d->copier; }
int QtCopyDialog::minimumDuration() const { return d->showTimer->interval(); }
void QtCopyDialog::setMinimumDuration(int ms) { d->showTimer->setInterval(ms); }
bool QtCopyDialog::autoClose() const { return d->autoClose; }
void QtCopyDialog::setAutoClose(bool on) { d->autoClose = on; }

// Escape and closing the window also end here, so they cancel a running copy just as the button
// does.
void QtCopyDialog::reject()
{
    if (d->copier && d->copier->state() != QtFileCopier::Idle)
        d->copier->cancelAll();
    QDialog::reject();
}

void QtCopyDialog::error(int id, QtFileCopier::Error code, bool stopped)
{
    // Without stopped the copier is not waiting, so there is nothing to ask.
    if (!stopped || !d->copier)
        return;
    d->refresh();
    // A question must be visible at once, whether or not the minimum duration has passed.
    showDialog();
    // A copy, not a reference: exec() runs an event loop of its own, in which the map can change.
    const QtCopyDialogPrivate::Request request = d->requests.value(id);
    QPointer<QtFileCopier> copier = d->copier;
    int result;
    if (code == QtFileCopier::DestinationExists) {
        QtOverwriteDialog question(this);
        result = question.exec(request.source, request.destination);
        // The copier may have been deleted while the question was open.
        if (!copier)
            return;
        switch (result) {
        // cancelAll() leaves the copier in WaitingForAnswer, so retry() is still accepted and ends
        // the wait. The cancellation has to be requested first, before the worker is told to go
        // on.
        case 0: copier->cancelAll(); copier->retry(); break;
        case 1: copier->skip(); break;
        case 2: copier->skipAll(); break;
        case 3: copier->overwrite(); break;
        case 4: copier->overwriteAll(); break;
        default: copier->retry(); break;
        }
        return;
    }
    QString message;
    switch (code) {
    case QtFileCopier::SourceMissing: message = tr("Source doesn't exist."); break;
    case QtFileCopier::SourceIsFolder: message = tr("Source file is a directory. Omitting source directory."); break;
    case QtFileCopier::SourceIsFile: message = tr("Source directory is a file. Omitting source file."); break;
    case QtFileCopier::DestinationPathMissing: message = tr("Path to destination does not exist."); break;
    case QtFileCopier::CannotCreateFolder: message = tr("Cannot create destination directory."); break;
    case QtFileCopier::CannotOpenSource: message = tr("Cannot open source file. Please check permissions."); break;
    case QtFileCopier::CannotOpenDestination:
        message = tr("Cannot open destination file. Please check permissions.");
        break;
    case QtFileCopier::CannotRemoveDestination: message = tr("Force: Cannot remove destination file."); break;
    case QtFileCopier::CannotCreateLink: message = tr("Cannot create symbolic link targeting to source."); break;
    case QtFileCopier::CannotReadSource: message = tr("Cannot read source file."); break;
    case QtFileCopier::CannotWriteDestination: message = tr("Cannot write destination file."); break;
    case QtFileCopier::CannotRemoveSource: message = tr("Cannot remove source."); break;
    // Codes without a text of their own show their number, such as 14 for Canceled.
    default: message = tr("Error code: %1").arg(int(code)); break;
    }
    QtOtherDialog question(this);
    result = question.exec(request.source, request.destination, tr("Copy Warning"), message);
    if (!copier)
        return;
    switch (result) {
    case 0: copier->cancelAll(); copier->retry(); break;
    case 1: copier->skip(); break;
    case 2: copier->skipAll(); break;
    default: copier->retry(); break;
    }
}

void QtCopyDialog::stateChanged(QtFileCopier::State state)
{
    switch (state) {
    case QtFileCopier::Busy:
        // The copier reports a change before storing it: still Idle means a new run.
        if (d->copier && d->copier->state() == QtFileCopier::Idle) {
            d->reset();
            d->showTimer->start();
        }
        // Also runs after an answer, so the time the question stood open is not counted as copying
        // time.
        d->startTime.restart();
        d->form.cancelButton->setEnabled(true);
        d->form.closeButton->setEnabled(false);
        break;
    case QtFileCopier::WaitingForAnswer:
        d->showTimer->stop();
        d->form.cancelButton->setEnabled(true);
        d->form.closeButton->setEnabled(false);
        break;
    case QtFileCopier::Idle:
        d->showTimer->stop();
        d->refresh();
        // The copier still reports its old state here, so refresh() has just written "Copying..."
        // into the title; this line replaces it.
        setWindowTitle(tr("100% of %1 (Done)").arg(FileSystemUtil::sizeToString(d->totalSize)));
        d->form.cancelButton->setEnabled(false);
        d->form.closeButton->setEnabled(true);
        break;
    }
}

void QtCopyDialog::done(bool)
{
    if (d->autoClose)
        accept();
}

void QtCopyDialog::started(int id)
{
    d->startTime.restart();
    d->currentDone = 0;
    d->currentElapsed = 0;
    d->currentId = id;
    auto it = d->requests.find(id);
    if (it != d->requests.end()) {
        // The source may have changed since it was queued. If 100 bytes were expected and the file
        // now has 130, the total grows by 30.
        const QFileInfo info(it->source);
        const qint64 size = info.isDir() || !info.isFile() ? 0 : info.size();
        if (size != it->size) {
            d->totalSize += size - it->size;
            it->size = size;
        }
    }
    d->scheduleRefresh();
}

void QtCopyDialog::dataTransferProgress(int, qint64 progress)
{
    d->currentElapsed = d->startTime.elapsed();
    // The value is the sum for the current request, not an increment, so it is assigned and not
    // added.
    d->currentDone = progress;
    d->scheduleRefresh();
}

void QtCopyDialog::finished(int id, bool error)
{
    ++d->finished;
    if (d->copier && d->copier->isDir(id))
        ++d->finishedFolders;
    const qint64 stored = d->requests.value(id).size;
    if (error) {
        // The bytes of a failed request no longer count as expected, and what it had transferred
        // is not added to the finished bytes.
        d->totalSize -= stored;
        d->discardChildren(id);
    } else {
        d->finishedElapsed += d->currentElapsed;
        d->finishedBytes += d->currentDone;
        // Replaces the expected size by what was really transferred: 100 expected and 90 copied
        // lower the total by 10, so the bar can still reach the end.
        d->totalSize = d->totalSize - stored + d->currentDone;
    }
    const int current = d->copier ? d->copier->currentId() : -1;
    // Goes back to the enclosing folder if one is open; otherwise the request just finished stays
    // on display.
    d->currentId = current >= 0 ? current : id;
    // These bytes are now in finishedBytes and would otherwise be counted twice.
    d->currentDone = 0;
    d->currentElapsed = 0;
    d->scheduleRefresh();
}

// Counts everything as finished and cuts the total to the bytes of completed requests. The copier
// emits this before going Idle, so the final title shows the reduced total.
void QtCopyDialog::canceled()
{
    d->totalSize = d->finishedBytes;
    d->finishedFolders = d->folders;
    d->finished = int(d->requests.size());
    d->refresh();
}

void QtCopyDialog::showProgress()
{
    d->refresh();
}

void QtCopyDialog::showDialog()
{
    show();
    raise();
}

#include "moc_QtCopyDialog.cpp"
