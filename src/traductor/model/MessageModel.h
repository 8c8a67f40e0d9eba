#pragma once

#include "traductor/catalog/MessageCatalog.h"
#include "traductor/model/MessageNode.h"

#include <QAbstractItemModel>
#include <QLocale>

#include <memory>
#include <vector>

// One translation catalogue as a two-level item model: contexts as top-level
// rows, their messages as children; columns "Done", "Context", "Items". The
// model owns the catalogue while it is edited: it loads it, counts it, tracks
// unsaved changes and writes it back as TS, XLIFF or a release file.
class MessageModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit MessageModel(QObject *parent = nullptr);
    ~MessageModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Replaces the contents by the catalogue of the file. The pattern of the
    // file's catalogue set, when known, names the language of a file that
    // does not say it. False (and nothing changed) when the file cannot be read.
    bool load(const QString &fileName, const QString &pattern = QString());
    bool save(const QString &fileName);
    bool release(const QString &fileName, bool verbose, bool ignoreUnfinished, ReleaseMode mode);
    bool release(QIODevice *device, bool verbose, bool ignoreUnfinished, ReleaseMode mode);
    QString errorString() const { return m_error; }

    ContextNode *contextNode(const QModelIndex &index) const;
    MessageNode *messageNode(const QModelIndex &index) const;
    ContextNode *findContext(const QString &name) const;
    // The first context of that name, then its first message with that
    // source text (and comment, when given); both sides compared decoded.
    MessageNode *findMessage(const QString &context, const QString &sourceText,
                             const QString *comment = nullptr) const;
    QModelIndex modelIndex(int context, int message, int column = 0) const;
    void updateItem(const QModelIndex &index);
    void refresh();
    void clearContexts();
    ContextNode *createContext(const QString &name, const QString &comment);
    MessageNode *createMessage(const CatalogEntry &entry, const QString &sourceText,
                               const QString &comment, ContextNode *context);
    int contextCount() const { return int(m_contexts.size()); }
    ContextNode *context(int i) const;

    void updateStatistics();
    static void countWords(const QString &text, int &words, int &characters, int &cs);

    void setLanguage(QLocale::Language language);
    QLocale::Language language() const { return m_language; }
    void setCountry(QLocale::Territory country);
    // The language and country of a code ("sm", "pt_BR"), the code itself
    // kept to be written as given.
    void setLanguageCode(const QString &code);
    QLocale::Territory country() const { return m_country; }
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    int finishedCount() const { return m_finishedCount; }
    int nonObsoleteCount() const { return m_nonObsoleteCount; }
    int messageCount() const { return m_messageCount; }
    QString fileName() const { return m_fileName; }
    QByteArray codecName() const { return m_codecName; }
    int sortColumn() const { return m_sortColumn; }

    // The language code written into saved and released catalogues: the
    // code the file gave, as it gave it, until the language is changed.
    QString savedLanguageCode() const;

signals:
    void statsChanged(int words, int characters, int cs, int words2, int characters2, int cs2);
    void languageChanged(QLocale::Language lang);
    void modifiedChanged(bool modified);

private:
    friend class MessageNode;
    void fillCatalog(MessageCatalog &catalog) const;

    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_sortColumn = -1;
    std::vector<std::unique_ptr<ContextNode>> m_contexts;
    bool m_modified = false;
    int m_finishedCount = 0;
    int m_nonObsoleteCount = 0;
    int m_messageCount = 0;
    int m_srcWords = 0;
    int m_srcChars = 0;
    int m_srcCharsSpc = 0;
    QLocale::Language m_language = QLocale::C;
    QLocale::Territory m_country = QLocale::AnyTerritory;
    QString m_languageCode;
    QByteArray m_codecName;
    // The file's fields of other tools, written back as they were read.
    QMap<QString, QString> m_catalogExtras;
    QString m_catalogSourceLanguage;
    QStringList m_catalogDependencies;
    QString m_fileName;
    QString m_error;
};

// Walks every message of a model: contexts in list order, messages in order.
class MessageIterator
{
public:
    explicit MessageIterator(const MessageModel *model);
    MessageNode *current() const;
    void next();

private:
    void skipEmpty();
    const MessageModel *m_model;
    int m_context = 0;
    int m_message = 0;
};
