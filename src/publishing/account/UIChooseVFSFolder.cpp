/*
 * Runs a modal browser over a remote web space, driven by the signals of a worker thread. Once the
 * worker starts, a successful "connect" leads to a request for account information, and that in
 * turn to the listing of the current folder. An arriving listing rebuilds the tree, whose rows
 * carry their VirtualFile so that opening a row or reading the choice needs no further lookup. The
 * busy flag ties the parts together: it is raised when a command begins and lowered when it
 * finishes, and meanwhile folders cannot be opened and the dialog cannot be closed.
 */
#include "publishing/account/UIChooseVFSFolder.h"
#include "widgets/styled/ScaledIcon.h"
#include "widgets/styled/WidgetUtils.h"

#include "publishing/vfs/AsyncVFS.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

UIChooseVFSFolder::UIChooseVFSFolder(QWidget *parent, int accessKind, const VFSConnectionParameters &parameters,
                                     const QString &startFolder)
    : QDialog(parent)
{
    Q_UNUSED(startFolder); // browsing always begins at the top of the space
    // Done before the worker is created: Qt must know a type before it can carry it in a queued
    // signal between threads.
    VirtualFile::registerMetaTypes();
    setObjectName(QStringLiteral("UIChooseVFSFolder"));
    setWindowTitle(tr("title Web Space Management"));
    resize(590, 345);

    auto *layout = new QVBoxLayout(this);
    auto *header = new QGridLayout;
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("label"));
    setScaledPixmap(logo, QStringLiteral(":/mod_users_management/Resources/mod_users_management/remote_folder.png"));
    logo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    header->addWidget(logo, 0, 0, 2, 1);
    auto *informations = new QLabel(tr("Remote folder selection."), this);
    informations->setObjectName(QStringLiteral("lInformations"));
    informations->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:13px;font-weight:bold}")));
    informations->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    informations->setWordWrap(true);
    header->addWidget(informations, 0, 1);
    auto *small = new QLabel(tr("Select a remote folder in witch your site will be published. The special folder items are those we recommands you to use for the publication ( if available )."), this);
    small->setObjectName(QStringLiteral("label_2"));
    small->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    small->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    small->setWordWrap(true);
    header->addWidget(small, 1, 1);
    header->setColumnStretch(1, 1);
    layout->addLayout(header);

    auto *buttons = new QHBoxLayout;
    // Uses the QDialogButtonBox translation context, so these two texts are looked up there and
    // not among this class's own strings.
    m_pbOpen = new QPushButton(QCoreApplication::translate("QDialogButtonBox", "Open"), this);
    m_pbOpen->setObjectName(QStringLiteral("pbOpen"));
    m_pbAbort = new QPushButton(QCoreApplication::translate("QDialogButtonBox", "Abort"), this);
    m_pbAbort->setObjectName(QStringLiteral("pbAbort"));
    // Nothing runs yet, so there is nothing to abort; asyncVFS_commandBegin enables this button
    // and asyncVFS_commandFinished disables it again.
    m_pbAbort->setEnabled(false);
    buttons->addWidget(m_pbOpen);
    buttons->addWidget(m_pbAbort);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto *folderRow = new QHBoxLayout;
    auto *currentLabel = new QLabel(tr("Current Folder :"), this);
    currentLabel->setObjectName(QStringLiteral("lCurrentFolder"));
    currentLabel->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    folderRow->addWidget(currentLabel);
    m_leCurrentFolder = new QLineEdit(this);
    m_leCurrentFolder->setObjectName(QStringLiteral("leCurrentFolder"));
    m_leCurrentFolder->setReadOnly(true);
    m_leCurrentFolder->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    folderRow->addWidget(m_leCurrentFolder, 1);
    layout->addLayout(folderRow);

    m_twFolders = new QTreeWidget(this);
    m_twFolders->setObjectName(QStringLiteral("twFolders"));
    m_twFolders->setColumnCount(2);
    // The rows form a flat list of one folder level, so no space is kept for branch arrows.
    m_twFolders->setIndentation(0);
    // Column 0 holds the icon and, under Qt::UserRole, the VirtualFile; column 1 holds the visible
    // name and is the one sorted on.
    m_twFolders->setHeaderLabels({QString(), tr("Folders")});
    m_twFolders->setColumnWidth(0, 30);
    m_twFolders->setSortingEnabled(true);
    layout->addWidget(m_twFolders, 1);

    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("dbbButtons"));
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_parentIcon = standardIcon(QStyle::SP_FileDialogToParent);
    m_folderIcon = standardIcon(QStyle::SP_DirClosedIcon);
    m_currentFolder = QStringLiteral("/");

    // The path is changed on a local object, so the caller's parameters stay as they were.
    // Starting from "/" lets the user browse the space from its top.
    VFSConnectionParameters fromTop = parameters;
    fromTop.setPath(QStringLiteral("/"));
    m_worker = new AsyncVFS(fromTop, accessKind, this);
    // The connections are made before start(), otherwise the first signals of the worker could be
    // missed and the chain from "connect" to the first listing would not run.
    connect(m_pbOpen, &QPushButton::clicked, this, &UIChooseVFSFolder::onOpenCurrentItem);
    connect(m_twFolders, &QTreeWidget::itemActivated, this, &UIChooseVFSFolder::onOpenCurrentItem);
    connect(m_pbAbort, &QPushButton::clicked, this, &UIChooseVFSFolder::onAbort);
    connect(m_worker, &AsyncVFS::infosReceived, this, &UIChooseVFSFolder::asyncVFS_infosReceived);
    connect(m_worker, &AsyncVFS::listReceived, this, &UIChooseVFSFolder::asyncVFS_listReceived);
    connect(m_worker, &AsyncVFS::commandFinished, this,
            [this](const QString &cmd, bool success, const QString &) { asyncVFS_commandFinished(cmd, success); });
    connect(m_worker, &AsyncVFS::commandBegin, this, &UIChooseVFSFolder::asyncVFS_commandBegin);

    m_busy = false;
    m_leCurrentFolder->setText(m_currentFolder);
    m_worker->start(QThread::InheritPriority);
}

