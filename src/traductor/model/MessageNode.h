#pragma once

#include "traductor/catalog/CatalogEntry.h"

#include <QString>

#include <memory>
#include <vector>

class ContextNode;
class MessageModel;

// One message of a loaded catalogue: its entry as the catalogue stores it,
// the decoded source text and comment, and the marks the editor shows.
class MessageNode
{
public:
    MessageNode(const CatalogEntry &entry, const QString &sourceText, const QString &comment,
                ContextNode *context);
    virtual ~MessageNode() = default;

    const CatalogEntry &entry() const { return m_entry; }
    const QString &sourceText() const { return m_sourceText; }
    const QString &comment() const { return m_comment; }
    ContextNode *context() const { return m_context; }
    // The first translation, empty when there is none.
    QString translation() const;
    virtual bool danger() const { return m_danger; }
    bool marked() const { return m_marked; }
    void setMarked(bool marked) { m_marked = marked; }

    void setFinished(bool finished);
    void setDanger(bool danger);
    // No translation at all: every form of a plural message emptied.
    void clearTranslation();
    void setTranslation(const QString &translation) { setTranslationForm(0, translation); }
    // One form of a plural message (0 is the only one of another message);
    // the forms before it, when missing, are empty.
    void setTranslationForm(int form, const QString &translation);
    // Obsolete leaves the release; used on temporary catalogues only.
    void setObsolete();

private:
    CatalogEntry m_entry;
    QString m_sourceText;
    QString m_comment;
    bool m_danger = false;
    ContextNode *m_context;
    bool m_marked = false;
};

// One context of a loaded catalogue, owning its messages.
class ContextNode
{
public:
    ContextNode(const QString &name, MessageModel *model);

    const QString &name() const { return m_name; }
    const QString &comment() const { return m_comment; }
    void appendToComment(const QString &text);
    int messageCount() const { return int(m_messages.size()); }
    int finishedCount() const { return m_finishedCount; }
    int dangerCount() const { return m_dangerCount; }
    int obsoleteCount() const { return m_obsoleteCount; }
    bool marked() const { return m_marked; }
    void setMarked(bool marked) { m_marked = marked; }
    MessageNode *message(int i) const;
    MessageModel *model() const { return m_model; }

private:
    friend class MessageNode;
    friend class MessageModel;
    QString m_name;
    QString m_comment = QString(QLatin1String(""));
    int m_finishedCount = 0;
    int m_dangerCount = 0;
    int m_obsoleteCount = 0;
    std::vector<std::unique_ptr<MessageNode>> m_messages;
    MessageModel *m_model;
    bool m_marked = false;
};
