/*
 * Feeds fixed listing text and paths to the FTP parser, the command path check and the queue item,
 * and compares what comes back with values written out by hand. Single lines go through parseLine,
 * which shows how one entry is read; whole listings go through parse, which adds the entry cap,
 * the count of unread lines and the dropping of unusable names. No server is involved. Rows that
 * depend on the current date pass a fixed one, so their results do not change with the day of the
 * run.
 */
#include "publishing/ftp/FtpCommanderItem.h"
#include "publishing/ftp/FtpListingParser.h"
#include "publishing/ftp/FtpNames.h"

#include <QtTest>

// Qt Test runs the private slots as tests and takes a slot ending in _data as the table of the
// slot with the same name. A renamed test must have its table renamed too, or it runs without
// rows.
class TestFtpListing : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void unreadLinesAreCounted_data();
    void unreadLinesAreCounted();
    void hostileNames_data();
    void hostileNames();
    void entryCap();
    void commandPaths_data();
    void commandPaths();
    void itemParts_data();
    void itemParts();
};

void TestFtpListing::lines_data()
{
    // The values of a row are streamed in the order of these columns, and lines() fetches them by
    // name and exact type. A changed type, such as int for qint64, must be changed in the rows and
    // in QFETCH as well.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dir");
    QTest::addColumn<bool>("link");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QDateTime>("modified");
    QTest::addColumn<int>("permissions");

    // Must stay equal to the date that lines() hands to parseLine: the rows without a year are
    // worked out from it.
    const QDateTime now(QDate(2026, 12, 12), QTime(12, 0));
    QTest::newRow("unix file, this year")
        << "-rw-r--r--   1 owner    group        1234 Dec 12 10:05 index.html" << "index.html" << false
        << false << qint64(1234) << QDateTime(QDate(2026, 12, 12), QTime(10, 5)) << 0644;
    // Dec 31 23:00 in 2026 would lie after the reference date of 12 December 2026, so the year
    // falls back to 2025.
    QTest::newRow("unix date ahead is last year")
        << "-rw-r--r--   1 owner    group           5 Dec 31 23:00 a" << "a" << false << false << qint64(5)
        << QDateTime(QDate(2025, 12, 31), QTime(23, 0)) << 0644;
    // Unix listings show either a time or a year. With a year there is no time, and midnight is
    // expected.
    QTest::newRow("unix folder with year")
        << "drwxr-xr-x   2 owner    group        4096 Jan  3  2020 img" << "img" << true << false
        << qint64(4096) << QDateTime(QDate(2020, 1, 3), QTime(0, 0)) << 0755;
    // The two blanks before file.txt must survive, so the name has to be the rest of the line as
    // it stands, not fields joined again with one blank.
    QTest::newRow("name with blanks and UTF-8")
        << QString::fromUtf8("-rw-r--r-- 1 o g 7 Mar 1 2021 my été  file.txt") << QString::fromUtf8("my été  file.txt")
        << false << false << qint64(7) << QDateTime(QDate(2021, 3, 1), QTime(0, 0)) << 0644;
    // With one column fewer, a size taken from a fixed position would be wrong; 99 has to be found
    // from its place before the date.
    QTest::newRow("no group column")
        << "-rw-------   1 owner  99 Feb 28 2019 secret" << "secret" << false << false << qint64(99)
        << QDateTime(QDate(2019, 2, 28), QTime(0, 0)) << 0600;
    // The name ends before the arrow and the target is dropped. The size stays as listed: 11, the
    // length of release-2.0.
    QTest::newRow("symbolic link")
        << "lrwxrwxrwx   1 o g 11 Jun 5 2022 latest -> release-2.0" << "latest" << false << true << qint64(11)
        << QDateTime(QDate(2022, 6, 5), QTime(0, 0)) << 0777;
    // A small s stands for setuid plus execute, so rws gives 7; a capital T is sticky without
    // execute, so r-T gives 4. With r-x in the middle this makes 0754, the special bits themselves
    // being left out.
    QTest::newRow("setuid and sticky bits")
        << "drwsr-xr-T   1 o g 0 Jun 5 2022 odd" << "odd" << true << false << qint64(0)
        << QDateTime(QDate(2022, 6, 5), QTime(0, 0)) << 0754;
    // Month first, two-digit year and a 12-hour clock: 12-24-26 09:15PM is 24 December 2026,
    // 21:15. The line has no mode, so 0600 is expected, for a folder too.
    QTest::newRow("dos folder")
        << "12-24-26  09:15PM       <DIR>          img" << "img" << true << false << qint64(0)
        << QDateTime(QDate(2026, 12, 24), QTime(21, 15)) << 0600;
    // 12:01AM is one minute past midnight, hour 0 and not 12. 01-02 is read as 2 January.
    QTest::newRow("dos file, after midnight")
        << "01-02-2025  12:01AM                 1234 index file.htm" << "index file.htm" << false << false
        << qint64(1234) << QDateTime(QDate(2025, 1, 2), QTime(0, 1)) << 0600;
    // A year that is written out is kept even when the date is ahead of the reference: 15 December
    // 2026 does not fall back to 2025.
    QTest::newRow("ISO date (ls --time-style=long-iso)")
        << "-rw-r--r--   1 owner    group        1234 2026-12-15 11:21 index.html" << "index.html" << false
        << false << qint64(1234) << QDateTime(QDate(2026, 12, 15), QTime(11, 21)) << 0644;
    // The fraction and the zone are skipped, not applied: 11:21:07 +0100 is expected as 11:21:07
    // local time. Neither may end up in the name.
    QTest::newRow("full ISO date, seconds and zone")
        << "-rw-r--r-- 1 o g 7 2026-12-15 11:21:07.123456789 +0100 my page.html" << "my page.html" << false
        << false << qint64(7) << QDateTime(QDate(2026, 12, 15), QTime(11, 21, 7)) << 0644;
    QTest::newRow("German month, this year")
        << "-rw-r--r--   1 owner    group           3 Dez  3 11:21 index.html" << "index.html" << false << false
        << qint64(3) << QDateTime(QDate(2026, 12, 3), QTime(11, 21)) << 0644;
    QTest::newRow("German month with an umlaut and a year")
        << QString::fromUtf8("drwxr-xr-x   2 owner    group        4096 Mär  3  2020 img") << "img" << true
        << false << qint64(4096) << QDateTime(QDate(2020, 3, 3), QTime(0, 0)) << 0755;
    // The day stands before the month, and the month ends with a dot. Without a year the reference
    // date applies, and 3 December is already past, so it is 2026.
    QTest::newRow("French, the day first")
        << QString::fromUtf8("-rw-r--r-- 1 o g 5 3 déc. 11:21 été.html") << QString::fromUtf8("été.html") << false
        << false << qint64(5) << QDateTime(QDate(2026, 12, 3), QTime(11, 21)) << 0644;
    QTest::newRow("Japanese month number")
        << QString::fromUtf8("-rw-r--r-- 1 o g 5 12月  3 11:21 a.html") << "a.html" << false << false << qint64(5)
        << QDateTime(QDate(2026, 12, 3), QTime(11, 21)) << 0644;
    QTest::newRow("dos, ISO date and 24 hours")
        << "2026-12-24  21:15       <DIR>          img" << "img" << true << false << qint64(0)
        << QDateTime(QDate(2026, 12, 24), QTime(21, 15)) << 0600;
    // In this format the time is UTC, and the fraction .250 is dropped. The mode comes from
    // UNIX.mode; the perm fact does not change it.
    QTest::newRow("machine listing, file (UTC)")
        << "type=file;size=1234;modify=20261212100501.250;UNIX.mode=0644;perm=adfrw; index.html" << "index.html"
        << false << false << qint64(1234) << QDateTime(QDate(2026, 12, 12), QTime(10, 5, 1), Qt::UTC) << 0644;
    // Fact names match in any case and order. Sizd does not count as the size, which stays 0, and
    // a folder without a mode gets 0700 here.
    QTest::newRow("machine listing, folder, facts in another order and case")
        << "Modify=20200103000000;Type=dir;Sizd=4096; img" << "img" << true << false << qint64(0)
        << QDateTime(QDate(2020, 1, 3), QTime(0, 0), Qt::UTC) << 0700;
    // The name starts after the first blank, so a later semicolon belongs to it. Without a modify
    // fact the date stays invalid.
    QTest::newRow("machine listing, name with blanks and semicolons")
        << QString::fromUtf8("type=file;size=7; my été; file.txt") << QString::fromUtf8("my été; file.txt") << false
        << false << qint64(7) << QDateTime() << 0600;
}

