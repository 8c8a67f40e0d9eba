#include "publishing/ftp/FtpListingParser.h"

#include "publishing/ftp/FtpNames.h"

#include <QDebug>
#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace {

// Month names as "ls" writes them in the common languages, lower case,
// without a final ".". No name stands for two months.
const QHash<QString, int> &monthNames()
{
    static const QHash<QString, int> names = [] {
        static const char *const table[12] = {
            "jan janv ene gen sty led янв",
            "feb févr fév fev lut úno фев",
            "mar mär mrz mars mrt bře мар",
            "apr avr abr kwi dub апр",
            "may mai mag mei maj kvě май мая",
            "jun juin giu cze čvn июн",
            "jul juil lug lip čvc июл",
            "aug août ago sie srp авг",
            "sep sept set wrz zář сен",
            "oct okt ott out paź říj окт",
            "nov lis ноя",
            "dec dez déc dic des gru pro дек",
        };
        QHash<QString, int> out;
        for (int month = 0; month < 12; ++month) {
            const QStringList words = QString::fromUtf8(table[month]).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString &word : words)
                out.insert(word, month + 1);
        }
        return out;
    }();
    return names;
}

// 0 when the word names no month; "12月" and "12월" name one by its number.
int monthNumber(QString word)
{
    if (word.endsWith(QLatin1Char('.')))
        word.chop(1);
    if (word.endsWith(QChar(0x6708)) || word.endsWith(QChar(0xC6D4))) {
        bool ok = false;
        const int month = word.chopped(1).toInt(&ok);
        return ok && month >= 1 && month <= 12 ? month : 0;
    }
    return monthNames().value(word.toLower(), 0);
}

