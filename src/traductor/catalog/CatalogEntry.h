#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One message of a translation catalogue. The strings that identify a message
// (context, source text, comment) are byte strings, either UTF-8 or in the
// catalogue's codec; translations and the file name are Unicode. Value types,
// copied freely.

quint32 elfHash(const QByteArray &bytes);

// What translators and developers wrote beside a message, kept as it was read
// and written back as Qt's tools write it: the message's own id, the source
// text and comment it had before the code changed them, the developers' note,
// the translator's note, the other places the message is used and the fields
// of other tools and their private data. None of it is part of the message's key.
struct CatalogReference
{
    QString fileName;
    int lineNumber = -1;

    bool operator==(const CatalogReference &) const = default;
};

struct CatalogNotes
{
    QString id;
    QString oldSourceText;
    QString oldComment;
    QString extraComment;
    QString translatorComment;
    // The places in the code beyond the message's first one.
    QList<CatalogReference> extraReferences;
    // Fields other tools keep with a message ("po-flags"...), by name
    // without the format's prefix.
    QMap<QString, QString> extras;
    // What a tool keeps with a message for itself, opaque to us.
    QString userData;

    bool operator==(const CatalogNotes &) const = default;
};

class CatalogMessage
{
public:
    CatalogMessage() = default;
    CatalogMessage(const QByteArray &context, const QByteArray &sourceText, const QByteArray &comment,
                   const QString &fileName = QString(), int lineNumber = -1,
                   const QStringList &translations = QStringList());

    quint32 hash() const { return m_hash; }
    const QByteArray &context() const { return m_context; }
    const QByteArray &sourceText() const { return m_sourceText; }
    const QByteArray &comment() const { return m_comment; }
    const QStringList &translations() const { return m_translations; }
    void setTranslations(const QStringList &translations) { m_translations = translations; }
    // The first translation, null when there is none.
    QString translation() const { return m_translations.isEmpty() ? QString() : m_translations.first(); }
    void setTranslation(const QString &translation);
    const QString &fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    int lineNumber() const { return m_lineNumber; }
    void setLineNumber(int line) { m_lineNumber = line; }
    const CatalogNotes &notes() const { return m_notes; }
    void setNotes(const CatalogNotes &notes) { m_notes = notes; }

    // How much of the key two neighbouring records share (release files).
    enum Prefix { NoKey = 0, HashOnly = 1, UpToContext = 2, UpToSourceText = 3, UpToComment = 4 };
    static Prefix commonPrefix(const CatalogMessage &a, const CatalogMessage &b);

private:
    quint32 m_hash = 0;
    QByteArray m_context;
    QByteArray m_sourceText;
    QByteArray m_comment;
    QStringList m_translations;
    QString m_fileName;
    int m_lineNumber = -1;
    CatalogNotes m_notes;
};

class CatalogEntry : public CatalogMessage
{
public:
    enum Type { Unfinished = 0, Finished = 1, Obsolete = 2 };

    CatalogEntry() = default;
    // utf8 holds only when requested and some byte of the three key strings is
    // 0x80 or above: a pure ASCII entry is never UTF-8.
    CatalogEntry(const QByteArray &context, const QByteArray &sourceText, const QByteArray &comment,
                 const QString &fileName, int lineNumber, const QStringList &translations,
                 bool utf8 = false, Type type = Unfinished, bool plural = false);

    bool utf8() const { return m_utf8; }
    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    bool isPlural() const { return m_plural; }
    void setPlural(bool plural) { m_plural = plural; }
    // An obsolete message that lupdate found gone from the code ("vanished"
    // rather than "obsolete" in its files): never released, written back as
    // it was read.
    bool isVanished() const { return m_type == Obsolete && m_vanished; }
    void setVanished(bool vanished) { m_vanished = vanished; }

private:
    bool m_vanished = false;
    bool m_utf8 = false;
    Type m_type = Unfinished;
    bool m_plural = false;
};

// The source text of the extra entry that carries a whole context's comment.
inline constexpr char ContextComment[] = "QT_LINGUIST_INTERNAL_CONTEXT_COMMENT";

// A translation's length variants, longest first, are one text with this
// character between them, as Qt's own tools and catalogues hold them.
inline constexpr char16_t LengthVariantSeparator = 0x9C;

// Byte-wise (unsigned) order of the three key strings.
int compareCatalogKeys(const CatalogMessage &a, const CatalogMessage &b);
