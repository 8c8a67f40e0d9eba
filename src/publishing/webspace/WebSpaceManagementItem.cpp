#include "publishing/webspace/WebSpaceManagementItem.h"

#include "core/files/FileSystemUtil.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QStyle>

namespace {

struct WebSpaceIcons
{
    QIcon folder, file, parent, siteFolder, siteFile, group;
};

QPixmap standardPixmap16(QStyle::StandardPixmap kind)
{
    return QApplication::style()->standardPixmap(kind).scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap marked(const QPixmap &base, const QPixmap &logo)
{
    QPixmap result(16, 16);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawPixmap(0, 0, base);
    painter.drawPixmap(QRect(7, 8, 8, 8), logo);
    return result;
}

const WebSpaceIcons &icons()
{
    static const WebSpaceIcons made = [] {
        WebSpaceIcons set;
        const QPixmap folder = standardPixmap16(QStyle::SP_DirClosedIcon);
        const QPixmap file = standardPixmap16(QStyle::SP_FileIcon);
        const QPixmap logo = QPixmap(QStringLiteral(":/images/app.png")).scaled(12, 12, Qt::IgnoreAspectRatio,
                                                                                Qt::SmoothTransformation);
        set.folder = QIcon(folder);
        set.file = QIcon(file);
        set.parent = QIcon(standardPixmap16(QStyle::SP_FileDialogToParent));
        set.siteFolder = QIcon(marked(folder, logo));
        set.siteFile = QIcon(marked(file, logo));
        QPixmap group(16, 16);
        group.fill(Qt::white);
        QPainter painter(&group);
        painter.drawPixmap(2, 2, logo);
        painter.end();
        set.group = QIcon(group);
        return set;
    }();
    return made;
}

} // namespace

WebSpaceManagementItem::WebSpaceManagementItem(QTreeWidget *tree, const VirtualFile &entry,
                                               const QVector<VirtualFile> *grouped)
    : QTreeWidgetItem(tree, 0)
    , m_entry(entry)
{
    if (grouped)
        m_grouped = *grouped;
    for (int column = 0; column < 3; ++column)
        setToolTip(column, QString());
    const WebSpaceIcons &set = icons();
    if (isFolder() && m_entry.name() == QLatin1String("..")) {
        setData(0, Qt::UserRole, QStringLiteral(".."));
        setIcon(0, set.parent);
        setText(1, QStringLiteral(".."));
    } else if (isFolder()) {
        setData(0, Qt::UserRole, QStringLiteral("10_") + m_entry.name());
        setIcon(0, isSiteOwned() ? set.siteFolder : set.folder);
        setText(1, m_entry.name());
        setText(2, QString());
    } else if (isFile()) {
        setData(0, Qt::UserRole, QStringLiteral("20_") + m_entry.name());
        setIcon(0, isSiteOwned() ? set.siteFile : set.file);
        const QString target = redirectionTarget();
        setText(1, target.isEmpty() ? m_entry.name() : QStringLiteral("%1 (%2)").arg(m_entry.name(), target));
        setText(2, FileSystemUtil::sizeToString(m_entry.size()));
        if (isSiteOwned() && !target.isEmpty())
            for (int column = 0; column < 3; ++column)
                setToolTip(column, target);
    } else if (isGroup()) {
        setData(0, Qt::UserRole, QStringLiteral("15_"));
        setIcon(0, set.group);
        qint64 total = 0;
        for (const VirtualFile &file : m_grouped)
            total += file.size();
        setText(1, QCoreApplication::translate("WebSpaceManagementItem", "group of %1 tamsorel files").arg(m_grouped.size()));
        setText(2, FileSystemUtil::sizeToString(total));
    }
}

bool WebSpaceManagementItem::isSiteOwned() const
{
    return m_entry.owner().contains(siteMark());
}

QString WebSpaceManagementItem::redirectionTarget() const
{
    const QString owner = m_entry.owner();
    const qsizetype at = owner.indexOf(QLatin1Char('@'));
    return at > 0 ? owner.mid(at + 1) : QString();
}

bool WebSpaceManagementItem::isFolder() const
{
    return m_entry.isDir();
}

bool WebSpaceManagementItem::isFile() const
{
    return m_entry.isFile();
}

bool WebSpaceManagementItem::isGroup() const
{
    return !m_grouped.isEmpty();
}

QString WebSpaceManagementItem::sortKey() const
{
    return data(0, Qt::UserRole).toString();
}

bool WebSpaceManagementItem::operator<(const QTreeWidgetItem &other) const
{
    QTreeWidget *tree = treeWidget();
    const Qt::SortOrder order = tree ? tree->header()->sortIndicatorOrder() : Qt::AscendingOrder;
    const QString mine = sortKey();
    const QString theirs = other.data(0, Qt::UserRole).toString();
    // The parent row stays on top in either direction.
    if (mine == QLatin1String(".."))
        return order == Qt::AscendingOrder;
    if (theirs == QLatin1String(".."))
        return order == Qt::DescendingOrder;
    const int column = tree ? tree->sortColumn() : 0;
    if (column != 0)
        return QTreeWidgetItem::operator<(other);
    return theirs < mine;
}
