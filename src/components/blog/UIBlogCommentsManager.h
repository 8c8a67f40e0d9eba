#pragma once

#include <QDialog>
#include <QMap>
#include <QModelIndexList>
#include <QPointer>
#include <QUrl>

class AsyncUrlDownload;
class BlogCommentsReply;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Lists the comments that visitors left on the blogs of the published site,
// by asking the site's blog script over HTTP, and deletes the ticked ones in
// one request. Opened for one blog (from the blog sheet) or for all blogs of
// the site (from the main window). One request at a time; a 401 answer asks
// for credentials and tries again.
class UIBlogCommentsManager : public QDialog
{
    Q_OBJECT
public:
    UIBlogCommentsManager(QWidget *parent, const QString &login, const QString &siteAddress,
                          const QString &blogId, const QString &privateFolder, int rendering);
    ~UIBlogCommentsManager() override;

    // Runs the dialog modally (through the modal seam) for the site of the
    // window or sheet it is opened from (see WidgetSite), and discards it.
    static void runForProject(QWidget *parent, const QString &login, const QString &siteAddress,
                              const QString &blogId);

    // "pv_dyn_blog.php" for a site rendered in HTML (1), else "tamblog.php".
    static QString blogScriptName(int rendering);
    // Reads a reply body; false with message set when it cannot be read,
    // otherwise the reply's result (a reply without one fails).
    static bool parseReply(const QByteArray &body, BlogCommentsReply &reply, QString &message);
    // The identifier in a private connection file's text (lower-cased), empty
    // when it holds none.
    static QString privateIdentifier(const QByteArray &content);

    // The request URLs; invalid for an address that is not http or https.
    // The blog script lists a page at a time, newest first: the manager asks
    // page after page until it holds every comment.
    QUrl listUrl() const;
    static constexpr int commentsPerRequest = 200;
    QUrl deletionUrl() const;
    // What a deletion posts: the comments' numbers and the private identifier.
    QByteArray deletionForm(const QStringList &numbers) const;

    QTreeWidget *tree() const { return m_tree; }
    QComboBox *filterBox() const { return m_filter; }
    QPushButton *deleteButton() const { return m_delete; }
    QLabel *detailsLabel() const { return m_details; }
    QLabel *blogLabel() const { return m_blogLabel; }
    bool isWaiting() const;
    QString siteIdentifier() const { return m_siteIdentifier; }
    // The numbers of the comments whose deletion waits for a repeat.
    QList<quint64> pendingDeletion() const { return m_pending; }

public slots:
    void updateComments();
    // Asks for the page m_page names.
    void requestPage();

protected slots:
    void onFilterMessageChanged(int index);
    void on_twBlogs_itemSelectionChanged();
    void on_twBlogs_itemChanged(QTreeWidgetItem *item, int column);
    void deleteComments(const QList<quint64> &numbers);
    void finishedDeleteComments(bool result, const QByteArray &data);
    void urlDownloaded(bool ok, const QByteArray &data);
    QString updateTree(const QByteArray &datas);
    void on_pbDelete_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    void readSiteIdentifier(const QString &privateFolder);
    QList<QTreeWidgetItem *> tickedComments() const;
    AsyncUrlDownload *newDownloader(bool deletion);
    bool startRequest(AsyncUrlDownload *downloader, const QUrl &url);
    void setWaitCursor(bool on);

    QString m_login;
    QString m_siteAddress;
    QString m_blogId;
    QString m_siteIdentifier;
    int m_rendering = 1;
    bool m_allBlogs = true;
    QList<quint64> m_pending;
    QPointer<AsyncUrlDownload> m_downloader;
    QMap<QString, QTreeWidgetItem *> m_blogEntries;
    // The page asked for and the comments received since the first page.
    int m_page = 0;
    int m_received = 0;
    bool m_waitCursor = false;

    QLabel *m_top = nullptr;
    QComboBox *m_filter = nullptr;
    QTreeWidget *m_tree = nullptr;
    QLabel *m_blogLabel = nullptr;
    QLabel *m_details = nullptr;
    QPushButton *m_delete = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
