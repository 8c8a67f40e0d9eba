#pragma once

#include "traductor/catalog/CatalogEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringConverter>

#include <map>
#include <optional>

class QIODevice;

// The release file modes: every record with its whole key, or only as much key
// as tells it from its neighbours plus a table of contexts.
enum class ReleaseMode { Full = 0, Stripped = 1 };

// A translation catalogue as files hold it, alive for one load, save or
// release: entries kept in key order (context, source text, comment, as
// unsigned bytes) with the index of their first insertion, the codec of the
// entries that are not UTF-8, and the target language.
class MessageCatalog
{
public:
    MessageCatalog();
    MessageCatalog(const MessageCatalog &) = delete;
    MessageCatalog &operator=(const MessageCatalog &) = delete;

    void clear();

    // TS, or XLIFF when the name ends with ".xlf"; adds to what is held. False
    // when the file cannot be opened or does not parse (errorString() says why;
    // the entries read before the error stay).
    bool load(const QString &fileName);
    // XLIFF when the name ends with ".xlf", else TS; written atomically. False
    // when the file cannot be written (the previous file is then untouched).
    bool save(const QString &fileName);
    bool saveTs(const QString &fileName);
    bool saveXliff(const QString &fileName);
    // The same documents as bytes, for callers that write them elsewhere.
    QByteArray tsDocument(const QString &directory) const;
    // File names relative to directory, when given (the saved file's folder).
    QByteArray xliffDocument(const QString &directory = QString()) const;
    // Writes the release file to an open device; false when a write fails.
    bool release(QIODevice *device, bool verbose, bool ignoreUnfinished, ReleaseMode mode) const;

    // A replaced entry keeps its insertion index.
    void insert(const CatalogEntry &entry);
    bool contains(const QByteArray &context, const QByteArray &sourceText,
                  const QByteArray &comment = QByteArray()) const;
    // Every entry, in insertion order.
    QList<CatalogEntry> messages() const;
    // Every entry, in key order.
    QList<CatalogEntry> entriesInKeyOrder() const;
    int count() const { return int(m_entries.size()); }

    void setCodec(const QByteArray &name);
    QByteArray codecName() const { return m_codecName; }
    // True when a codec other than Latin-1 decodes the entries that are not UTF-8.
    bool hasCodec() const { return m_codec.has_value(); }
    QString toUnicode(const QByteArray &bytes, bool utf8) const;

    void setLanguageCode(const QString &code) { m_languageCode = code; }
    QString languageCode() const { return m_languageCode; }
    // The language the source texts are written in, as the file names it.
    void setSourceLanguageCode(const QString &code) { m_sourceLanguageCode = code; }
    QString sourceLanguageCode() const { return m_sourceLanguageCode; }
    // The catalogues loaded with this one once released ("qtbase_fr"), so
    // that the program's translation also brings Qt's.
    void setDependencies(const QStringList &catalogs) { m_dependencies = catalogs; }
    const QStringList &dependencies() const { return m_dependencies; }
    // Fields other tools keep with the whole file ("po-header-language"...).
    void setExtras(const QMap<QString, QString> &extras) { m_extras = extras; }
    const QMap<QString, QString> &extras() const { return m_extras; }

    void makeFileNamesAbsolute(const QString &directory);

    QString errorString() const { return m_error; }
    void setErrorString(const QString &error) { m_error = error; }

private:
    struct Key
    {
        QByteArray context, sourceText, comment;
        bool operator<(const Key &other) const;
    };
    struct Slot
    {
        CatalogEntry entry;
        int index;
    };
    std::map<Key, Slot> m_entries;
    QByteArray m_codecName;
    std::optional<QStringConverter::Encoding> m_codec;
    QString m_languageCode;
    QString m_sourceLanguageCode;
    QStringList m_dependencies;
    QMap<QString, QString> m_extras;
    QString m_error;
};
