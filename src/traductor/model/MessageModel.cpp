/*
 * Holds a translation catalogue as a tree of contexts and their messages, and shows it to Qt views
 * through the item model interface. Loading decodes the entries of a MessageCatalog into nodes and
 * keeps the file's other fields aside; saving builds a new catalogue from the nodes and those
 * fields. Lookups, statistics and release walk the same list of contexts. Nodes are added without
 * row signals, so refresh() has to follow before views see them. The language code is kept apart
 * from language and country, so that a file gets back the spelling it had.
 */
#include "traductor/model/MessageModel.h"

#include "traductor/catalog/CatalogFileNames.h"
#include "traductor/catalog/CatalogFileWriter.h"
#include "traductor/catalog/CatalogFormats.h"
#include "traductor/catalog/Numerus.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QPixmap>

#include <algorithm>

namespace {

struct MessageStatusIcons
{
    QPixmap on, off, obsolete, danger, warning, empty;
};

// Shared by every model and kept for the whole run (never destroyed after the
// application object, which pixmaps must not outlive).
const MessageStatusIcons &messageStatusIcons()
{
    static const MessageStatusIcons *icons = new MessageStatusIcons{
        QPixmap(QStringLiteral(":/icons/s_check_on.png")),
        QPixmap(QStringLiteral(":/icons/s_check_off.png")),
        QPixmap(QStringLiteral(":/icons/s_check_obsolete.png")),
        QPixmap(QStringLiteral(":/icons/s_check_danger.png")),
        QPixmap(QStringLiteral(":/icons/s_check_warning.png")),
        QPixmap(QStringLiteral(":/icons/s_check_empty.png"))};
    return *icons;
}

// Whole percent of finished messages among those not obsolete, rounded down: 7 messages with 1
// obsolete and 2 finished give 200 / 6 = 33. A context with nothing left to translate counts as
// 100, which also avoids a division by zero.
int finishedPercentKey(const ContextNode &c)
{
    const int live = c.messageCount() - c.obsoleteCount();
    return live > 0 ? c.finishedCount() * 100 / live : 100;
}

} // namespace

MessageModel::MessageModel(QObject *parent)
    : QAbstractItemModel(parent)
{
    // Loads the shared icons at once, so the application object must exist before the first model
    // does.
    messageStatusIcons();
}

MessageModel::~MessageModel() = default;

// Null outside the list. Callers use this as their range check, and MessageIterator as its end
// mark.
ContextNode *MessageModel::context(int i) const
{
    return i >= 0 && i < int(m_contexts.size()) ? m_contexts[size_t(i)].get() : nullptr;
}

// The internal pointer tells the two levels apart: null for a context row, the owning ContextNode
// for a message row. The message itself is found by its row within that context, so code that
// reads an index must test the pointer first.
QModelIndex MessageModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= 3)
        return QModelIndex();
    if (!parent.isValid()) {
        if (row >= int(m_contexts.size()))
            return QModelIndex();
        return createIndex(row, column, nullptr);
    }
    // A parent that carries a pointer is a message, and messages have no children.
    if (parent.internalPointer())
        return QModelIndex();
    ContextNode *c = context(parent.row());
    if (!c || row >= c->messageCount())
        return QModelIndex();
    return createIndex(row, column, c);
}

// The context's row is searched for, because sorting moves contexts while the nodes stay at their
// addresses. The stored pointer is only compared here, so one that is no longer in the list gives
// an invalid index. Parents are given in column 0, the only column rowCount() reports children
// for.
QModelIndex MessageModel::parent(const QModelIndex &index) const
{
    if (!index.isValid() || !index.internalPointer())
        return QModelIndex();
    auto *c = static_cast<ContextNode *>(index.internalPointer());
    for (size_t i = 0; i < m_contexts.size(); ++i)
        if (m_contexts[i].get() == c)
            return createIndex(int(i), 0, nullptr);
    return QModelIndex();
}

int MessageModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_contexts.size());
    // Children hang on column 0 alone, as Qt views expect; messages have none.
    if (parent.internalPointer() || parent.column() != 0)
        return 0;
    ContextNode *c = context(parent.row());
    return c ? c->messageCount() : 0;
}

int MessageModel::columnCount(const QModelIndex &) const
{
    return 3;
}

