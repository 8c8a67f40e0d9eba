/*
 * Reads the installed version record from its XML file and answers questions about it from a copy
 * kept in memory. installed() calls loadInstalled() when the file's path is new to it;
 * loadInstalled() maps each entry of the list through map() and keeps the first that map() marks
 * valid. The kept record is shared between threads, so it is read and replaced under one mutex,
 * and callers receive a copy.
 */
#include "core/installation/VersionInfo.h"

#include "core/xml/XmlDocumentReading.h"
#include "core/installation/InstallationData.h"

#include <QDomDocument>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The installed file is read as Latin-1 text up to its first zero byte.
bool readInstalledDocument(QDomDocument &document)
{
    QFile file(VersionInfo::installedFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    // XML allows no zero character, so whatever follows the first one must go before the text is
    // parsed.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return XmlDocumentReading::parse(QString::fromLatin1(bytes), document);
}

} // namespace

QString VersionInfo::platformTag()
{
    return QStringLiteral("linux");
}

QString VersionInfo::installedFilePath()
{
    return InstallationData::path(QStringLiteral("datas/products/version_changes/tamsorel3-version.xml"));
}

bool VersionInfo::loadInstalled()
{
    QDomDocument document;
    if (!readInstalledDocument(document))
        return false;
    const QDomElement list =
        document.documentElement().firstChildElement(QStringLiteral("version_list"));
    // Without a "version_list" element, list is null and has no children, so the loop does not run
    // and the result is false.
    for (QDomElement entry = list.firstChildElement(); !entry.isNull();
         entry = entry.nextSiblingElement()) {
        // A fresh object for each entry: nothing read from a rejected entry carries over to the
        // next, and this record stays untouched until one is valid.
        VersionInfo candidate;
        XmlMappingContext ctx(entry);
        candidate.map(ctx);
        if (candidate.m_valid) {
            *this = candidate;
            return true;
        }
    }
    return false;
}

VersionInfo VersionInfo::installed()
{
    // Asked at every site save, by the site loading thread and for every
    // page a build writes. The file is read once for the place it lies in,
    // found or not: a missing record is not looked for again at each call.
    static QMutex mutex;
    static bool read = false;
    static QString readFrom;
    static VersionInfo record;
    QMutexLocker lock(&mutex);
    const QString path = installedFilePath();
    // The path takes part in the test because setDataRoot() or the environment variable can move
    // the file while the program runs.
    if (!read || path != readFrom) {
        record = VersionInfo();
        record.loadInstalled();
        readFrom = path;
        read = true;
    }
    return record;
}

QString VersionInfo::installedNumber()
{
    const VersionInfo record = installed();
    return record.isValid() ? record.number() : QString();
}

QString VersionInfo::versionText() const
{
    return QStringLiteral("%1.%2.%3").arg(m_major).arg(m_minor).arg(m_build);
}

void VersionInfo::map(XmlMappingContext &ctx)
{
    // Writing names the one edition that the check below accepts when reading.
    QString edition = ctx.isWriting() ? QStringLiteral("premium_edition") : QString();
    QString os;
    mapString(ctx, QStringLiteral("edition"), edition);
    if (ctx.isReading()) {
        // "1" is an old spelling of true.
        const QDomElement flag = childElement(ctx, QStringLiteral("auto_notification"));
        if (!flag.isNull()) {
            const QString value = flag.attribute(QStringLiteral("val"));
            // Any other value reads as false; a missing element leaves the field as it was.
            m_autoNotification = value == QLatin1String("true") || value == QLatin1String("1");
        }
    } else {
        mapBool(ctx, QStringLiteral("auto_notification"), m_autoNotification);
    }
    mapString(ctx, QStringLiteral("os"), os);
    mapString(ctx, QStringLiteral("number"), m_number);
    // What follows derives fields from the text just read, so writing stops here and leaves them
    // unchanged.
    if (!ctx.isReading())
        return;

    m_major = m_minor = m_build = 0;
    bool valid = edition == QLatin1String("premium_edition")
                 && (os.isEmpty() || os == platformTag());
    const QStringList parts = m_number.split(QLatin1Char('.'));
    // "3.2.10" gives 3, 2 and 10, while "4.0.0" makes the record invalid. A number without exactly
    // three parts leaves the three fields at 0 and has no effect on validity.
    if (parts.size() == 3) {
        m_major = parts.at(0).toInt();
        m_minor = parts.at(1).toInt();
        m_build = parts.at(2).toInt();
        valid = valid && m_major <= 3;
    }
    m_valid = valid;
}