UIChooseVFSFolder::~UIChooseVFSFolder()
{
    // Signals are blocked first, so that nothing emitted during shutdown reaches a dialog that is
    // being destroyed. The worker is shut down here, before QObject deletes it as a child.
    m_worker->blockSignals(true);
    m_worker->shutdown();
}

// Gives seven common names of web roots. They are not applied by themselves: the highlight list
// stays empty until setRecommendedFolders is called.
QStringList UIChooseVFSFolder::defaultRecommendedFolders()
{
    return QStringLiteral("www,httpdocs,htdocs,public_html,html,public,web").split(QLatin1Char(','));
}

// Takes effect at the next listing, since rows are coloured as they are created; rows already in
// the tree keep their look. Names are bare folder names and are compared with case, so "WWW" does
// not match "www".
void UIChooseVFSFolder::setRecommendedFolders(const QStringList &names)
{
    m_recommended = names;
}

QString UIChooseVFSFolder::selectedFolder() const
{
    const QList<QTreeWidgetItem *> selected = m_twFolders->selectedItems();
    QString folder = m_currentFolder;
    // A selected ".." row counts like the others: in "/www/" it stands for "/", which then becomes
    // the empty string below.
    if (!selected.isEmpty())
        folder = selected.first()->data(0, Qt::UserRole).value<VirtualFile>().name();
    return folder == QLatin1String("/") ? QString() : folder;
}

void UIChooseVFSFolder::openFolder(const QString &path)
{
    if (m_busy)
        return;
    // The requested path is shown at once; asyncVFS_listReceived may replace it with the folder
    // that the received entries really lie in.
    m_currentFolder = path;
    m_leCurrentFolder->setText(path);
    m_worker->listRemote(path);
}