// Answers text for the three columns and a status icon for column 0; other roles get nothing. Line
// breaks and runs of blanks in texts are folded by simplified(), so each row stays on one line.
QVariant MessageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::DecorationRole))
        return QVariant();
    const MessageStatusIcons &icons = messageStatusIcons();
    if (index.internalPointer()) {
        auto *c = static_cast<ContextNode *>(index.internalPointer());
        const MessageNode *m = c->message(index.row());
        if (!m)
            return QVariant();
        if (role == Qt::DisplayRole) {
            switch (index.column()) {
            case 0: return m->marked() ? QVariant(QStringLiteral("(*)")) : QVariant();
            case 1: return m->sourceText().simplified();
            case 2: return m->translation().simplified();
            default: return QVariant();
            }
        }
        if (index.column() != 0)
            return QVariant();
        // The order of the tests decides the icon. An unfinished message without translation is
        // shown as empty even if it is also in danger; danger then gives one icon for unfinished
        // and another for finished messages. What passes all tests is neither finished nor
        // unfinished, hence obsolete.
        const CatalogEntry::Type type = m->entry().type();
        if (type == CatalogEntry::Unfinished && m->translation().isEmpty())
            return icons.empty;
        if (type == CatalogEntry::Unfinished && m->danger())
            return icons.danger;
        if (type == CatalogEntry::Finished && m->danger())
            return icons.warning;
        if (type == CatalogEntry::Finished)
            return icons.on;
        if (type == CatalogEntry::Unfinished)
            return icons.off;
        return icons.obsolete;
    }
    const ContextNode *c = context(index.row());
    if (!c)
        return QVariant();
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return c->marked() ? QVariant(QStringLiteral("(*)")) : QVariant();
        case 1: return c->name().simplified();
        case 2:
            // Finished over live messages: 10 messages with 2 obsolete and 3 finished read "3/8".
            return QString::asprintf("%d/%d", c->finishedCount(), c->messageCount() - c->obsoleteCount());
        default: return QVariant();
        }
    }
    if (index.column() != 0)
        return QVariant();
    // Must come before the next test, which an all-obsolete context would pass as well: with 4
    // messages, 4 obsolete and 0 finished, 4 - 0 == 4. A context without messages also ends here,
    // since 0 == 0.
    if (c->obsoleteCount() == c->messageCount())
        return icons.obsolete;
    // True when the messages not finished are just the obsolete ones, such as 5 - 3 == 2.
    if (c->messageCount() - c->finishedCount() == c->obsoleteCount())
        return icons.on;
    return icons.off;
}

QVariant MessageModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    switch (section) {
    case 0: return QCoreApplication::translate("MessageModel", "Done");
    case 1: return QCoreApplication::translate("MessageModel", "Context");
    case 2: return QCoreApplication::translate("MessageModel", "Items");
    default: return QStringLiteral("Error");
    }
}

// A strict weak ordering (the sort must never compare a context before
// itself): the column's key in the requested order, then for two empty
// percentages the larger context first, then the names ascending.
void MessageModel::sort(int column, Qt::SortOrder order)
{
    // An empty model returns before the column is remembered, so sortColumn() keeps its earlier
    // value.
    if (m_contexts.empty())
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    const bool descending = order == Qt::DescendingOrder;
    auto nameLess = [](const ContextNode &a, const ContextNode &b, bool desc) {
        const int c = QString::localeAwareCompare(a.name(), b.name());
        return desc ? c > 0 : c < 0;
    };
    auto less = [&](const std::unique_ptr<ContextNode> &pa, const std::unique_ptr<ContextNode> &pb) {
        const ContextNode &a = *pa;
        const ContextNode &b = *pb;
        if (column == 0 || column == 2) {
            const int ka = column == 0 ? finishedPercentKey(a) : a.finishedCount();
            const int kb = column == 0 ? finishedPercentKey(b) : b.finishedCount();
            if (ka != kb)
                return descending ? ka > kb : ka < kb;
            // Equal keys of 0 include percentages rounded down, such as 1 finished of 200. Among
            // these the context with more live messages comes first in either sort direction: 40
            // before 5.
            if (column == 0 && ka == 0) {
                const int la = a.messageCount() - a.obsoleteCount();
                const int lb = b.messageCount() - b.obsoleteCount();
                if (la != lb)
                    return la > lb;
            }
            // Ties are settled by ascending name even in a descending sort; only the name column
            // itself follows the direction.
            return nameLess(a, b, false);
        }
        if (column == 1)
            return nameLess(a, b, descending);
        // Any other column makes all contexts equal, and the stable sort then keeps their order.
        return false;
    };
    // Only the owning pointers move, so ContextNode and MessageNode pointers held elsewhere stay
    // valid. Model indexes do not survive the reset.
    beginResetModel();
    std::stable_sort(m_contexts.begin(), m_contexts.end(), less);
    endResetModel();
}

