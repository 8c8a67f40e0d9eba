#pragma once

#include <QDateTime>
#include <QPixmap>
#include <QTreeWidgetItem>

// Items of the comments tree: one entry per blog, its comments below it.
// Whatever column the user sorts by, blogs sort by identifier and comments
// by creation time.
class BlogTreeItem : public QTreeWidgetItem
{
public:
    enum { ArticleType = 1001, CommentType = 1002 };
    enum Role { NumberRole = 33, AuthorRole = 35, CommentRole = 36, CreatedRole = 37 };

    explicit BlogTreeItem(int type);
    bool operator<(const QTreeWidgetItem &other) const override;

protected:
    QPixmap m_pixmap;
};

class BlogArticleItem : public BlogTreeItem
{
public:
    // own: the blog the dialog was opened for, highlighted.
    BlogArticleItem(const QString &blogId, bool own);
};

class BlogCommentItem : public BlogTreeItem
{
public:
    // A comment without a number cannot be deleted: it gets no tick box.
    BlogCommentItem(quint64 number, bool hasNumber, const QString &author, const QString &comment,
                    const QDateTime &created);

    static QString timeText(const QDateTime &created);
};
