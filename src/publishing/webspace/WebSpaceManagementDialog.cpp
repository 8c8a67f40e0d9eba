/*
 * Shows one remote folder at a time as rows of a tree and drives an asynchronous worker through
 * its signals. A finished connection leads to the account information, then to the listing of the
 * current folder; a listing is turned into entries, classified by name and shown as rows. Opening
 * a row or removing the selected ones sends new commands to the worker, and a successful removal
 * lists the folder again. The busy flag follows the begin and end of commands and holds back
 * browsing, removal and closing in between.
 */
#include "publishing/webspace/WebSpaceManagementDialog.h"
#include "widgets/styled/ScaledIcon.h"
#include "widgets/styled/WidgetUtils.h"

#include "core/files/FileSystemUtil.h"
#include "project/settings/ApplicationSettings.h"
#include "publishing/console/ConsoleLog.h"
#include "publishing/vfs/AsyncVFS.h"
#include "publishing/vfs/VFSConnectionParameters.h"
#include "publishing/webspace/RemovedFromTarget.h"
#include "publishing/webspace/WebSpaceManagementItem.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

WebSpaceManagementTreeView::WebSpaceManagementTreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    // Rows have no children, folders being opened by a new listing, so no expand arrows are
    // needed. The extended selection lets several rows be removed in one go.
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // One line of text per file of the web space, however many it holds:
    // one row is measured, not every row at each layout.
    setUniformRowHeights(true);
}

