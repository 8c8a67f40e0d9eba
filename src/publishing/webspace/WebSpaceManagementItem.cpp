/*
 * Turns one listed entry, or several of the site's files together, into a tree row with icon,
 * texts, tooltip and a hidden sort key. The constructor decides the kind of row once and stores
 * the key in column 0, where the comparison reads it back for both rows. The icons are drawn on
 * first use and shared by the rows.
 */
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

// A picture drawn at each size a row shows at 100, 150 and 200 %.
template <typename Draw>
QIcon atEachScale(Draw draw)
{
    QIcon icon;
    for (int side : {16, 24, 32}) {
        QPixmap pixmap(side, side);
        // A new pixmap has undefined content, so it is cleared before the picture is drawn with
        // transparency.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        draw(painter, side);
        // Painting has to end before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A picture of the style, with the program's logo in its lower right corner
// for what a site owns.
QIcon standardAtEachScale(QStyle::StandardPixmap kind, bool marked)
{
    const QIcon standard = QApplication::style()->standardIcon(kind);
    const QIcon logo(QStringLiteral(":/images/app.png"));
    return atEachScale([&](QPainter &painter, int side) {
        standard.paint(&painter, QRect(0, 0, side, side));
        // The logo takes half the side: at 16 pixels it is an 8 pixel square at (7, 8), at 32 a 16
        // pixel square at (14, 16).
        if (marked)
            logo.paint(&painter, QRect(side * 7 / 16, side / 2, side / 2, side / 2));
    });
}

const WebSpaceIcons &icons()
{
    // Drawn once, at the first call. Pixmaps and the style need a running QApplication, so no row
    // may be created before it exists.
    static const WebSpaceIcons made = [] {
        WebSpaceIcons set;
        set.folder = standardAtEachScale(QStyle::SP_DirClosedIcon, false);
        set.file = standardAtEachScale(QStyle::SP_FileIcon, false);
        set.parent = standardAtEachScale(QStyle::SP_FileDialogToParent, false);
        set.siteFolder = standardAtEachScale(QStyle::SP_DirClosedIcon, true);
        set.siteFile = standardAtEachScale(QStyle::SP_FileIcon, true);
        const QIcon logo(QStringLiteral(":/images/app.png"));
        set.group = atEachScale([&logo](QPainter &painter, int side) {
            logo.paint(&painter, QRect(side / 8, side / 8, side * 3 / 4, side * 3 / 4));
        });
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
        // The number in front sets the order of the kinds before names count: "10_" for folders,
        // "15_" for the group, "20_" for files. A folder "z" thus stands before a file "a".
        setData(0, Qt::UserRole, QStringLiteral("10_") + m_entry.name());
        setIcon(0, isSiteOwned() ? set.siteFolder : set.folder);
        setText(1, m_entry.name());
        setText(2, QString());
    } else if (isFile()) {
        setData(0, Qt::UserRole, QStringLiteral("20_") + m_entry.name());
        setIcon(0, isSiteOwned() ? set.siteFile : set.file);
        const QString target = redirectionTarget();
        // Both values go into one arg() call, which replaces them in a single pass; a "%2" inside
        // a file name is left as it is.
        setText(1, target.isEmpty() ? m_entry.name() : QStringLiteral("%1 (%2)").arg(m_entry.name(), target));
        setText(2, FileSystemUtil::sizeToString(m_entry.size()));
        if (isSiteOwned() && !target.isEmpty())
            for (int column = 0; column < 3; ++column)
                setToolTip(column, target);
    } else if (isGroup()) {
        // This kind is tested last, so the entry of a group must be neither a folder nor a file.
        // analyze() passes one that has just an owner.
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
    // A search and not an equality, because the owner of a redirection page continues after the
    // mark.
    return m_entry.owner().contains(siteMark());
}

QString WebSpaceManagementItem::redirectionTarget() const
{
    const QString owner = m_entry.owner();
    const qsizetype at = owner.indexOf(QLatin1Char('@'));
    // In "tamsorel@../home.html" the sign is at 8 and the target is "../home.html". Without a
    // sign, or with nothing before it, the result is empty.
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
    // The list itself is the sign of a group; an empty one passed to the constructor makes no
    // group row.
    return !m_grouped.isEmpty();
}

QString WebSpaceManagementItem::sortKey() const
{
    return data(0, Qt::UserRole).toString();
}

bool WebSpaceManagementItem::operator<(const QTreeWidgetItem &other) const
{
    QTreeWidget *tree = treeWidget();
    // Qt swaps the operands for a descending sort, so a fixed answer would move the parent row to
    // the bottom in one direction. A row outside any tree is compared as ascending on column 0.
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
    // Reversed on purpose: the descending order set by analyze() then shows the keys rising, from
    // "10_" to "20_" and by name within each kind.
    return theirs < mine;
}