void TestFtpListing::lines()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(bool, dir);
    QFETCH(bool, link);
    QFETCH(qint64, size);
    QFETCH(QDateTime, modified);
    QFETCH(int, permissions);
    VirtualFile entry;
    QVERIFY(FtpListingParser::parseLine(line, &entry, QDateTime(QDate(2026, 12, 12), QTime(12, 0))));
    QCOMPARE(entry.name(), name);
    QCOMPARE(entry.isDir(), dir);
    // Holds for the symbolic link row as well: a link that is not a folder counts as a file.
    QCOMPARE(entry.isFile(), !dir);
    QCOMPARE(entry.isSymLink(), link);
    QCOMPARE(entry.size(), size);
    // QDateTime compares moments, so the UTC rows hold whatever the time zone of the machine.
    QCOMPARE(entry.lastModified(), modified);
    QCOMPARE(entry.permissions(), permissions);
}

void TestFtpListing::unreadLinesAreCounted_data()
{
    // A line that may name a file but is not read leaves the listing
    // incomplete: the names it does not show may still be there.
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("unread");
    // Everything up to the size; each row adds its own date and name.
    const QByteArray file = "-rw-r--r-- 1 o g 5 ";
    QTest::newRow("every line read") << QByteArray("total 8\r\n" + file + "Dec 12 10:00 a\r\n" + file
                                                   + "2026-12-15 11:21 b\r\n")
                                     << 2 << 0;
    // A word and a number on the first line pass as the total in whatever language. The next row
    // has the same shape further down, where it could be a file, and so it counts as unread.
    QTest::newRow("German total line") << QByteArray("insgesamt 8\n" + file + "Okt 12 10:00 a\n") << 1 << 0;
    QTest::newRow("a word and a count after the first line")
        << QByteArray(file + "Okt 12 10:00 a\nindex.html 5\n") << 1 << 1;
    QTest::newRow("a shape no reader knows") << QByteArray("2026/12/15 12:46 5 index.html\r\n" + file
                                                           + "Dec 12 10:00 a\r\n")
                                             << 1 << 1;
    QTest::newRow("a month of no known language") << QByteArray(file + "Xyz 15 11:21 a\r\n") << 0 << 1;
    QTest::newRow("a day no month has") << QByteArray(file + "Feb 31 11:21 a\r\n") << 0 << 1;
    // Counts on both sides: the entry is kept, yet the line is reported as unread. The two numbers
    // may therefore add up to more than the number of lines.
    QTest::newRow("a name not in UTF-8") << QByteArray(file + "Dec 12 10:00 caf\xe9.html\r\n") << 1 << 1;
    QTest::newRow("a machine listing's link") << QByteArray("type=OS.unix=slink:/etc;size=4; etc\r\n") << 0 << 1;
    // Differs from the unread rows: the line was understood and its name refused, so nothing is
    // reported as missing.
    QTest::newRow("an unusable name is read, and left out") << QByteArray(file + "Dec 12 10:00 a/b\r\n") << 0 << 0;
}

