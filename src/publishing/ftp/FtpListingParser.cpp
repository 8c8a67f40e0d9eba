#include "publishing/ftp/FtpListingParser.h"

#include "publishing/ftp/FtpNames.h"

#include <QDebug>
#include <QList>
#include <QRegularExpression>

namespace {

int monthNumber(const QString &name)
{
    static const QStringList months{"jan", "feb", "mar", "apr", "may", "jun",
                                    "jul", "aug", "sep", "oct", "nov", "dec"};
    return int(months.indexOf(name.toLower())) + 1;
}

int permissionBits(const QString &text)
{
    // "rwxr-xr-x" with s/S/t/T in the execute places.
    static const int bits[9] = {VirtualFile::ReadOwner, VirtualFile::WriteOwner, VirtualFile::ExeOwner,
                                VirtualFile::ReadGroup, VirtualFile::WriteGroup, VirtualFile::ExeGroup,
                                VirtualFile::ReadOther, VirtualFile::WriteOther, VirtualFile::ExeOther};
    int result = 0;
    for (int i = 0; i < 9 && i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('-') && c != QLatin1Char('S') && c != QLatin1Char('T'))
            result |= bits[i];
    }
    return result;
}

} // namespace

bool FtpListingParser::parseUnixLine(const QString &line, VirtualFile *entry, const QDateTime &now)
{
    // type+permissions, links, owner, [group,] size, month, day, time or year,
    // one blank, the name (which may hold blanks of its own).
    static const QRegularExpression unixLine(QRegularExpression::anchoredPattern(
        QStringLiteral("([-dlbcps])([-rwxsStT]{9})[+.@]?\\s+(\\d+)\\s+(\\S+)\\s+(?:(\\S+)\\s+)?(\\d+)\\s+"
                       "([A-Za-z]{3})\\s+(\\d{1,2})\\s+(\\d{1,2}:\\d{2}|\\d{4}) (.*)")),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = unixLine.match(line);
    if (!m.hasMatch())
        return false;
    const int month = monthNumber(m.captured(7));
    if (month == 0)
        return false;
    const QString type = m.captured(1);
    QString name = m.captured(10);
    const bool link = type == QLatin1String("l");
    if (link) {
        const qsizetype arrow = name.indexOf(QLatin1String(" -> "));
        if (arrow >= 0)
            name = name.left(arrow);
    }
    const int day = m.captured(8).toInt();
    QDateTime modified;
    const QString timeOrYear = m.captured(9);
    if (timeOrYear.contains(QLatin1Char(':'))) {
        // Recent entries give no year: this year, unless that is in the future.
        const QTime time = QTime::fromString(timeOrYear.rightJustified(5, QLatin1Char('0')), QStringLiteral("HH:mm"));
        modified = QDateTime(QDate(now.date().year(), month, day), time);
        if (modified.isValid() && modified > now.addDays(1))
            modified = QDateTime(QDate(now.date().year() - 1, month, day), time);
    } else {
        modified = QDateTime(QDate(timeOrYear.toInt(), month, day), QTime(0, 0));
    }

    const int permissions = permissionBits(m.captured(2));
    *entry = VirtualFile();
    entry->setName(name);
    entry->setPermissions(permissions);
    entry->setOwner(m.captured(4));
    entry->setGroup(m.captured(5));
    entry->setSize(m.captured(6).toLongLong());
    entry->setLastModified(modified);
    entry->setDir(type == QLatin1String("d"));
    entry->setFile(type == QLatin1String("-") || link);
    entry->setSymLink(link);
    entry->setReadable(permissions & VirtualFile::ReadOwner);
    entry->setWritable(permissions & VirtualFile::WriteOwner);
    entry->setExecutable(permissions & VirtualFile::ExeOwner);
    return true;
}

bool FtpListingParser::parseDosLine(const QString &line, VirtualFile *entry)
{
    // "12-24-26  09:15PM       <DIR>          name" or "... 1234 name".
    static const QRegularExpression dosLine(QRegularExpression::anchoredPattern(
        QStringLiteral("(\\d{1,2})-(\\d{1,2})-(\\d{2,4})\\s+(\\d{1,2}):(\\d{2})\\s*([AaPp][Mm])?\\s+"
                       "(<DIR>|\\d+)\\s+(.+)")),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = dosLine.match(line);
    if (!m.hasMatch())
        return false;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += year < 70 ? 2000 : 1900;
    int hour = m.captured(4).toInt();
    const QString meridiem = m.captured(6).toUpper();
    if (meridiem == QLatin1String("PM") && hour < 12)
        hour += 12;
    else if (meridiem == QLatin1String("AM") && hour == 12)
        hour = 0;
    const bool dir = m.captured(7) == QLatin1String("<DIR>");
    *entry = VirtualFile();
    entry->setName(m.captured(8));
    entry->setSize(dir ? 0 : m.captured(7).toLongLong());
    entry->setLastModified(QDateTime(QDate(year, m.captured(1).toInt(), m.captured(2).toInt()),
                                     QTime(hour, m.captured(5).toInt())));
    entry->setDir(dir);
    entry->setFile(!dir);
    entry->setReadable(true);
    entry->setWritable(true);
    entry->setPermissions(VirtualFile::ReadOwner | VirtualFile::WriteOwner);
    return true;
}

bool FtpListingParser::parseMlsdLine(const QString &line, VirtualFile *entry)
{
    // "fact=value;fact=value; name" (RFC 3659): facts in any order and case,
    // one blank before the name, which may hold blanks and ";" of its own.
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    if (blank < 2 || line.at(blank - 1) != QLatin1Char(';'))
        return false;
    QString type;
    qint64 size = 0;
    QDateTime modified;
    int permissions = -1;
    const QStringList facts = line.left(blank - 1).split(QLatin1Char(';'));
    for (const QString &fact : facts) {
        const qsizetype equals = fact.indexOf(QLatin1Char('='));
        if (equals <= 0)
            return false;
        const QString key = fact.left(equals).toLower();
        const QString value = fact.mid(equals + 1);
        if (key == QLatin1String("type")) {
            type = value.toLower();
        } else if (key == QLatin1String("size") || key == QLatin1String("sizd")) {
            bool ok = false;
            const qint64 read = value.toLongLong(&ok);
            if (ok && read >= 0 && key == QLatin1String("size"))
                size = read;
        } else if (key == QLatin1String("modify")) {
            // Always UTC; fractions of a second are dropped.
            modified = QDateTime::fromString(value.left(14), QStringLiteral("yyyyMMddHHmmss"));
            modified.setTimeSpec(Qt::UTC);
        } else if (key == QLatin1String("unix.mode")) {
            bool ok = false;
            const int mode = value.toInt(&ok, 8);
            if (ok)
                permissions = mode & 0777;
        }
    }
    // The folder itself and its parent read as "." and "..", which are left
    // out; "OS.unix=slink" and the like are neither files nor folders.
    const bool dir = type == QLatin1String("dir") || type == QLatin1String("cdir") || type == QLatin1String("pdir");
    const bool file = type == QLatin1String("file");
    if (!dir && !file)
        return false;
    if (permissions < 0)
        permissions = VirtualFile::ReadOwner | VirtualFile::WriteOwner | (dir ? VirtualFile::ExeOwner : 0);
    *entry = VirtualFile();
    entry->setName(type == QLatin1String("cdir")   ? QStringLiteral(".")
                   : type == QLatin1String("pdir") ? QStringLiteral("..")
                                                   : line.mid(blank + 1));
    entry->setSize(dir ? 0 : size);
    entry->setLastModified(modified);
    entry->setDir(dir);
    entry->setFile(file);
    entry->setPermissions(permissions);
    entry->setReadable(permissions & VirtualFile::ReadOwner);
    entry->setWritable(permissions & VirtualFile::WriteOwner);
    entry->setExecutable(permissions & VirtualFile::ExeOwner);
    return true;
}

bool FtpListingParser::parseLine(const QString &line, VirtualFile *entry, const QDateTime &now)
{
    return parseUnixLine(line, entry, now) || parseDosLine(line, entry) || parseMlsdLine(line, entry);
}

bool FtpListingParser::parse(const QByteArray &listing, int maxEntries, VirtualFileList *entries,
                             QString *error, const QDateTime &now)
{
    entries->clear();
    const QList<QByteArray> lines = listing.split('\n');
    for (QByteArray raw : lines) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.isEmpty())
            continue;
        const QString line = QString::fromUtf8(raw);
        VirtualFile entry;
        if (!parseLine(line, &entry, now)) {
            if (!line.startsWith(QLatin1String("total ")))
                qDebug() << "FtpListingParser: line skipped:" << FtpNames::printable(line);
            continue;
        }
        const QString name = entry.name();
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        if (!FtpNames::isSafeListedName(name)) {
            // Such a name ("C:\\old\\x.txt", "a/b") names no entry of this
            // folder: it is left out, and the rest of the listing stands.
            qDebug() << "FtpListingParser: unusable name left out:" << FtpNames::printable(name);
            continue;
        }
        if (entries->size() >= maxEntries) {
            *error = tr("The server's listing holds more than %1 entries.").arg(maxEntries);
            entries->clear();
            return false;
        }
        entries->append(entry);
    }
    return true;
}