void WebSpaceManagementTreeView::keyPressEvent(QKeyEvent *event)
{
    // Delete and Return are not passed on to the base class. An unhandled Return would travel up
    // to the dialog, where QDialog presses its default button.
    if (event->key() == Qt::Key_Delete) {
        emit sig_keyDelete();
        return;
    }
    if (event->key() == Qt::Key_Return) {
        emit sig_keyReturn();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

WebSpaceManagementDialog::WebSpaceManagementDialog(QWidget *parent, const PublicationProfile &profile,
                                                   const WebSiteEntry &site, const QString &recordsFolder)
    : QDialog(parent)
    , m_profile(profile)
    , m_site(site)
{
    // The worker's signals carry lists of VirtualFile from another thread, and a queued connection
    // needs its argument types registered before it delivers.
    VirtualFile::registerMetaTypes();
    setWindowTitle(tr("title Web Space Management"));
    resize(569, 573);
    setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    auto *header = new QGridLayout;
    auto *logo = new QLabel(this);
    setScaledPixmap(logo, QStringLiteral(":/site_management/Resources/site_management/files.png"));
    logo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    header->addWidget(logo, 0, 0, 2, 1);
    auto *title = new QLabel(tr("Management of your site files and folders."), this);
    title->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:13px;font-weight:bold}")));
    title->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    title->setWordWrap(true);
    header->addWidget(title, 0, 1);
    auto *note = new QLabel(tr("Navigate throught your Web space to visualize your sites places and clean eventually not usefull files.<b> Attention :</b> only delete the files you know the origin, else retain yourself!"), this);
    note->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    note->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    note->setWordWrap(true);
    header->addWidget(note, 1, 1);
    header->setColumnStretch(1, 1);
    layout->addLayout(header);

    auto *buttons = new QHBoxLayout;
    m_open = new QPushButton(QCoreApplication::translate("QDialogButtonBox", "Open"), this);
    m_remove = new QPushButton(QCoreApplication::translate("QFileDialog", "Remove"), this);
    m_abort = new QPushButton(QCoreApplication::translate("QDialogButtonBox", "Abort"), this);
    // Nothing runs yet; setBusy() enables this button when the first command begins and swaps it
    // with the other two from then on.
    m_abort->setEnabled(false);
    buttons->addWidget(m_open);
    buttons->addWidget(m_remove);
    buttons->addWidget(m_abort);
    buttons->addStretch();
    layout->addLayout(buttons);

    m_tree = new WebSpaceManagementTreeView(this);
    m_tree->setColumnCount(3);
    // The first column has no title because it shows just the icon; the hidden sort key of the row
    // is stored there too.
    m_tree->setHeaderLabels({QString(), tr("col:name"), tr("col:size")});
    m_tree->setColumnWidth(0, 30);
    m_tree->setColumnWidth(1, 300);
    m_tree->header()->setSectionsClickable(true);
    m_tree->setSortingEnabled(true);
    layout->addWidget(m_tree, 1);

    m_log = new QTextBrowser(this);
    m_log->setMaximumHeight(150);
    m_log->setStyleSheet(followSystemFont(QStringLiteral("QTextBrowser{background-color:black;color:white}")));
    layout->addWidget(m_log);
    auto *logRow = new QHBoxLayout;
    auto *clear = new QPushButton(tr("Clear log"), this);
    logRow->addWidget(clear);
    logRow->addStretch();
    layout->addLayout(logRow);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(box);
    // Close has the reject role, so it ends in reject() and from there in done(), which may
    // refuse.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(m_open, &QPushButton::clicked, this, &WebSpaceManagementDialog::onOpenCurrentItem);
    connect(m_remove, &QPushButton::clicked, this, &WebSpaceManagementDialog::onRemoveItem);
    connect(m_abort, &QPushButton::clicked, this, &WebSpaceManagementDialog::onAbort);
    connect(clear, &QPushButton::clicked, this, &WebSpaceManagementDialog::onClearLog);
    connect(m_tree, &WebSpaceManagementTreeView::sig_keyReturn, this, &WebSpaceManagementDialog::onOpenCurrentItem);
    connect(m_tree, &WebSpaceManagementTreeView::sig_keyDelete, this, &WebSpaceManagementDialog::onRemoveItem);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &WebSpaceManagementDialog::itemDoubleClicked);

    m_worker = new AsyncVFS(VFSConnectionParameters::fromProfile(profile), profile.accessKind(), this);
    // The record is read and written in the worker, as a value: it grows
    // with the site.
    m_worker->setRemovalGate(
        [record = RemovedFromTarget::recordOf(recordsFolder, profile, site)](const QString &path, QString *reason) {
            // The capture made the record in the constructor, on the interface thread, and the
            // lambda holds it by value. This call can therefore run in the worker without touching
            // a member of the dialog.
            return RemovedFromTarget::forget(record, path, reason);
        });
    // Connected before the thread starts, as a signal emitted without a connection is lost and the
    // chain of commands would stop there.
    connect(m_worker, &AsyncVFS::commandBegin, this, &WebSpaceManagementDialog::asyncVFS_commandBegin);
    connect(m_worker, &AsyncVFS::commandFinished, this, &WebSpaceManagementDialog::asyncVFS_commandFinished);
    connect(m_worker, &AsyncVFS::infosReceived, this, &WebSpaceManagementDialog::asyncVFS_infosReceived);
    connect(m_worker, &AsyncVFS::listReceived, this, &WebSpaceManagementDialog::asyncVFS_listReceived);
    connect(m_worker, &AsyncVFS::resourceRemoved, this, &WebSpaceManagementDialog::asyncVFS_resourceRemoved);
    // The root ends with "/", so the parent row never leads above it.
    m_rootPath = m_worker->connectionParameters().path;
    // A configured "/www" becomes "/www/", the same form that parentFolderOf() and
    // onOpenCurrentItem() give. asyncVFS_listReceived() compares such paths as text to decide on
    // the parent row.
    if (!m_rootPath.endsWith(QLatin1Char('/')))
        m_rootPath += QLatin1Char('/');
    m_currentPath = m_rootPath;
    // Started last, when the removal gate, the connections and the first folder to list are all in
    // place.
    m_worker->start(QThread::InheritPriority);
}

WebSpaceManagementDialog::~WebSpaceManagementDialog()
{
    // Signals are blocked first, so that a command ending during the shutdown does not call into a
    // dialog that is being destroyed. The worker object itself is a child and is deleted
    // afterwards by the QObject destructor.
    m_worker->blockSignals(true);
    m_worker->shutdown();
}

QStringList WebSpaceManagementDialog::indexNames()
{
    return QStringLiteral("index.html,index.htm,default.html,default.html").split(QLatin1Char(','));
}

QStringList WebSpaceManagementDialog::siteFolderNames()
{
    // These names must match a folder exactly; postAnalyze() adds the folders it recognizes by the
    // start of their name.
    return {ApplicationSettings::dataFilesFolderName(), ApplicationSettings::privateFolderName()};
}

void WebSpaceManagementDialog::setBusy(bool busy)
{
    // The flag changes here and nowhere else, together with the widgets, so the two cannot
    // disagree. Disabling the tree also stops its keys and double clicks; the slots test the flag
    // as well because they are public and can be called directly.
    m_busy = busy;
    m_open->setEnabled(!busy);
    m_remove->setEnabled(!busy);
    m_tree->setEnabled(!busy);
    m_abort->setEnabled(busy);
    setCursor(busy ? Qt::WaitCursor : Qt::ArrowCursor);
}