void TestFtpListing::unreadLinesAreCounted()
{
    QFETCH(QByteArray, listing);
    QFETCH(int, entries);
    QFETCH(int, unread);
    VirtualFileList read;
    QString error;
    // Starts at a value no row expects, so a 0 afterwards shows that parse really wrote the count.
    int skipped = -1;
    QVERIFY(FtpListingParser::parse(listing, 100, &read, &error, QDateTime(QDate(2026, 12, 12), QTime(12, 0)),
                                    &skipped));
    QCOMPARE(read.size(), entries);
    QCOMPARE(skipped, unread);
}

void TestFtpListing::hostileNames_data()
{
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QStringList>("names"); // empty: refused
    const QByteArray head = "-rw-r--r-- 1 o g 1 Dec 12 10:00 ";
    // The comparison is with the whole name: "." and ".." go, while "..." and "a..b" are ordinary
    // names.
    QTest::newRow("dots dropped, rest kept")
        << QByteArray("total 2\r\ndrwxr-xr-x 2 o g 0 Dec 12 10:00 .\r\n"
                      "drwxr-xr-x 2 o g 0 Dec 12 10:00 ..\r\n" + head + "...\r\n" + head + "a..b\r\n")
        << QStringList{"...", "a..b"};
    QTest::newRow("slash inside a name") << QByteArray(head + "a/b\r\n") << QStringList();
    QTest::newRow("parent component") << QByteArray(head + "../../etc/passwd\r\n") << QStringList();
    QTest::newRow("backslash") << QByteArray(head + "..\\boot.ini\r\n") << QStringList();
    // A carriage return without a line feed must not end the line, otherwise "evil" would be
    // listed as a file.
    QTest::newRow("carriage return") << QByteArray(head + "evil\rDELE x\r\n") << QStringList();
    // The length of 8 is needed because the bytes contain a NUL; without it the array would end at
    // "nul", a perfectly usable name.
    QTest::newRow("NUL") << QByteArray(head + QByteArray("nul\0name", 8) + "\r\n") << QStringList();
    QTest::newRow("escape") << QByteArray(head + "esc\x1b[2Jname\r\n") << QStringList();
    // The two bytes are valid UTF-8 for U+0085, so the control character shows up only once the
    // name is decoded.
    QTest::newRow("C1 control") << QByteArray(head + "c1\xc2\x85name\r\n") << QStringList();
    QTest::newRow("a foreign name affects only itself")
        << QByteArray(head + "C:\\old\\x.txt\r\n" + head + "index.html\r\n") << QStringList{"index.html"};
    QTest::newRow("garbage lines skipped") << QByteArray("hello\r\n\r\n" + head + "ok\n") << QStringList{"ok"};
    QTest::newRow("machine listing: the folder and its parent dropped, links left out")
        << QByteArray("type=cdir;modify=20261212100000; /www\r\ntype=pdir;modify=20261212100000; /\r\n"
                      "type=OS.unix=slink:/etc;size=4; etc\r\ntype=file;size=1; a\r\n")
        << QStringList{"a"};
    QTest::newRow("machine listing: a parent component") << QByteArray("type=file;size=1; ../x\r\n") << QStringList();
}

