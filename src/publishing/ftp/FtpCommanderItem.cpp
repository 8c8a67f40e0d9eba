/*
 * Splits a command's remote path at its last slash into folder and name.
 */
#include "publishing/ftp/FtpCommanderItem.h"

FtpCommanderItem::FtpCommanderItem(int kind, const QString &path)
    : m_kind(kind), m_path(path)
{
    // A slash left here would make name() empty.
    if (kind == RemoveFolder && m_path.endsWith(QLatin1Char('/')))
        m_path.chop(1);
}

QString FtpCommanderItem::folder() const
{
    const qsizetype slash = m_path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QString() : m_path.left(slash);
}

QString FtpCommanderItem::name() const
{
    // Without a slash, -1 + 1 = 0 takes the whole path.
    return m_path.mid(m_path.lastIndexOf(QLatin1Char('/')) + 1);
}