void WebSpaceManagementDialog::asyncVFS_commandBegin(const QString &cmd)
{
    Q_UNUSED(cmd);
    // A command that begins while another is still counted as running changes nothing, since the
    // widgets are already in the busy state.
    if (m_busy)
        return;
    setBusy(true);
}

void WebSpaceManagementDialog::asyncVFS_commandFinished(const QString &cmd, bool b_success, const QString &error)
{
    // This has to come before the next command is chosen: openFolder() returns at once while the
    // flag is set, and the folder would not be listed again after a removal.
    setBusy(false);
    if (b_success) {
        // Each success asks for the next step: "connect" for the information, "getInformations"
        // for the listing, "removeResource" for a fresh listing of the same folder. A failure asks
        // for nothing further and is only logged.
        if (cmd == QLatin1String("connect"))
            m_worker->getInformations();
        else if (cmd == QLatin1String("getInformations"))
            m_worker->list(m_currentPath);
        else if (cmd == QLatin1String("removeResource"))
            openFolder(m_currentPath);
        // Other commands, such as a finished listing, need no follow-up, because their data
        // arrives by a signal of its own.
        return;
    }
    // A stop the user asked for is no error to correct.
    if (m_worker->isAborted())
        onInfoConsole(tr("Abort by user"));
    else
        onInfoConsole(tr("ERROR") + QStringLiteral(": ") + error);
}

void WebSpaceManagementDialog::asyncVFS_infosReceived(const VFSInformations &infos)
{
    // Invalid information is no error here: nothing is logged, and the listing follows all the
    // same once the command reports success.
    if (!infos.Valid)
        return;
    if (infos.HaveDisk && infos.HaveWebHosting) {
        QString message;
        if (!infos.UserName.isEmpty())
            message += tr("Using account '%1' (%2 days left)\n").arg(infos.UserName).arg(infos.DaysLeft);
        // A total of -1 leaves the disk line out. With an empty user name as well, the message
        // stays empty and nothing is logged.
        if (infos.DiskSpace != -1)
            message += tr("Disk informations: %1 (used) / %2 (total)")
                           .arg(FileSystemUtil::sizeToString(infos.UsedDiskSpace),
                                FileSystemUtil::sizeToString(infos.DiskSpace));
        if (!message.isEmpty())
            onInfoConsole(message);
    } else {
        onInfoConsole(tr("Your account seem to not have web hosting capability"));
    }
}

QString WebSpaceManagementDialog::parentFolderOf(const QString &path)
{
    QString parent = path;
    // Without this step the last slash would be the one that ends the path, and the result would
    // be the folder itself. "/www/img/" is cut to "/www/img", then to "/www", and returned as
    // "/www/".
    if (parent.endsWith(QLatin1Char('/')))
        parent.chop(1);
    // For a path without a slash lastIndexOf() gives -1, and left(-1) would return the whole
    // string; the lower bound of 0 makes it empty, which leads to "/". "/www/" ends there too, its
    // only remaining slash being at 0.
    parent = parent.left(qMax<qsizetype>(0, parent.lastIndexOf(QLatin1Char('/'))));
    if (parent.isEmpty())
        return QStringLiteral("/");
    return parent == QLatin1String("/") ? parent : parent + QLatin1Char('/');
}

void WebSpaceManagementDialog::asyncVFS_listReceived(const VirtualFileList &list)
{
    QList<VirtualFile> entries;
    // Each entry is taken by copy because its name is replaced: it arrives as the full path and
    // leaves as the display name.
    for (VirtualFile entry : list) {
        const QString path = entry.name();
        if (entry.isDir()) {
            // A folder's path is expected to end with "/": "/www/img/" is cut to "/www/img", whose
            // last part is "img". Given without the slash, the same path would yield "www".
            const QString folder = path.left(qMax<qsizetype>(0, path.lastIndexOf(QLatin1Char('/'))));
            entry.setName(folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1));
        } else {
            entry.setName(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
        }
        // The group keeps the full path as the server listed it. Opening and removing work with
        // this value and not with the display name.
        entry.setGroup(path);
        entries.append(entry);
    }
    // At the root itself there is no parent row, so browsing cannot climb above the folder of the
    // account's settings.
    if (m_currentPath != m_rootPath && m_currentPath.startsWith(m_rootPath)) {
        VirtualFile up;
        up.setName(QStringLiteral(".."));
        up.setOwner(WebSpaceManagementItem::siteMark());
        // With the parent's path as its group and the folder flag set, this row is opened by the
        // same code as any other folder.
        up.setGroup(parentFolderOf(m_currentPath));
        up.setSize(0);
        up.setDir(true);
        up.setReadable(true);
        entries.prepend(up);
    }
    // The order matters: postAnalyze() refills m_entries, which analyze() then turns into rows.
    postAnalyze(entries);
    analyze(m_entries);
}

