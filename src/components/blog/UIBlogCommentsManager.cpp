/*
 * Lists a site's blog comments in a tree and deletes the ticked ones through the blog script on
 * the site. Each request goes through newDownloader() and startRequest(), and its answer comes
 * back to urlDownloaded() or finishedDeleteComments(), which both read it with parseReply(). A
 * listing is fetched page by page: m_page and m_received carry the position from one answer to the
 * next, and updateComments() starts again from zero. A deletion ends by asking for a new listing.
 * m_downloader, the latest request, tells whether the dialog is waiting.
 */
#include "components/blog/UIBlogCommentsManager.h"

#include "core/xml/XmlDocumentReading.h"
#include "components/blog/BlogComment.h"
#include "components/blog/BlogServices.h"
#include "components/blog/BlogTreeItem.h"
#include "core/modal/ModalSeam.h"
#include "core/net/AsyncUrlDownload.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

const char *const blogCompactStyle = "*{font-size:11px;font-weight:normal}";

} // namespace

UIBlogCommentsManager::UIBlogCommentsManager(QWidget *parent, const QString &login,
                                             const QString &siteAddress, const QString &blogId,
                                             const QString &privateFolder, int rendering)
    : QDialog(parent)
    , m_login(login)
    , m_siteAddress(siteAddress)
    , m_blogId(blogId)
    , m_rendering(rendering)
{
    // blogScriptUrl() appends the script's name directly to the address, so the slash must be
    // there before the first request.
    if (!m_siteAddress.isEmpty() && !m_siteAddress.endsWith(QLatin1Char('/')))
        m_siteAddress += QLatin1Char('/');
    buildForm();
    // Enabled again only by on_twBlogs_itemChanged(), once a comment is ticked.
    m_delete->setEnabled(false);
    m_tree->setColumnWidth(0, 250);
    m_tree->setColumnWidth(1, 100);
    // The choice makes sense only when the dialog was opened for one blog; without one, listUrl()
    // names no blog whatever m_allBlogs says, and the list covers the site.
    if (!m_blogId.isEmpty()) {
        m_allBlogs = false;
        m_filter->addItem(tr("See only messages of this blog"), 0);
        m_filter->addItem(tr("See all blogs messages"), 1);
        m_filter->setCurrentIndex(0);
        connect(m_filter, &QComboBox::activated, this, &UIBlogCommentsManager::onFilterMessageChanged);
    } else {
        m_filter->hide();
    }
    // Must come before updateComments(), because the first list request already carries the
    // identifier read here.
    readSiteIdentifier(privateFolder);
    updateComments();
}

// Without a project around the parent, the dialog works with rendering 1 and no private folder, so
// no identifier is read and none is sent with the listing.
void UIBlogCommentsManager::runForProject(QWidget *parent, const QString &login,
                                          const QString &siteAddress, const QString &blogId)
{
    // The site of the window or sheet it is opened from.
    const WebProject *project = WidgetSite::of(parent);
    UIBlogCommentsManager dialog(parent, login, siteAddress, blogId,
                                 project ? project->context().distantFolder() : QString(),
                                 project ? project->mainRendering() : 1);
    ModalSeam::exec(&dialog, QStringLiteral("UIBlogCommentsManager"));
}

UIBlogCommentsManager::~UIBlogCommentsManager()
{
    // The override cursor belongs to the whole application and would outlive a dialog destroyed
    // during a request.
    setWaitCursor(false);
}