QIcon UIChooseVFSFolder::standardIcon(QStyle::StandardPixmap pixmap)
{
    const QPixmap source = QApplication::style()->standardPixmap(pixmap);
    // Ignoring the aspect ratio gives exactly 16 by 16 pixels, whatever size the current style
    // delivers.
    return QIcon(source.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void UIChooseVFSFolder::setBusyCursor()
{
    setCursor(Qt::WaitCursor);
}

void UIChooseVFSFolder::restoreCursor()
{
    setCursor(Qt::ArrowCursor);
}

// Returns the parent with a final slash, whether or not the input has one. "/www/site/" loses its
// slash, is cut at the last remaining one to "/www" and becomes "/www/". "/www" is cut to an empty
// string and becomes "/". For "/" no slash is left, lastIndexOf gives -1, qMax turns that into 0,
// and the result is "/" again, so going up stops at the top.
QString UIChooseVFSFolder::parentFolder(const QString &folder)
{
    QString parent = folder;
    if (parent.endsWith(QLatin1Char('/')))
        parent.chop(1);
    parent = parent.left(qMax<qsizetype>(0, parent.lastIndexOf(QLatin1Char('/'))));
    if (!parent.endsWith(QLatin1Char('/')))
        parent += QLatin1Char('/');
    return parent;
}

// QDialog sends accept, reject and the window's close button through here, so this one test keeps
// the dialog open while a command runs. The user has to abort or wait first.
void UIChooseVFSFolder::done(int r)
{
    if (m_busy)
        return;
    QDialog::done(r);
}

void UIChooseVFSFolder::asyncVFS_commandBegin(const QString &cmd)
{
    Q_UNUSED(cmd);
    // A further begin signal while already busy changes nothing, as the widgets are already
    // locked.
    if (m_busy)
        return;
    m_busy = true;
    m_pbOpen->setEnabled(false);
    m_pbAbort->setEnabled(true);
    m_twFolders->setEnabled(false);
    setBusyCursor();
}

void UIChooseVFSFolder::asyncVFS_commandFinished(const QString &cmd, bool b_success)
{
    // The dialog is unlocked before the next command is requested or a message is shown. The begin
    // signal of a chained command locks it again; after a failure it stays usable.
    restoreCursor();
    m_pbOpen->setEnabled(true);
    m_pbAbort->setEnabled(false);
    m_twFolders->setEnabled(true);
    m_busy = false;
    if (b_success) {
        // Each success starts the next step: "connect", then "getInformations", then the listing.
        // Other commands, the listing included, end the chain here, and a failure stops it.
        if (cmd == QLatin1String("connect"))
            m_worker->getInformations();
        else if (cmd == QLatin1String("getInformations"))
            m_worker->listRemote(m_currentFolder);
        return;
    }
    QString message = m_worker->errorString();
    if (m_worker->isAborted())
        message += tr("\nAbort by user.");
    StylizedMessageBox::showMessage(window(), QString(), message, QString(), QString(), QDialogButtonBox::Ok);
}

void UIChooseVFSFolder::asyncVFS_infosReceived(const VFSInformations &infos)
{
    // This is a warning and does not stop the browsing. Valid information with a disk but no web
    // hosting triggers it; information not marked valid is passed over in silence.
    if (infos.Valid && !(infos.HaveDisk && infos.HaveWebHosting))
        StylizedMessageBox::showMessage(window(), QString(), tr("Your account seem to not have web hosting capability"),
                                        QString(), QString(), QDialogButtonBox::Ok);
}

void UIChooseVFSFolder::asyncVFS_listReceived(const VirtualFileList &list)
{
    m_twFolders->clear();
    // The folder is worked out from the entries, as they may lie elsewhere than asked: if "/" was
    // requested and "/home/www/" arrives, the listed folder is "/home/". A listing without usable
    // folders keeps the current path.
    QString listedFolder = m_currentFolder;
    for (const VirtualFile &entry : list) {
        if (!entry.isDir())
            continue;
        QString path = entry.name();
        // The last path component is the shown name: "/www/img/" gives "/www/img" and then "img".
        // Without a slash, lastIndexOf gives -1 and the whole text is kept.
        QString bare = path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
        const QString name = bare.mid(bare.lastIndexOf(QLatin1Char('/')) + 1);
        // The server's own "." and ".." are dropped because the way up is added below as a row of
        // its own. An entry named "/" ends up with an empty name and is dropped as well.
        if (name == QLatin1String(".") || name == QLatin1String("..") || name.isEmpty())
            continue;
        listedFolder = parentFolder(path);
        auto *item = new QTreeWidgetItem(m_twFolders);
        item->setIcon(0, m_folderIcon);
        item->setData(0, Qt::UserRole, QVariant::fromValue(entry));
        item->setText(1, name);
        if (m_recommended.contains(name)) {
            item->setBackground(0, Qt::red);
            item->setBackground(1, Qt::red);
        }
    }
    if (listedFolder != m_currentFolder) {
        m_currentFolder = listedFolder;
        m_leCurrentFolder->setText(m_currentFolder);
    }
    // Brings back the order by name after each listing, even if the user had sorted differently by
    // clicking the header.
    m_twFolders->sortItems(1, Qt::AscendingOrder);

    const QString root = m_worker->backendConnectionParameters().path;
    // The way up is offered only below the connection's root. With root "/" and current folder
    // "/www/" the row leads to "/"; at the root itself, or outside it, there is no such row.
    if (m_currentFolder != root && m_currentFolder.startsWith(root)) {
        VirtualFile up;
        up.setName(parentFolder(m_currentFolder));
        up.setDir(true);
        up.setReadable(true);
        // Created without the tree as parent, because that would append it; it is then put in at
        // index 0, ahead of the sorted folders.
        auto *item = new QTreeWidgetItem;
        item->setIcon(0, m_parentIcon);
        item->setData(0, Qt::UserRole, QVariant::fromValue(up));
        item->setText(1, QStringLiteral(".."));
        m_twFolders->insertTopLevelItem(0, item);
    }
}

// Serves both the Open button and the activation of a row. It works from the selection, not from
// the signal's arguments, and does nothing if no row is selected.
void UIChooseVFSFolder::onOpenCurrentItem()
{
    if (m_busy)
        return;
    const QList<QTreeWidgetItem *> selected = m_twFolders->selectedItems();
    if (selected.isEmpty())
        return;
    openFolder(selected.first()->data(0, Qt::UserRole).value<VirtualFile>().name());
}

void UIChooseVFSFolder::onAbort()
{
    // The widgets are left alone here: they are unlocked when the worker reports the command as
    // finished, and asyncVFS_commandFinished then adds the note about the abort.
    m_worker->stop();
}

#include "moc_UIChooseVFSFolder.cpp"