void WebSpaceManagementDialog::postAnalyze(const QList<VirtualFile> &infos)
{
    m_entries.clear();
    m_pendingIndexFiles.clear();
    // Anchored, so the whole file name has to fit the pattern; a foreign file that merely contains
    // a matching part stays foreign.
    const QRegularExpression generated(QRegularExpression::anchoredPattern(ApplicationSettings::generatedFilesPattern()));
    for (VirtualFile entry : infos) {
        // The parent row skips the classification, which would clear the owner it was given, as
        // ".." is no folder name of the site.
        if (entry.name() == QLatin1String("..")) {
            m_entries.append(entry);
            continue;
        }
        bool own = false;
        if (entry.isDir())
            own = siteFolderNames().contains(entry.name())
                  || entry.name().startsWith(ApplicationSettings::filePrefix())
                  || entry.name().startsWith(ApplicationSettings::privateFolderName() + QLatin1Char('_'));
        else
            own = generated.match(entry.name()).hasMatch();
        // The owner field is reused for the classification, and whatever the listing put there is
        // overwritten. The mark rests on the name alone, not on the content of the file.
        entry.setOwner(own ? WebSpaceManagementItem::siteMark() : QString());
        // Index pages stay visible as rows of their own: a site's redirection
        // page or a foreign home page is exactly what the user looks for here.
        if (!entry.isDir() && indexNames().contains(entry.name()))
            m_pendingIndexFiles.append(entry);
        m_entries.append(entry);
    }
}

bool WebSpaceManagementDialog::postAnalyzeIndexFile(VirtualFile &indexInfo, const QByteArray &datas)
{
    // Only the text before the first zero byte is looked at, or all of it when there is none.
    const QString text = QString::fromLatin1(datas.left(datas.indexOf('\0') < 0 ? datas.size() : datas.indexOf('\0')));
    bool own = false;
    if (text.toLower().contains(QLatin1String("generated by tamsorel"))) {
        QString owner = WebSpaceManagementItem::siteMark();
        static const QRegularExpression refresh(QStringLiteral("CONTENT=\"0;URL=([^\"]+)\""));
        // The program's phrase is searched in lower case, but the redirection in the original
        // text, so the target keeps its spelling. CONTENT="0;URL=../home.html" gives the owner
        // "tamsorel@../home.html", which the row's redirectionTarget() takes apart again.
        const QRegularExpressionMatch match = refresh.match(text);
        if (match.hasMatch())
            owner += QLatin1Char('@') + match.captured(1);
        indexInfo.setOwner(owner);
        own = true;
    }
    m_entries.append(indexInfo);
    return own;
}

void WebSpaceManagementDialog::analyze(const QList<VirtualFile> &infos)
{
    // Clearing deletes the rows, so item pointers from an earlier listing are invalid from here
    // on.
    m_tree->clear();
    QVector<VirtualFile> grouped;
    VirtualFile group;
    group.setOwner(WebSpaceManagementItem::siteMark());
    for (const VirtualFile &entry : infos) {
        if (entry.isDir()) {
            // A row adds itself to the tree in its constructor and belongs to it from then on,
            // hence the new without a stored pointer.
            if (entry.name() != QLatin1String("."))
                new WebSpaceManagementItem(m_tree, entry);
        } else if (entry.owner().contains(WebSpaceManagementItem::siteMark())
                   && !indexNames().contains(entry.name())) {
            // The site's files are held back to share one row, while its folders and the index
            // pages keep their own.
            grouped.append(entry);
        } else {
            new WebSpaceManagementItem(m_tree, entry);
        }
    }
    // A single file is shown as itself, since a group of one would only hide its name. With three
    // files there is one row, whose size is their sum.
    if (grouped.size() == 1)
        new WebSpaceManagementItem(m_tree, grouped.first());
    else if (grouped.size() > 1)
        new WebSpaceManagementItem(m_tree, group, &grouped);
    // The row's comparison is reversed for column 0, so descending order puts the parent first,
    // then folders, the group and single files. Sorting must come before the choice of the first
    // row as the current one.
    m_tree->sortByColumn(0, Qt::DescendingOrder);
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

void WebSpaceManagementDialog::openFolder(const QString &path)
{
    if (m_busy)
        return;
    // Set before the command is sent, because asyncVFS_listReceived() reads it to decide whether
    // the answer gets a parent row.
    m_currentPath = path;
    m_worker->list(path);
}

void WebSpaceManagementDialog::onOpenCurrentItem()
{
    if (m_busy)
        return;
    // The cast gives null when no row is current. Files and the group row are ignored, as only
    // folders can be opened.
    auto *item = dynamic_cast<WebSpaceManagementItem *>(m_tree->currentItem());
    if (!item || !item->isFolder())
        return;
    QString path = item->info().group();
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    openFolder(path);
}

void WebSpaceManagementDialog::itemDoubleClicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(item);
    Q_UNUSED(column);
    // The press of a double click has already made the row current, so the arguments are not
    // needed.
    onOpenCurrentItem();
}

