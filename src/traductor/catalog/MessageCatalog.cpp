/*
 * Holds catalogue entries in a map sorted by context, source text and comment, and moves them
 * between files and memory. Loading picks a reader by file name, lets it fill this same object,
 * then makes the entries' file names absolute against the file's folder. Saving builds the whole
 * document in memory and passes it to writeCatalogFile(). Each slot also remembers its insertion
 * index, so the entries can be listed in either order. Texts that are not UTF-8 are decoded with
 * the codec chosen by setCodec(), or as Latin-1 when there is none.
 */
#include "traductor/catalog/MessageCatalog.h"

#include "traductor/catalog/CatalogFileWriter.h"
#include "traductor/catalog/CatalogFormats.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

bool MessageCatalog::Key::operator<(const Key &other) const
{
    if (int c = context.compare(other.context); c != 0)
        return c < 0;
    if (int c = sourceText.compare(other.sourceText); c != 0)
        return c < 0;
    return comment.compare(other.comment) < 0;
}

MessageCatalog::MessageCatalog()
    : m_codecName("ISO-8859-1")
{
}

// The language codes, dependencies, extras and error text stay as they are.
void MessageCatalog::clear()
{
    m_entries.clear();
    m_codecName = "ISO-8859-1";
    m_codec.reset();
}

static bool isXliffName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".xlf"));
}

bool MessageCatalog::load(const QString &fileName)
{
    m_error.clear();
    // Opened here only to learn why a file cannot be read: readCatalogFile() returns false without
    // giving a reason.
    QFile probe(fileName);
    if (!probe.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Cannot open %1: %2").arg(fileName, probe.errorString());
        return false;
    }
    probe.close();
    const bool ok = isXliffName(fileName) ? loadXliffFile(*this, fileName) : loadTsFile(*this, fileName);
    // Runs after a failed parse too, since the entries read before the error stay.
    makeFileNamesAbsolute(QFileInfo(fileName).absolutePath());
    return ok;
}

bool MessageCatalog::save(const QString &fileName)
{
    return isXliffName(fileName) ? saveXliff(fileName) : saveTs(fileName);
}

bool MessageCatalog::saveTs(const QString &fileName)
{
    return writeCatalogFile(fileName, tsDocument(QFileInfo(fileName).absolutePath()), &m_error);
}

bool MessageCatalog::saveXliff(const QString &fileName)
{
    return writeCatalogFile(fileName, xliffDocument(QFileInfo(fileName).absolutePath()), &m_error);
}

void MessageCatalog::insert(const CatalogEntry &entry)
{
    Key key{entry.context(), entry.sourceText(), entry.comment()};
    auto it = m_entries.find(key);
    if (it != m_entries.end()) {
        it->second.entry = entry;
        return;
    }
    // Entries are not removed one by one, so the size is the next free index and the indexes run
    // from 0 to size - 1, which messages() relies on to place them in its list.
    const int index = int(m_entries.size());
    m_entries.emplace(std::move(key), Slot{entry, index});
}

bool MessageCatalog::contains(const QByteArray &context, const QByteArray &sourceText,
                              const QByteArray &comment) const
{
    const Key key{context.isNull() ? QByteArray("") : context,
                  sourceText.isNull() ? QByteArray("") : sourceText,
                  comment.isNull() ? QByteArray("") : comment};
    return m_entries.find(key) != m_entries.end();
}

QList<CatalogEntry> MessageCatalog::messages() const
{
    QList<CatalogEntry> ordered(qsizetype(m_entries.size()));
    for (const auto &[key, slot] : m_entries)
        ordered[slot.index] = slot.entry;
    return ordered;
}

QList<CatalogEntry> MessageCatalog::entriesInKeyOrder() const
{
    QList<CatalogEntry> ordered;
    ordered.reserve(qsizetype(m_entries.size()));
    for (const auto &[key, slot] : m_entries)
        ordered.append(slot.entry);
    return ordered;
}

void MessageCatalog::setCodec(const QByteArray &name)
{
    m_codecName = name;
    m_codec.reset();
    const auto encoding = QStringConverter::encodingForName(name.constData());
    if (!encoding) {
        qWarning("Unknown catalogue codec %s: its texts are read as Latin-1", name.constData());
        return;
    }
    // Latin-1 and the system encoding leave m_codec unset, and toUnicode() then reads the bytes as
    // Latin-1; codecName() still returns the name as given.
    if (*encoding != QStringConverter::Latin1 && *encoding != QStringConverter::System)
        m_codec = encoding;
}

QString MessageCatalog::toUnicode(const QByteArray &bytes, bool utf8) const
{
    if (utf8)
        return QString::fromUtf8(bytes);
    if (m_codec) {
        // A new decoder for each text, so that an incomplete sequence at the end of one cannot
        // affect the next.
        QStringDecoder decoder(*m_codec);
        return decoder.decode(bytes);
    }
    return QString::fromLatin1(bytes);
}

void MessageCatalog::makeFileNamesAbsolute(const QString &directory)
{
    const QDir dir(directory);
    for (auto &[key, slot] : m_entries) {
        const QString name = slot.entry.fileName();
        // An entry without a file name gets the folder itself. Changing the entry in place cannot
        // upset the map's order, as the file name is not part of the key.
        if (name.isEmpty())
            slot.entry.setFileName(dir.absolutePath());
        else if (QFileInfo(name).isRelative())
            slot.entry.setFileName(dir.absoluteFilePath(name));
        if (slot.entry.notes().extraReferences.isEmpty())
            continue;
        CatalogNotes notes = slot.entry.notes();
        for (CatalogReference &reference : notes.extraReferences) {
            if (QFileInfo(reference.fileName).isRelative())
                reference.fileName = dir.absoluteFilePath(reference.fileName);
        }
        slot.entry.setNotes(notes);
    }
}