void UIBlogCommentsManager::buildForm()
{
    setObjectName(QStringLiteral("UIBlogCommentsManager"));
    setWindowTitle(tr("Comments Manager"));
    resize(599, 469);
    auto *layout = new QVBoxLayout(this);

    m_top = new QLabel(tr("You can remove obsolete comments"), this);
    m_top->setObjectName(QStringLiteral("lTop"));
    m_top->setWordWrap(true);
    m_top->setMargin(10);
    layout->addWidget(m_top);

    auto *filterRow = new QHBoxLayout;
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("cb_filter_message"));
    m_filter->setStyleSheet(followSystemFont(QLatin1String(blogCompactStyle)));
    filterRow->addWidget(m_filter);
    filterRow->addStretch(1);
    layout->addLayout(filterRow);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setHandleWidth(5);
    m_tree = new QTreeWidget(splitter);
    m_tree->setObjectName(QStringLiteral("twBlogs"));
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({tr("column_IdArticle"), tr("column_created")});
    m_tree->setSortingEnabled(true);
    // Blogs by name and comments oldest first until the user picks another order.
    m_tree->sortByColumn(0, Qt::AscendingOrder);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setAutoExpandDelay(0);
    auto *infos = new QGroupBox(splitter);
    infos->setObjectName(QStringLiteral("gbCommentInfos"));
    infos->setMinimumWidth(200);
    auto *infosLayout = new QVBoxLayout(infos);
    infosLayout->setSpacing(4);
    infosLayout->setContentsMargins(4, 4, 4, 4);
    m_blogLabel = new QLabel(infos);
    m_blogLabel->setObjectName(QStringLiteral("label_id_blog"));
    m_blogLabel->setMaximumHeight(20);
    m_blogLabel->setStyleSheet(followSystemFont(QLatin1String(blogCompactStyle)));
    m_blogLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_blogLabel->setTextFormat(Qt::PlainText);
    infosLayout->addWidget(m_blogLabel);
    auto *scroll = new QScrollArea(infos);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the label take the width of the pane; its word wrap then follows the splitter, and long
    // comments scroll vertically.
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = scroll->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Window, Qt::transparent);
    scroll->setPalette(palette);
    // Needs no parent here: setWidget() below hands it to the scroll area, which then owns it.
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setSpacing(0);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    m_details = new QLabel(contents);
    m_details->setObjectName(QStringLiteral("lCommentInfos"));
    // Comments are what visitors typed: shown as text, never interpreted.
    m_details->setTextFormat(Qt::PlainText);
    m_details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_details->setWordWrap(true);
    m_details->setStyleSheet(followSystemFont(QLatin1String(blogCompactStyle)));
    contentsLayout->addWidget(m_details);
    scroll->setWidget(contents);
    infosLayout->addWidget(scroll);
    layout->addWidget(splitter, 1);

    auto *bottom = new QHBoxLayout;
    m_delete = new QPushButton(tr("Delete checked comment(s)"), this);
    m_delete->setObjectName(QStringLiteral("pbDelete"));
    bottom->addWidget(m_delete);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Retry, Qt::Horizontal, this);
    m_buttons->setObjectName(QStringLiteral("dbbButtons"));
    m_buttons->button(QDialogButtonBox::Retry)->setText(tr("Refresh"));
    // The button's own click is used; the box's accepted signal is left unconnected, so refreshing
    // does not close the dialog.
    connect(m_buttons->button(QDialogButtonBox::Retry), &QPushButton::clicked, this,
            &UIBlogCommentsManager::updateComments);
    // Goes through close() and not reject(), so that closeEvent() can refuse while a request is
    // running.
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    bottom->addWidget(m_buttons);
    layout->addLayout(bottom);

    connect(m_tree, &QTreeWidget::itemSelectionChanged, this,
            &UIBlogCommentsManager::on_twBlogs_itemSelectionChanged);
    connect(m_tree, &QTreeWidget::itemChanged, this, &UIBlogCommentsManager::on_twBlogs_itemChanged);
    connect(m_delete, &QPushButton::clicked, this, &UIBlogCommentsManager::on_pbDelete_clicked);
}

// Rendering 1 has its own script; every other number gets the second name.
QString UIBlogCommentsManager::blogScriptName(int rendering)
{
    return rendering == 1 ? QStringLiteral("pv_dyn_blog.php") : QStringLiteral("tamblog.php");
}