void WebSpaceManagementDialog::onRemoveItem()
{
    if (m_busy)
        return;
    QList<VirtualFile> collected;
    for (QTreeWidgetItem *selected : m_tree->selectedItems()) {
        auto *item = dynamic_cast<WebSpaceManagementItem *>(selected);
        if (!item)
            continue;
        // A group row stands for its files and is replaced by them: a group of three selected
        // together with one folder gives four entries.
        if (item->isGroup())
            collected += QList<VirtualFile>(item->groupedEntries().begin(), item->groupedEntries().end());
        else
            collected.append(item->info());
    }
    removeEntries(collected);
}

void WebSpaceManagementDialog::removeEntries(const QList<VirtualFile> &list)
{
    QList<VirtualFile> files;
    QList<VirtualFile> folders;
    for (const VirtualFile &entry : list) {
        if (entry.isDir()) {
            // The parent row can be selected like any other, and its group is the path of the
            // parent folder. Without this test, removing it would delete the folder above with
            // everything in it.
            if (entry.name() != QLatin1String(".") && entry.name() != QLatin1String(".."))
                folders.append(entry);
        } else if (entry.isFile()) {
            files.append(entry);
        }
    }
    if (files.isEmpty() && folders.isEmpty())
        return;
    QString counts;
    if (!folders.isEmpty())
        counts += tr("%1 folders").arg(folders.size()) + QLatin1Char('\n');
    if (!files.isEmpty())
        counts += tr("%1 files").arg(files.size());
    const int answer = StylizedMessageBox::showInfo(this, tr("Need confirmation..."),
                                                    tr("Are you sure you want to remove these elements ?"),
                                                    tr("Attention: all the elements contains in the selected folders will be deleted."),
                                                    counts, QDialogButtonBox::Yes | QDialogButtonBox::Cancel,
                                                    QDialogButtonBox::Cancel);
    // Any answer other than Yes leaves the web space as it is; no command has been sent up to this
    // point.
    if (answer != QDialogButtonBox::Yes)
        return;
    // The full path is passed, as the display name would not say in which folder the file lies.
    // Files are requested before folders.
    for (const VirtualFile &file : files)
        m_worker->removeResource(file.group());
    // The path still has the trailing "/" of the listing, by which forget() tells a folder from a
    // file.
    for (const VirtualFile &folder : folders)
        m_worker->removeResource(folder.group());
}

void WebSpaceManagementDialog::asyncVFS_resourceRemoved(const QString &resource)
{
    QString path = resource;
    // A folder's trailing slash is dropped so that the last part is not empty: "/www/img/" is
    // reported as "img".
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    onInfoConsole(tr("Resource '%1' Removed !").arg(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1)));
}

void WebSpaceManagementDialog::onAbort()
{
    // While the worker is locked the request is dropped. Otherwise the stopped command comes back
    // through asyncVFS_commandFinished(), which asks isAborted() to tell a stop from an error.
    if (!m_worker->isLocked())
        m_worker->stop();
}

void WebSpaceManagementDialog::onInfoConsole(const QString &msg)
{
    ConsoleLog::append(m_log, msg);
}

void WebSpaceManagementDialog::onClearLog()
{
    m_log->clear();
}

void WebSpaceManagementDialog::done(int r)
{
    // The Close button, Escape and the window's close button all pass through here by way of
    // reject(). Returning without the base call keeps the dialog open, and with it the worker that
    // a running command needs.
    if (m_busy || m_worker->isLocked())
        return;
    QDialog::done(r);
}

#include "moc_WebSpaceManagementDialog.cpp"
