/*
 * Gives catalogue messages their hash, their sort order and a measure of how much of the key two
 * of them share. The constructor computes the hash once from source text and comment, and
 * commonPrefix tests it before any string. compareCatalogKeys works on the strings alone.
 */
#include "traductor/catalog/CatalogEntry.h"

// The ELF hash: each byte is added after a shift by four bits, and the top four bits are folded
// back and cleared. For "ab", 0x61 becomes 0x610 + 0x62 = 0x672. A result of 0 is turned into 1,
// so 0 is left to default-constructed messages.
quint32 elfHash(const QByteArray &bytes)
{
    quint32 h = 0;
    for (const char ch : bytes) {
        h = (h << 4) + quint8(ch);
        const quint32 g = h & 0xF0000000u;
        if (g != 0)
            h ^= g >> 24;
        h &= ~g;
    }
    return h ? h : 1;
}

// Qt treats null and empty arrays as equal, but isNull() tells them apart; this leaves only the
// empty kind.
static QByteArray nonNullBytes(const QByteArray &bytes)
{
    return bytes.isNull() ? QByteArray("") : bytes;
}

CatalogMessage::CatalogMessage(const QByteArray &context, const QByteArray &sourceText,
                               const QByteArray &comment, const QString &fileName, int lineNumber,
                               const QStringList &translations)
    : m_context(nonNullBytes(context)),
      m_sourceText(nonNullBytes(sourceText)),
      m_comment(nonNullBytes(comment)),
      m_translations(translations),
      m_fileName(fileName),
      m_lineNumber(lineNumber)
{
    // Nothing separates the two strings, so "ab" with "c" hashes like "a" with "bc". Equal hashes
    // therefore do not prove equal keys.
    m_hash = elfHash(m_sourceText + m_comment);
}

void CatalogMessage::setTranslation(const QString &translation)
{
    if (m_translations.isEmpty())
        m_translations.append(translation);
    else
        m_translations[0] = translation;
}

// Each result implies that the earlier parts match, so two messages with the same context but
// different hashes still give NoKey.
CatalogMessage::Prefix CatalogMessage::commonPrefix(const CatalogMessage &a, const CatalogMessage &b)
{
    if (a.m_hash != b.m_hash)
        return NoKey;
    if (a.m_context != b.m_context)
        return HashOnly;
    if (a.m_sourceText != b.m_sourceText)
        return UpToContext;
    if (a.m_comment != b.m_comment)
        return UpToSourceText;
    return UpToComment;
}

static bool hasHighByte(const QByteArray &bytes)
{
    // char may be signed, so without the cast a byte such as 0xC3 could compare as negative and be
    // missed.
    for (const char ch : bytes)
        if (quint8(ch) >= 0x80)
            return true;
    return false;
}

CatalogEntry::CatalogEntry(const QByteArray &context, const QByteArray &sourceText,
                           const QByteArray &comment, const QString &fileName, int lineNumber,
                           const QStringList &translations, bool utf8, Type type, bool plural)
    : CatalogMessage(context, sourceText, comment, fileName, lineNumber, translations),
      m_utf8(utf8 && (hasHighByte(sourceText) || hasHighByte(comment) || hasHighByte(context))),
      m_type(type),
      m_plural(plural)
{
}

// Returns 0 only when all three strings match.
int compareCatalogKeys(const CatalogMessage &a, const CatalogMessage &b)
{
    // QByteArray compares as unsigned bytes, a prefix first.
    if (int c = a.context().compare(b.context()); c != 0)
        return c;
    if (int c = a.sourceText().compare(b.sourceText()); c != 0)
        return c;
    return a.comment().compare(b.comment());
}