bool MessageModel::load(const QString &fileName, const QString &pattern)
{
    // Reads into a local catalogue first, so that a file that fails to load changes nothing but
    // the error text.
    MessageCatalog catalog;
    if (!catalog.load(fileName)) {
        m_error = catalog.errorString();
        return false;
    }
    m_fileName = fileName;
    if (catalog.hasCodec())
        m_codecName = catalog.codecName();
    m_catalogExtras = catalog.extras();
    m_catalogSourceLanguage = catalog.sourceLanguageCode();
    m_catalogDependencies = catalog.dependencies();

    clearContexts();
    m_finishedCount = 0;
    m_nonObsoleteCount = 0;
    m_srcWords = m_srcChars = m_srcCharsSpc = 0;
    // Keyed by the decoded name: the same context may come in UTF-8 and in the
    // codec from one file (per-message encodings), and is one context.
    QHash<QString, ContextNode *> byKey;
    int count = 0;
    const QList<CatalogEntry> entries = catalog.messages();
    for (const CatalogEntry &entry : entries) {
        const QString contextName = catalog.toUnicode(entry.context(), entry.utf8());
        // A reference to the hash slot, so assigning c below also registers the context. It must
        // not be used after another insertion into the hash, hence its scope of one round.
        ContextNode *&c = byKey[contextName];
        if (!c) {
            m_contexts.push_back(std::make_unique<ContextNode>(contextName, this));
            c = m_contexts.back().get();
        }
        const QString comment = catalog.toUnicode(entry.comment(), entry.utf8());
        // An entry whose source text is the ContextComment marker is no message: its comment is
        // added to the context and it is left out of the count.
        if (entry.sourceText() != ContextComment) {
            createMessage(entry, catalog.toUnicode(entry.sourceText(), entry.utf8()), comment, c);
            ++count;
        } else {
            c->appendToComment(comment);
        }
    }

    // The language comes from the file itself if it names one, else from the file name, matched
    // against the pattern when there is one. If that yields no language either, the default locale
    // supplies both language and country.
    QString code = catalog.languageCode();
    if (code.isEmpty())
        code = pattern.isEmpty() ? guessLanguageCodeOfFile(fileName) : languageCodeOfFile(pattern, fileName);
    QLocale::Language language;
    QLocale::Territory country;
    languageAndCountry(code, &language, &country);
    if (language == QLocale::C) {
        language = QLocale().language();
        country = QLocale().territory();
    }
    // What the file says is no change of the catalogue, and is written back
    // as the file has it.
    m_languageCode = catalog.languageCode();
    m_country = country;
    // Assigned directly, as setLanguage() would clear the code just stored and mark the model as
    // modified.
    if (language != m_language) {
        m_language = language;
        emit languageChanged(language);
    }
    // createMessage() has counted these messages too, on top of the previous total. Loading 10
    // messages over 8 would leave 18 without this assignment.
    m_messageCount = count;
    // The nodes were added after the reset in clearContexts(); this second reset is what announces
    // them to the views.
    refresh();
    setModified(false);
    return true;
}

// Turns the nodes back into catalogue entries, the reverse of the loop in load(): each context
// comment becomes one entry under the ContextComment marker, followed by the context's messages as
// they stand.
void MessageModel::fillCatalog(MessageCatalog &catalog) const
{
    for (const auto &c : m_contexts) {
        // Context comments travel as the extra entry of their context, under
        // the same context bytes as its messages.
        if (!c->comment().isEmpty()) {
            QByteArray name;
            bool utf8 = false;
            // The first message supplies the context's bytes and encoding flag. A context without
            // messages has none to borrow, so its name is encoded here, as UTF-8 only when the
            // Latin-1 conversion gives null.
            if (!c->m_messages.empty()) {
                name = c->m_messages.front()->entry().context();
                utf8 = c->m_messages.front()->entry().utf8();
            } else {
                name = latin1BytesOrNull(c->name());
                if (name.isNull()) {
                    name = c->name().toUtf8();
                    utf8 = true;
                }
            }
            QByteArray comment = utf8 ? c->comment().toUtf8() : latin1BytesOrNull(c->comment());
            if (comment.isNull()) {
                comment = c->comment().toUtf8();
                utf8 = true;
            }
            catalog.insert(CatalogEntry(name, ContextComment, comment, QString(), 0, QStringList(), utf8,
                                        CatalogEntry::Unfinished, false));
        }
        for (const auto &m : c->m_messages)
            catalog.insert(m->entry());
    }
}