void TestFtpListing::hostileNames()
{
    QFETCH(QByteArray, listing);
    QFETCH(QStringList, names);
    VirtualFileList entries;
    QString error;
    // An unusable name is left out; the rest of the listing stands.
    QVERIFY(FtpListingParser::parse(listing, 100, &entries, &error));
    QVERIFY(error.isEmpty());
    QStringList got;
    for (const VirtualFile &entry : entries)
        got << entry.name();
    QCOMPARE(got, names);
}

void TestFtpListing::entryCap()
{
    QByteArray listing;
    for (int i = 0; i < 5; ++i)
        listing += "-rw-r--r-- 1 o g 1 Dec 12 10:00 f" + QByteArray::number(i) + "\r\n";
    VirtualFileList entries;
    QString error;
    QVERIFY(FtpListingParser::parse(listing, 5, &entries, &error));
    QCOMPARE(entries.size(), 5);
    // The list still holds the five entries of the call before, so finding it empty proves that a
    // refused listing clears it instead of leaving a part.
    QVERIFY(!FtpListingParser::parse(listing, 4, &entries, &error));
    QVERIFY(entries.isEmpty());
    QCOMPARE(error, QString("The server's listing holds more than 4 entries."));
}

void TestFtpListing::commandPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "/www/site/index.html" << true;
    QTest::newRow("blanks and accents") << QString::fromUtf8("/my site/été.html") << true;
    QTest::newRow("dots inside names") << "/a..b/...html" << true;
    // A line end inside a path would finish the FTP command, and the rest would be taken as a
    // command of its own.
    QTest::newRow("LF") << "/a\nDELE b" << false;
    QTest::newRow("CR") << "/a\rb" << false;
    QTest::newRow("NUL") << QString::fromLatin1("/a\0b", 4) << false;
    QTest::newRow("parent") << "/www/../etc/passwd" << false;
    QTest::newRow("parent at the end") << "/www/.." << false;
    QTest::newRow("backslash") << "/www\\..\\x" << false;
}

void TestFtpListing::commandPaths()
{
    QFETCH(QString, path);
    QFETCH(bool, safe);
    QCOMPARE(FtpNames::isSafeCommandPath(path), safe);
}

void TestFtpListing::itemParts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    // A file in the root and a bare name both give an empty folder; the kept path alone tells them
    // apart.
    QTest::newRow("root file") << 1 << "/index.html" << "/index.html" << "" << "index.html";
    QTest::newRow("bare name") << 1 << "index.html" << "index.html" << "" << "index.html";
    QTest::newRow("deep") << 1 << "/www/site/a.html" << "/www/site/a.html" << "/www/site" << "a.html";
    QTest::newRow("folder removal drops the slash") << 3 << "/www/old/" << "/www/old" << "/www" << "old";
    // Because kind 4 keeps the final slash, nothing follows it and the name is empty. Kind 3 cuts
    // the slash first, so /www/old/ splits into /www and old.
    QTest::newRow("listing keeps it") << 4 << "/www/" << "/www/" << "/www" << "";
}

void TestFtpListing::itemParts()
{
    QFETCH(int, kind);
    QFETCH(QString, path);
    QFETCH(QString, kept);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    const FtpCommanderItem item(kind, path);
    QCOMPARE(item.path(), kept);
    QCOMPARE(item.folder(), folder);
    QCOMPARE(item.name(), name);
    // QCOMPARE needs both sides of one type, hence the cast of the enum value.
    QCOMPARE(item.state(), int(FtpCommanderItem::Queued));
}

// Runs without a GUI application. The moc file is included below because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFtpListing)
#include "test_ftplisting.moc"