// Takes the identifier out of the text of a PHP settings file without running it: a line
// $reserved_sql_special_identifier="Ab12"; gives "ab12". Whatever follows a first zero byte is
// ignored, and the result is empty when no such line is found or its value holds anything but word
// characters.
QString UIBlogCommentsManager::privateIdentifier(const QByteArray &content)
{
    const qsizetype zero = content.indexOf('\0');
    const QString text = QString::fromLatin1(zero < 0 ? content : content.left(zero));
    static const QRegularExpression identifier(
        QStringLiteral("\\$reserved_sql_special_identifier=\"(\\w+)\";"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = identifier.match(text);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

void UIBlogCommentsManager::readSiteIdentifier(const QString &privateFolder)
{
    if (privateFolder.isEmpty())
        return;
    // The site's private folder ("tamsorel_private_" and a digest, or
    // "tamsorel_private" for a site built before): the newest settings file.
    const QFileInfoList folders = QDir(privateFolder).entryInfoList(
        {ApplicationSettings::privateFolderName() + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    QFileInfo newest;
    for (const QFileInfo &folder : folders) {
        const QFileInfo settings(folder.absoluteFilePath() + QStringLiteral("/connexion.inc.php"));
        // A default QFileInfo does not exist, so the first settings file found is taken, and later
        // ones replace it only when modified more recently. Of two equally old files the first
        // listed stays.
        if (settings.isFile() && (!newest.exists() || settings.lastModified() > newest.lastModified()))
            newest = settings;
    }
    QFile file(newest.absoluteFilePath());
    // With no folder, no file or an unreadable one, m_siteIdentifier stays empty and listUrl()
    // leaves its "id" item out.
    if (!newest.exists() || !file.open(QIODevice::ReadOnly))
        return;
    // The identifier line sits near the top of a small file: a bounded read.
    m_siteIdentifier = privateIdentifier(file.read(4 * 1024 * 1024));
}

// Gives the script's address, or an empty URL that callers test before sending. An address typed
// without a scheme parses as a relative path, so its scheme and host are empty and it is refused
// here.
static QUrl blogScriptUrl(const QString &address, int rendering)
{
    const QUrl url(address + UIBlogCommentsManager::blogScriptName(rendering), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty())
        return QUrl();
    return url;
}

QUrl UIBlogCommentsManager::listUrl() const
{
    QUrl url = blogScriptUrl(m_siteAddress, m_rendering);
    if (url.isEmpty())
        return url;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("action"), QStringLiteral("get_comments"));
    // Only the site's owner lists every blog: the script asks for the
    // site's private identifier, as for a deletion.
    // A visitor reads only a blog a page declares; the owner reads any
    // (a blog whose page was protected since keeps its comments under the
    // id the page had until the opened page asks for them).
    if (!m_allBlogs && !m_blogId.isEmpty())
        query.addQueryItem(QStringLiteral("list_id"), m_blogId);
    // Sent for one blog as well as for all of them, whenever an identifier was read.
    if (!m_siteIdentifier.isEmpty())
        query.addQueryItem(QStringLiteral("id"), m_siteIdentifier);
    // Pages count from 0, as updateComments() sets them.
    query.addQueryItem(QStringLiteral("page"), QString::number(m_page));
    query.addQueryItem(QStringLiteral("per_page"), QString::number(commentsPerRequest));
    url.setQuery(query);
    return url;
}

QUrl UIBlogCommentsManager::deletionUrl() const
{
    QUrl url = blogScriptUrl(m_siteAddress, m_rendering);
    if (url.isEmpty())
        return url;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("action"), QStringLiteral("delete_comment"));
    url.setQuery(query);
    return url;
}

// Builds the body of the deletion request: numbers 12 and 15 travel as one "id_comment" field
// holding 12,15, next to the site's identifier. The identifier is percent-encoded beforehand,
// since the pattern that reads it also accepts letters outside ASCII.
QByteArray UIBlogCommentsManager::deletionForm(const QStringList &numbers) const
{
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("id_comment"), numbers.join(QLatin1Char(',')));
    form.addQueryItem(QStringLiteral("id"), QString::fromLatin1(QUrl::toPercentEncoding(m_siteIdentifier)));
    return form.toString(QUrl::FullyEncoded).toLatin1();
}

bool UIBlogCommentsManager::isWaiting() const
{
    return m_downloader && m_downloader->isDownloading();
}

void UIBlogCommentsManager::setWaitCursor(bool on)
{
    // Qt stacks override cursors, so each one set needs exactly one restore. Ignoring a repeated
    // state keeps the two matched, and lets the destructor and closeEvent() switch it off without
    // knowing whether it was on.
    if (on == m_waitCursor)
        return;
    m_waitCursor = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Creates the request object and connects its end to the handler for a listing or a deletion,
// chosen by the flag. It becomes m_downloader at once, before anything is sent, so the caller must
// either start it or release it; startRequest() does one or the other.
AsyncUrlDownload *UIBlogCommentsManager::newDownloader(bool deletion)
{
    auto *downloader = new AsyncUrlDownload(this, {}, true);
    QPointer<AsyncUrlDownload> guard(downloader);
    connect(downloader, &AsyncUrlDownload::downloadFinished, this,
            [this, deletion](bool ok, const QByteArray &data) {
                if (deletion)
                    finishedDeleteComments(ok, data);
                else
                    urlDownloaded(ok, data);
            });
    m_downloader = downloader;
    return downloader;
}

bool UIBlogCommentsManager::startRequest(AsyncUrlDownload *downloader, const QUrl &url)
{
    // Without settings for this login there are no credentials to send: the request object is
    // released and false tells the caller not to show the wait cursor, as no answer would come to
    // remove it.
    std::shared_ptr<UserSettings> user = ApplicationSettings::instance().userSettings(m_login, false);
    if (!user || url.isEmpty()) {
        downloader->deleteLater();
        return false;
    }
    downloader->start(url, user->httpCredentials());
    return true;
}

// Starts a listing from its first page. While a request runs it does nothing, so a second click on
// Refresh cannot reset the counters under an answer still on its way.
void UIBlogCommentsManager::updateComments()
{
    if (isWaiting())
        return;
    m_page = 0;
    m_received = 0;
    requestPage();
}

// Asks for the page m_page without touching the counters. That makes it the entry for the
// following pages and for a repeat after a login, where updateComments() would start over.
void UIBlogCommentsManager::requestPage()
{
    AsyncUrlDownload *downloader = newDownloader(false);
    const QUrl url = listUrl();
    if (url.isEmpty()) {
        // Only http and https are asked; anything else would be read as a
        // local file.
        // Nothing was asked of a server: waiting will not help, the
        // address will.
        downloader->deleteLater();
        const bool noAddress = m_siteAddress.trimmed().isEmpty();
        StylizedMessageBox::showMessage(
            this, QString(),
            noAddress ? tr("The comments cannot be read: the site has no web address yet.")
                      : tr("The comments cannot be read: the site's address does not start with http:// or https://."),
            tr("Set the site's address in the web space settings, publish the site, then open this window again."),
            QString(), QDialogButtonBox::Ok);
        return;
    }
    if (startRequest(downloader, url))
        setWaitCursor(true);
}

void UIBlogCommentsManager::onFilterMessageChanged(int index)
{
    // The items carry 0 for this blog and 1 for all blogs as their data, so the test does not
    // depend on their order in the list.
    m_allBlogs = m_filter->itemData(index).toInt() != 0;
    updateComments();
}

void UIBlogCommentsManager::urlDownloaded(bool ok, const QByteArray &data)
{
    setWaitCursor(false);
    // An empty report ends the matter quietly. updateTree() returns one after a good page, and
    // also when the script refused without giving an error text.
    const QString report = ok ? updateTree(data) : tr("error retrieving comments");
    if (report.isEmpty())
        return;
    AsyncUrlDownload *downloader = qobject_cast<AsyncUrlDownload *>(sender());
    if (!downloader)
        downloader = m_downloader;
    // Only the latest request may ask for credentials; one that was replaced meanwhile falls
    // through to the message box.
    if (downloader && downloader == m_downloader && downloader->authenticationFailed()) {
        // The same page is asked again after a login, so pages already in the tree stay. A user
        // who cancels gets no further message.
        if (BlogServices::authenticate(this, QUrl(downloader->urlText()), m_login))
            QTimer::singleShot(100, this, &UIBlogCommentsManager::requestPage);
        return;
    }
    StylizedMessageBox::showMessage(this, QString(), report, tr("Retry later."), QString(),
                                    QDialogButtonBox::Ok);
}

// Reads an answer to either kind of request. True means that the script reported success. False
// with a message means that the answer could not be read; false with an empty message means that
// it was read but reports no success, and the caller then picks the text to show.
bool UIBlogCommentsManager::parseReply(const QByteArray &body, BlogCommentsReply &reply, QString &message)
{
    const qsizetype zero = body.indexOf('\0');
    QString text = QString::fromUtf8(zero < 0 ? body : body.left(zero));
    // The server may print other text around the document, and an XML declaration is valid only at
    // the very start. With six characters before "<?xml", start is 6 and those six are removed; at
    // 0 or -1 the text is left alone.
    const qsizetype start = text.indexOf(QStringLiteral("<?xml"));
    if (start > 0)
        text.remove(0, start);
    const QString end = QStringLiteral("</is_blogslike>");
    // The last closing tag counts, so only what follows the whole document is cut. Without that
    // tag the text goes to the parser as it is.
    const qsizetype last = text.lastIndexOf(end);
    if (last > 0)
        text.truncate(last + end.size());
    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    // The line and column reported refer to the trimmed text, not to the answer as received.
    if (!XmlDocumentReading::parse(text, document, &error, &line, &column)) {
        message = tr("error blog access msg=%1 lineError=%2 columnerror=%3")
                      .arg(error)
                      .arg(line)
                      .arg(column);
        return false;
    }
    if (!reply.readDocument(document, QStringLiteral("is_blogslike"))) {
        message = tr("error during operation code 1");
        return false;
    }
    return reply.hasResult && reply.resultOperation;
}

QString UIBlogCommentsManager::updateTree(const QByteArray &datas)
{
    // Only the first page empties the tree; later ones add to it. The map holds pointers to items
    // that clear() deletes, so the two must be emptied together.
    if (m_page == 0) {
        m_blogEntries.clear();
        m_tree->clear();
    }
    BlogCommentsReply reply;
    QString message;
    if (!parseReply(datas, reply, message)) {
        if (!message.isEmpty())
            return message;
        return reply.error;
    }
    // Adding, expanding and sorting send no tree signals until the function returns, so the
    // selection and tick handlers do not run on a half-filled tree.
    const QSignalBlocker blocker(m_tree);
    for (const BlogComment &comment : reply.comments) {
        // The map outlives a single page: comments of one blog that arrive on different pages land
        // under the same entry.
        QTreeWidgetItem *entry = m_blogEntries.value(comment.articleId);
        if (!entry) {
            entry = new BlogArticleItem(comment.articleId, comment.articleId == m_blogId);
            // An item can be expanded only once it belongs to a tree, so it is added first.
            m_tree->addTopLevelItem(entry);
            entry->setExpanded(true);
            m_blogEntries.insert(comment.articleId, entry);
        }
        entry->addChild(new BlogCommentItem(comment.commentId, comment.hasCommentId,
                                            comment.author, comment.comment, comment.created));
    }
    // Uses the column and direction the header shows now, so an order picked by the user survives
    // each new page.
    m_tree->sortItems(m_tree->sortColumn(), m_tree->header()->sortIndicatorOrder());
    // The older comments, on the next pages.
    m_received += reply.comments.count();
    // With a total of 5 and pages of 2, the count goes 2, 4, 5 and the third page is the last. An
    // empty page also ends the listing, or a total higher than what the script delivers would make
    // it ask forever; a total of -1 is never above the count.
    if (!reply.comments.isEmpty() && reply.total > m_received) {
        ++m_page;
        // Sent from the event loop, after the handler of the current answer has returned.
        QTimer::singleShot(0, this, &UIBlogCommentsManager::requestPage);
    }
    return QString();
}

void UIBlogCommentsManager::on_twBlogs_itemSelectionChanged()
{
    // Both fields are emptied first, because a blog fills only the label and a comment only the
    // details; otherwise the other would keep the previous selection's text.
    m_details->clear();
    m_blogLabel->setText(QString());
    const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *item = selected.first();
    if (item->type() == BlogTreeItem::ArticleType) {
        m_blogLabel->setText(item->text(0));
    } else if (item->type() == BlogTreeItem::CommentType) {
        m_details->setText(QStringLiteral("(%1)\n%2").arg(item->data(0, BlogTreeItem::AuthorRole).toString(),
                                                          item->data(0, BlogTreeItem::CommentRole).toString()));
    }
}

QList<QTreeWidgetItem *> UIBlogCommentsManager::tickedComments() const
{
    QList<QTreeWidgetItem *> ticked;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        // Comments without a number hold no check state at all, so they are left out before their
        // state is looked at.
        if ((*it)->type() == BlogTreeItem::CommentType && (*it)->data(0, Qt::CheckStateRole).isValid()
            && (*it)->checkState(0) == Qt::Checked)
            ticked << *it;
    }
    return ticked;
}

void UIBlogCommentsManager::on_twBlogs_itemChanged(QTreeWidgetItem *, int column)
{
    // The tick boxes sit in column 0; changes elsewhere cannot alter what is ticked.
    if (column != 0)
        return;
    m_delete->setEnabled(!tickedComments().isEmpty());
}

void UIBlogCommentsManager::on_pbDelete_clicked()
{
    QList<quint64> numbers;
    for (QTreeWidgetItem *item : tickedComments())
        numbers << item->data(0, BlogTreeItem::NumberRole).toULongLong();
    deleteComments(numbers);
}

// Asks for confirmation, then posts the numbers. It also serves the repeat after a login, so the
// question appears again then.
void UIBlogCommentsManager::deleteComments(const QList<quint64> &numbers)
{
    QStringList texts;
    for (quint64 number : numbers)
        texts << QString::number(number);
    if (isWaiting())
        return;
    const int answer = StylizedMessageBox::showInfo(
        this, QApplication::applicationName(), tr("are you sure you want to delete these comments?"),
        tr("If you click on \"yes\", the comments will be permanently deleted."), QString(),
        QDialogButtonBox::Yes | QDialogButtonBox::No);
    if (answer != QDialogButtonBox::Yes)
        return;
    AsyncUrlDownload *downloader = newDownloader(true);
    // A deletion is posted: the script changes nothing for a GET.
    downloader->setPostForm(deletionForm(texts));
    if (!startRequest(downloader, deletionUrl()))
        return;
    // Numbers, not tree positions: the tree is rebuilt by every list answer.
    m_pending = numbers;
    setWaitCursor(true);
    // The ticked rows are about to be replaced by a new listing, and the button waits for a new
    // tick.
    m_delete->setEnabled(false);
}

// Judges the result by the reply's content alone; the transfer's own flag is left unnamed.
void UIBlogCommentsManager::finishedDeleteComments(bool, const QByteArray &data)
{
    setWaitCursor(false);
    AsyncUrlDownload *downloader = qobject_cast<AsyncUrlDownload *>(sender());
    if (!downloader)
        downloader = m_downloader;
    if (downloader && downloader == m_downloader && downloader->authenticationFailed()) {
        // m_pending still holds the numbers of the refused request, since it is cleared only after
        // a success.
        if (BlogServices::authenticate(this, QUrl(downloader->urlText()), m_login))
            deleteComments(m_pending);
        return;
    }
    BlogCommentsReply reply;
    QString message;
    if (parseReply(data, reply, message)) {
        m_pending.clear();
    } else {
        if (message.isEmpty())
            message = tr("error deleting comment");
        StylizedMessageBox::showMessage(nullptr, QString(), message, QString(), QString(),
                                        QDialogButtonBox::Ok);
    }
    // Follows a failure as well as a success, so the tree shows what the site really holds.
    updateComments();
}

void UIBlogCommentsManager::closeEvent(QCloseEvent *event)
{
    // Closing is refused while a request runs, and the dialog stays open to receive the answer.
    if (isWaiting()) {
        StylizedMessageBox::showMessage(nullptr, QString(), tr("event processing, please wait"),
                                        QString(), QString(), QDialogButtonBox::Ok);
        event->ignore();
        return;
    }
    setWaitCursor(false);
    event->accept();
}

#include "moc_UIBlogCommentsManager.cpp"