QString MessageModel::savedLanguageCode() const
{
    if (!m_languageCode.isEmpty())
        return m_languageCode;
    // The codes of the language itself: a locale's name is "C" for the
    // languages Qt has no locale data for.
    if (m_language == QLocale::C || m_language == QLocale::AnyLanguage)
        return QString();
    // Built from language and country: Portuguese with Brazil gives "pt_BR", and without a
    // territory just "pt".
    const QString language = QLocale::languageToCode(m_language);
    if (m_country != QLocale::AnyTerritory)
        return language + QLatin1Char('_') + QLocale::territoryToCode(m_country);
    return language;
}

// Writes a catalogue built afresh from the nodes, together with the fields load() put aside. The
// file name and the modified flag change only after the file is written, so a failed save leaves
// the changes marked as unsaved.
bool MessageModel::save(const QString &fileName)
{
    MessageCatalog catalog;
    fillCatalog(catalog);
    catalog.setLanguageCode(savedLanguageCode());
    catalog.setSourceLanguageCode(m_catalogSourceLanguage);
    catalog.setDependencies(m_catalogDependencies);
    catalog.setExtras(m_catalogExtras);
    if (!m_codecName.isEmpty())
        catalog.setCodec(m_codecName);
    if (!catalog.save(fileName)) {
        m_error = catalog.errorString();
        return false;
    }
    m_fileName = fileName;
    setModified(false);
    return true;
}

// Inserts the messages alone: context comments, extras, dependencies and source language, which
// save() passes on, stay out of a release.
bool MessageModel::release(QIODevice *device, bool verbose, bool ignoreUnfinished, ReleaseMode mode)
{
    MessageCatalog catalog;
    catalog.setLanguageCode(savedLanguageCode());
    for (MessageIterator it(this); it.current(); it.next())
        catalog.insert(it.current()->entry());
    return catalog.release(device, verbose, ignoreUnfinished, mode);
}

bool MessageModel::release(const QString &fileName, bool verbose, bool ignoreUnfinished, ReleaseMode mode)
{
    // The release is composed in memory first, so a failure in that step never touches the file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!release(&buffer, verbose, ignoreUnfinished, mode))
        return false;
    // The running program maps the release files it loaded: replace by rename.
    return writeCatalogFile(fileName, bytes, &m_error);
}

// Takes an index of either level: a message index gives the context it belongs to.
ContextNode *MessageModel::contextNode(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    if (index.internalPointer())
        return static_cast<ContextNode *>(index.internalPointer());
    return context(index.row());
}

MessageNode *MessageModel::messageNode(const QModelIndex &index) const
{
    // The model check protects the cast below. An index of a proxy carries that proxy's own
    // internal pointer and has to be mapped to this model first.
    if (!index.isValid() || index.model() != this || !index.internalPointer())
        return nullptr;
    return static_cast<ContextNode *>(index.internalPointer())->message(index.row());
}

// Exact, case-sensitive search from the front. With two contexts of one name the earlier in the
// current order is found, and sorting can change which that is.
ContextNode *MessageModel::findContext(const QString &name) const
{
    for (const auto &c : m_contexts)
        if (c->name() == name)
            return c.get();
    return nullptr;
}

MessageNode *MessageModel::findMessage(const QString &context, const QString &sourceText,
                                       const QString *comment) const
{
    ContextNode *c = findContext(context);
    if (!c)
        return nullptr;
    // Without a comment to compare, messages that differ only by comment are not told apart and
    // the first one is returned.
    for (const auto &m : c->m_messages)
        if (m->sourceText() == sourceText && (!comment || m->comment() == *comment))
            return m.get();
    return nullptr;
}

QModelIndex MessageModel::modelIndex(int contextRow, int message, int column) const
{
    const QModelIndex c = index(contextRow, column);
    // Without this check a bad context row would yield an invalid parent, which index() takes for
    // the top level, and the message number would then select a context.
    if (!c.isValid())
        return QModelIndex();
    return index(message, column, index(contextRow, 0));
}

// Announces the whole row, columns 0 to 2, whichever column the index names. A context row whose
// counts have changed needs a call of its own.
void MessageModel::updateItem(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    emit dataChanged(index.sibling(index.row(), 0), index.sibling(index.row(), 2));
}

// Makes attached views read everything again; the data itself is not touched. Needed after
// createContext() and createMessage(), which emit no row signals.
void MessageModel::refresh()
{
    beginResetModel();
    endResetModel();
}

