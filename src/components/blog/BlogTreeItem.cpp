/*
 * Builds the rows of the comments tree and decides their order. A comment row shows shortened
 * text, while its full values lie in data roles that sorting, the details pane and deletion read
 * back.
 */
#include "components/blog/BlogTreeItem.h"

#include "project/settings/ApplicationSettings.h"

#include <QBrush>
#include <QIcon>

BlogTreeItem::BlogTreeItem(int type)
    : QTreeWidgetItem(type)
    , m_pixmap(ApplicationSettings::skinImagesFolder() + QStringLiteral("components/blog/item_article.png"))
{
}

bool BlogTreeItem::operator<(const QTreeWidgetItem &other) const
{
    // Neither comparison looks at the sort column, only at its own kind; a blog against a comment
    // falls to the base class.
    if (type() == ArticleType && other.type() == ArticleType)
        return text(0) < other.text(0);
    if (type() == CommentType && other.type() == CommentType)
        return data(0, CreatedRole).toDateTime() < other.data(0, CreatedRole).toDateTime();
    return QTreeWidgetItem::operator<(other);
}

BlogArticleItem::BlogArticleItem(const QString &blogId, bool own)
    : BlogTreeItem(ArticleType)
{
    setText(0, blogId);
    if (!m_pixmap.isNull())
        setIcon(0, QIcon(m_pixmap));
    if (own) {
        for (int column = 0; column < 2; ++column)
            setBackground(column, QBrush(QColor(110, 169, 229, 56), Qt::SolidPattern));
    }
}

BlogCommentItem::BlogCommentItem(quint64 number, bool hasNumber, const QString &author,
                                 const QString &comment, const QDateTime &created)
    : BlogTreeItem(CommentType)
{
    // Line breaks become spaces to keep the row on one line. Both texts go into one arg() call, so
    // an author named "%2" is shown literally.
    setText(0, QStringLiteral("(%1) %2").arg(author, QString(comment).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    setText(1, timeText(created));
    if (hasNumber)
        setCheckState(0, Qt::Unchecked);
    setData(0, NumberRole, number);
    setData(0, AuthorRole, author);
    setData(0, CommentRole, comment);
    setData(0, CreatedRole, created);
}

QString BlogCommentItem::timeText(const QDateTime &created)
{
    // Today's comments show only the time, which is why sorting uses CreatedRole and not this
    // text.
    if (created.date() == QDate::currentDate())
        return created.toString(QStringLiteral("hh:mm:ss"));
    return created.toString(QStringLiteral("dd-MM-yy hh:mm:ss"));
}