// The month words, longest first, for a regular expression.
QString monthPattern()
{
    QStringList words = monthNames().keys();
    std::sort(words.begin(), words.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    for (QString &word : words)
        word = QRegularExpression::escape(word);
    return QStringLiteral("(?:") + words.join(QLatin1Char('|')) + QStringLiteral(")\\.?|\\d{1,2}[\\x{6708}\\x{C6D4}]");
}

// A day and a month that some year holds (29 February included).
bool isDayOfMonth(int month, int day)
{
    return QDate::isValid(2000, month, day);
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
    // type+permissions, links, owner, [group,] size, the date, one blank,
    // the name (which may hold blanks of its own). The date: a month and a
    // day in either order, then a time or a year ("Dez 15 11:21",
    // "15 déc.  2020"); or ISO, from "ls --time-style=long-iso" or
    // "full-iso" ("2026-12-15 11:21", "2026-12-15 11:21:07.5 +0100").
    static const QString month = monthPattern();
    static const QRegularExpression unixLine(
        QRegularExpression::anchoredPattern(
            QStringLiteral("([-dlbcps])([-rwxsStT]{9})[+.@]?\\s+(\\d+)\\s+(\\S+)\\s+(?:(\\S+)\\s+)?(\\d+)\\s+"
                           "(?:(?:(%1)\\s+(\\d{1,2})\\.?|(\\d{1,2})\\.?\\s+(%1))\\s+(\\d{1,2}:\\d{2}|\\d{4})"
                           "|(\\d{4})-(\\d{2})-(\\d{2})\\s+(\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.\\d{1,9})?)?"
                           "(?:\\s+[-+]\\d{4})?) (.*)")
                .arg(month)),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption
            | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = unixLine.match(line);
    if (!m.hasMatch())
        return false;
    QDateTime modified;
    if (m.capturedLength(12) > 0) {
        const QDate date(m.captured(12).toInt(), m.captured(13).toInt(), m.captured(14).toInt());
        const QTime time(m.captured(15).toInt(), m.captured(16).toInt(), m.captured(17).toInt());
        if (!date.isValid() || !time.isValid())
            return false;
        modified = QDateTime(date, time);
    } else {
        const bool monthFirst = m.capturedLength(7) > 0;
        const int month = monthNumber(m.captured(monthFirst ? 7 : 10));
        const int day = m.captured(monthFirst ? 8 : 9).toInt();
        if (month == 0 || !isDayOfMonth(month, day))
            return false;
        const QString timeOrYear = m.captured(11);
        if (timeOrYear.contains(QLatin1Char(':'))) {
            // Recent entries give no year: this year, unless that is in the future.
            const QTime time =
                QTime::fromString(timeOrYear.rightJustified(5, QLatin1Char('0')), QStringLiteral("HH:mm"));
            modified = QDateTime(QDate(now.date().year(), month, day), time);
            if (modified.isValid() && modified > now.addDays(1))
                modified = QDateTime(QDate(now.date().year() - 1, month, day), time);
        } else {
            modified = QDateTime(QDate(timeOrYear.toInt(), month, day), QTime(0, 0));
        }
    }
    const QString type = m.captured(1);
    QString name = m.captured(18);
    const bool link = type == QLatin1String("l");
    if (link) {
        const qsizetype arrow = name.indexOf(QLatin1String(" -> "));
        if (arrow >= 0)
            name = name.left(arrow);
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
    // "12-24-26  09:15PM       <DIR>          name" or "... 1234 name"; IIS
    // may also write the date "2026-12-24" and the time on 24 hours.
    static const QRegularExpression dosLine(QRegularExpression::anchoredPattern(
        QStringLiteral("(?:(\\d{1,2})-(\\d{1,2})-(\\d{2,4})|(\\d{4})-(\\d{2})-(\\d{2}))\\s+(\\d{1,2}):(\\d{2})"
                       "\\s*([AaPp][Mm])?\\s+(<DIR>|\\d+)\\s+(.+)")),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = dosLine.match(line);
    if (!m.hasMatch())
        return false;
    const bool iso = m.capturedLength(4) > 0;
    int year = m.captured(iso ? 4 : 3).toInt();
    if (!iso && m.captured(3).size() == 2)
        year += year < 70 ? 2000 : 1900;
    const int month = m.captured(iso ? 5 : 1).toInt();
    const int day = m.captured(iso ? 6 : 2).toInt();
    if (!isDayOfMonth(month, day))
        return false;
    int hour = m.captured(7).toInt();
    const QString meridiem = m.captured(9).toUpper();
    if (meridiem == QLatin1String("PM") && hour < 12)
        hour += 12;
    else if (meridiem == QLatin1String("AM") && hour == 12)
        hour = 0;
    const bool dir = m.captured(10) == QLatin1String("<DIR>");
    *entry = VirtualFile();
    entry->setName(m.captured(11));
    entry->setSize(dir ? 0 : m.captured(10).toLongLong());
    entry->setLastModified(QDateTime(QDate(year, month, day), QTime(hour, m.captured(8).toInt())));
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
                             QString *error, const QDateTime &now, int *unread)
{
    // The first line of "ls -l" in any language ("total 12", "insgesamt
    // 12", "totalt 12"): a word and a count, which names no entry.
    static const QRegularExpression totalLine(QRegularExpression::anchoredPattern(QStringLiteral("\\S+\\s+\\d+")));
    entries->clear();
    if (unread)
        *unread = 0;
    const QList<QByteArray> lines = listing.split('\n');
    bool first = true;
    for (QByteArray raw : lines) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.trimmed().isEmpty())
            continue;
        const QString line = QString::fromUtf8(raw);
        const bool firstLine = std::exchange(first, false);
        VirtualFile entry;
        if (!parseLine(line, &entry, now)) {
            if (!firstLine || !totalLine.match(line).hasMatch()) {
                qDebug() << "FtpListingParser: line skipped:" << FtpNames::printable(line);
                if (unread)
                    ++*unread;
            }
            continue;
        }
        const QString name = entry.name();
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        // A name in another encoding reads as another name.
        if (unread && name.contains(QChar::ReplacementCharacter))
            ++*unread;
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