// Destroys the contexts and with them their messages, so node pointers obtained earlier become
// invalid. The message and word counts are left as they are; load() resets them itself.
void MessageModel::clearContexts()
{
    beginResetModel();
    m_contexts.clear();
    endResetModel();
}

// Appends without looking for an existing context of that name; callers that want one context per
// name ask findContext() first. The model keeps ownership of the returned node.
ContextNode *MessageModel::createContext(const QString &name, const QString &comment)
{
    m_contexts.push_back(std::make_unique<ContextNode>(name, this));
    m_contexts.back()->appendToComment(comment);
    return m_contexts.back().get();
}

// Appends the message to its context, which must not be null and owns the node from then on.
// Obsolete messages raise the context's obsolete count, the others the model's live count and the
// source word totals; both kinds raise the message count.
MessageNode *MessageModel::createMessage(const CatalogEntry &entry, const QString &sourceText,
                                         const QString &comment, ContextNode *context)
{
    auto node = std::make_unique<MessageNode>(entry, sourceText, comment, context);
    if (entry.type() == CatalogEntry::Obsolete) {
        ++context->m_obsoleteCount;
    } else {
        ++m_nonObsoleteCount;
        countWords(sourceText, m_srcWords, m_srcChars, m_srcCharsSpc);
    }
    context->m_messages.push_back(std::move(node));
    ++m_messageCount;
    return context->m_messages.back().get();
}

// Only the translation side is counted anew, over finished messages. The source figures were
// gathered as createMessage() added the messages.
void MessageModel::updateStatistics()
{
    int words = 0, characters = 0, cs = 0;
    for (MessageIterator it(this); it.current(); it.next())
        if (it.current()->entry().type() == CatalogEntry::Finished)
            countWords(it.current()->translation(), words, characters, cs);
    emit statsChanged(m_srcWords, m_srcChars, m_srcCharsSpc, words, characters, cs);
}

// Adds to the totals passed in, so callers start them at zero and may call it for many texts. A
// word is a run of letters, digits and underscores: "don't stop" adds 3 words (don, t, stop), 9
// characters without the blank and 10 to cs. Sizes are in UTF-16 code units.
void MessageModel::countWords(const QString &text, int &words, int &characters, int &cs)
{
    cs += int(text.size());
    bool inWord = false;
    for (const QChar ch : text) {
        if (ch.isLetterOrNumber() || ch == QLatin1Char('_')) {
            if (!inWord)
                ++words;
            inWord = true;
        } else {
            inWord = false;
        }
        if (!ch.isSpace())
            ++characters;
    }
}

void MessageModel::setLanguage(QLocale::Language language)
{
    if (language == m_language)
        return;
    m_language = language;
    // The code given by the file no longer fits; once it is empty, savedLanguageCode() derives one
    // from language and country.
    m_languageCode.clear();
    emit languageChanged(language);
    setModified(true);
}

void MessageModel::setCountry(QLocale::Territory country)
{
    if (country == m_country)
        return;
    m_country = country;
    m_languageCode.clear();
    setModified(true);
}

// The code is stored last because both setters clear it when they change something. Going from
// "pt_PT" to "pt_BR", setCountry() empties the code and the final step puts "pt_BR" in place.
void MessageModel::setLanguageCode(const QString &code)
{
    QLocale::Language language = QLocale::C;
    QLocale::Territory country = QLocale::AnyTerritory;
    languageAndCountry(code, &language, &country);
    setLanguage(language);
    setCountry(country);
    if (code != m_languageCode) {
        m_languageCode = code;
        setModified(true);
    }
}

// Signals changes of state only, so repeated edits do not emit again until the flag has been
// cleared.
void MessageModel::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

// Moves to the first message at once, past leading contexts without messages. The model is only
// referenced and must outlive the iterator.
MessageIterator::MessageIterator(const MessageModel *model)
    : m_model(model)
{
    skipEmpty();
}

// Null once the contexts are used up, which ends the callers' loops; further calls of next() keep
// it null.
MessageNode *MessageIterator::current() const
{
    const ContextNode *c = m_model->context(m_context);
    return c ? c->message(m_message) : nullptr;
}

void MessageIterator::next()
{
    ++m_message;
    skipEmpty();
}

void MessageIterator::skipEmpty()
{
    // Settles on a position that has a message or runs past the last context. It loops because
    // several empty contexts may follow each other.
    while (const ContextNode *c = m_model->context(m_context)) {
        if (m_message < c->messageCount())
            return;
        ++m_context;
        m_message = 0;
    }
}

#include "moc_MessageModel.cpp"
