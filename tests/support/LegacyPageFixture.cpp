/*
 * Builds page XML as plain strings, from the inside out: the small helpers return fragments,
 * record() and component() wrap them in OBJECT elements, and page() joins the components into a
 * whole document that writePage() saves. Text is escaped only where it becomes an attribute value;
 * arguments named as inner XML are inserted raw, so callers must pass well-formed markup. The last
 * two functions go the other way, reading stored component elements back from a folder.
 */
#include "LegacyPageFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace LegacyPageFixture {

namespace {

// Works one character at a time, so the ampersands it adds are not escaped again; input that is
// already escaped is, and "&amp;" becomes "&amp;amp;". Line breaks and tabs become character
// references because an XML parser turns raw ones in an attribute into spaces.
QString escaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': result += QLatin1String("&amp;"); break;
        case '<': result += QLatin1String("&lt;"); break;
        case '>': result += QLatin1String("&gt;"); break;
        case '"': result += QLatin1String("&quot;"); break;
        case '\n': result += QLatin1String("&#10;"); break;
        case '\r': result += QLatin1String("&#13;"); break;
        case '\t': result += QLatin1String("&#9;"); break;
        default: result += c;
        }
    }
    return result;
}

} // namespace

QString value(const QString &key, const QString &text)
{
    // The two-argument arg() fills both places in one pass, so a "%1" inside the text stays as it
    // is.
    return QStringLiteral("<%1 val=\"%2\"/>").arg(key, escaped(text));
}

QString value(const QString &key, int number)
{
    return value(key, QString::number(number));
}

QString rect(qint64 x, qint64 y, qint64 width, qint64 height)
{
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>")
        .arg(x)
        .arg(y)
        .arg(width)
        .arg(height);
}

QString zIndex(int z)
{
    return value(QStringLiteral("z_index"), z);
}

QString hiddenLanguages(const QStringList &codes)
{
    QString inner;
    for (const QString &code : codes)
        inner += value(QStringLiteral("OBJECT"), code);
    return element(QStringLiteral("hidden_lang"), inner);
}

QString background(int borderSize, const QString &moreInnerXml)
{
    return element(QStringLiteral("bg_properties"),
                   value(QStringLiteral("border_size"), borderSize) + moreInnerXml);
}

QString unid(const QString &id)
{
    return value(QStringLiteral("unid"), id);
}

QString languageList(const QStringList &records)
{
    return element(QStringLiteral("data_depend_lang"), records.join(QString()));
}

QString record(const QString &className, const QString &innerXml)
{
    return QStringLiteral("<OBJECT type=\"%1\">%2</OBJECT>").arg(escaped(className), innerXml);
}

QString component(const QString &className, const QString &innerXml)
{
    return record(className, innerXml);
}

QString element(const QString &key, const QString &innerXml)
{
    // Empty content gives the self-closing form: hiddenLanguages({}) returns "<hidden_lang/>".
    if (innerXml.isEmpty())
        return QStringLiteral("<%1/>").arg(key);
    return QStringLiteral("<%1>%2</%1>").arg(key, innerXml);
}

QByteArray page(const QStringList &components, const QString &pageInnerXml, const QString &version)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<web_page>\n");
    if (!pageInnerXml.isEmpty())
        text += QStringLiteral("  ") + pageInnerXml + QLatin1Char('\n');
    if (!version.isEmpty())
        text += QStringLiteral("  ") + value(QStringLiteral("version"), version) + QLatin1Char('\n');
    text += QStringLiteral("  <components>\n");
    for (const QString &component : components)
        text += QStringLiteral("    ") + component + QLatin1Char('\n');
    text += QStringLiteral("  </components>\n</web_page>\n");
    return text.toUtf8();
}

bool writePage(const QString &path, const QStringList &components, const QString &pageInnerXml,
               const QString &version)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The bytes reach the target only on commit(); a short write returns false before that and
    // leaves an existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = page(components, pageInnerXml, version);
    return file.write(bytes) == bytes.size() && file.commit();
}

QMap<QString, QString> fixtureComponents(const QString &folder)
{
    QMap<QString, QString> fixtures;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QFileInfo &info : files) {
        QFile file(info.absoluteFilePath());
        // A file that cannot be opened is left out of the map without an error.
        if (file.open(QIODevice::ReadOnly))
            fixtures.insert(info.completeBaseName(), QString::fromUtf8(file.readAll()).trimmed());
    }
    return fixtures;
}

QString fixtureClass(const QString &baseName)
{
    // Only the first dash counts: "Box-a-b" gives "Box", and a name without a dash comes back
    // whole.
    return baseName.section(QLatin1Char('-'), 0, 0);
}

} // namespace LegacyPageFixture
