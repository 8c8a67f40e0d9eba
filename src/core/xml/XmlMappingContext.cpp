#include "core/xml/XmlMappingContext.h"

#include "core/files/CheckedSave.h"
#include "core/xml/XmlReadOrigin.h"

#include <algorithm>

#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>

XmlMappingContext::XmlMappingContext() = default;

XmlMappingContext::XmlMappingContext(const QDomElement &element)
    : m_mode(Reading), m_element(element)
{
}

XmlMappingContext::~XmlMappingContext()
{
    // A save that nobody finished explicitly is still completed here, so that a
    // context used on its own behaves like a plain file that closes on
    // destruction; a failed write still leaves the previous file in place.
    if (m_file)
        finish();
}

void XmlMappingContext::reset()
{
    m_mode = None;
    m_level = 0;
    m_element = QDomElement();
    m_source.clear();
    m_stream.reset();
    m_file.reset();
    m_output = nullptr;
}

bool XmlMappingContext::saveToFile(const QString &path, QString *error)
{
    reset();
    m_mode = WritingFile;

    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!mayReplace(info, error))
        return false;

    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly)) {
        if (error) {
            // The system's reason (a full or read-only disk) is the one told.
            if (info.exists() && !info.permission(QFile::WriteOwner))
                *error = QStringLiteral("no write access on %1").arg(name);
            else
                *error = file->errorString() + QStringLiteral(" (") + name + QLatin1Char(')');
        }
        return false;
    }
    m_file = std::move(file);
    m_stream = std::make_unique<QTextStream>(m_file.get());
    m_stream->setEncoding(QStringConverter::Utf8);
    m_stream->setGenerateByteOrderMark(false);
    writeLine(xmlHeader());
    return true;
}

bool XmlMappingContext::mayReplace(const QFileInfo &info, QString *error)
{
    if (info.exists() && !info.isDir() && !info.permission(QFile::WriteOwner)) {
        if (error)
            *error = QStringLiteral("no write access on %1").arg(info.fileName());
        return false;
    }
    return true;
}

bool XmlMappingContext::finish(QString *error)
{
    if (!m_file)
        return false;
    bool written = true;
    if (m_stream) {
        m_stream->flush();
        written = m_stream->status() == QTextStream::Ok;
        m_stream.reset();
    }
    // The device's own error tells why a write failed (a full disk, a quota);
    // take it before cancelling, which replaces it.
    QString reason = m_file->errorString();
    bool ok = false;
    if (written) {
        // Checked: a short final write on a full disk must not pass for a save.
        ok = CheckedSave::commit(*m_file);
        // The commit names why it failed (a sync, the rename), also after
        // a rename that left no device error.
        if (!ok && m_file->errorString() != QLatin1String("Unknown error"))
            reason = m_file->errorString();
    } else {
        m_file->cancelWriting();
        m_file->commit(); // discards the new file
    }
    if (!ok && error) {
        if (reason.isEmpty() || reason == QLatin1String("Unknown error"))
            reason = QStringLiteral("write error");
        *error = reason + QStringLiteral(" (") + QFileInfo(m_file->fileName()).fileName()
                 + QLatin1Char(')');
    }
    m_file.reset();
    return ok;
}

bool XmlMappingContext::openString(QString *output, bool withHeader)
{
    reset();
    m_mode = WritingText;
    m_output = output;
    if (withHeader)
        writeLine(xmlHeader());
    return true;
}

void XmlMappingContext::write(const QString &text)
{
    if (m_stream)
        *m_stream << text;
    if (m_output)
        m_output->append(text);
}

void XmlMappingContext::writeLine(const QString &text)
{
    write(text);
    if (m_stream)
        *m_stream << QLatin1Char('\n');
    if (m_output)
        m_output->append(QLatin1Char('\n'));
}

void XmlMappingContext::writeIndentation()
{
    // Taken from one run of spaces rather than made for every line.
    static const QString spaces(64, QLatin1Char(' '));
    for (qsizetype left = 2 * qsizetype(m_level); left > 0; left -= spaces.size()) {
        const QStringView run = QStringView(spaces).left(std::min(left, spaces.size()));
        if (m_stream)
            *m_stream << run;
        if (m_output)
            m_output->append(run);
    }
}

void XmlMappingContext::writeIndented(const QString &text)
{
    writeIndentation();
    write(text);
}

void XmlMappingContext::writeIndentedLine(const QString &text)
{
    writeIndentation();
    writeLine(text);
}

QString XmlMappingContext::xmlHeader()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
}

void XmlMappingContext::warnOutOfRange(const QString &field, const QString &stored, const QString &used) const
{
    QString where = m_origin.isEmpty() ? XmlReadOrigin::current() : m_origin;
    if (where.isEmpty())
        where = QStringLiteral("(stored text)");
    const QString path = m_element.isNull() ? field : m_element.tagName() + QLatin1Char('/') + field;
    qWarning("%s: \"%s\" holds \"%s\", outside the range it may take; read as %s", qUtf8Printable(where),
             qUtf8Printable(path), qUtf8Printable(stored.left(64)), qUtf8Printable(used));
}
