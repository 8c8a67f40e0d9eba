/*
 * Builds a compiled message catalogue from messages held in a map and writes it to a device.
 * insert() fills the map and findMessage() searches it; squeeze() moves the messages out and turns
 * them into byte arrays for the records, the hash and offset pairs and the context table. save()
 * calls squeeze() itself and then puts the arrays out as tagged sections. Once messages were
 * squeezed the map is empty: lookups find nothing and insert() refuses until clear() is called.
 * clear() drops the numerus rules too, so they have to be set after it.
 */
#include "traductor/catalog/Translator.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QEvent>
#include <QIODevice>
#include <QMap>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace {

const uchar qmMagic[16] = {0x3C, 0xB8, 0x64, 0x18, 0xCA, 0xEF, 0x9C, 0x95,
                           0xCD, 0x21, 0x1C, 0xBF, 0x60, 0xA1, 0xBD, 0xDD};

enum QmTag { TagEnd = 1, TagTranslation = 3, TagSourceText = 6, TagContext = 7, TagComment = 8 };
enum QmSection { HashesSection = 0x42, MessagesSection = 0x69, ContextsSection = 0x2F,
                 NumerusRulesSection = 0x88 };

// Writing the length by hand gives a null string the length 0; QDataStream's own operator for
// QByteArray would mark it with 0xFFFFFFFF.
void appendQmKey(QDataStream &stream, quint8 tag, const QByteArray &bytes)
{
    stream << tag << quint32(bytes.size());
    stream.writeRawData(bytes.constData(), int(bytes.size()));
}

void writeQmRecord(QDataStream &stream, const CatalogMessage &message, CatalogMessage::Prefix prefix,
                   ReleaseMode mode)
{
    for (const QString &translation : message.translations())
        stream << quint8(TagTranslation) << translation;
    if (mode == ReleaseMode::Full)
        prefix = CatalogMessage::UpToComment;
    // The cases fall through from the deepest prefix to the shallowest, so UpToSourceText writes
    // source text and context; a prefix below UpToContext writes no key field at all.
    switch (prefix) {
    case CatalogMessage::UpToComment:
        appendQmKey(stream, TagComment, message.comment());
        Q_FALLTHROUGH();
    case CatalogMessage::UpToSourceText:
        appendQmKey(stream, TagSourceText, message.sourceText());
        Q_FALLTHROUGH();
    case CatalogMessage::UpToContext:
        appendQmKey(stream, TagContext, message.context());
        break;
    default:
        break;
    }
    stream << quint8(TagEnd);
}

// From 10000 contexts on the size is one and a half times their number, cut to 16 bits: 43691
// contexts give 65536, which becomes 0, and squeeze() then builds no table.
quint16 contextTableSize(qsizetype contexts)
{
    if (contexts < 60)
        return 151;
    if (contexts < 200)
        return 503;
    if (contexts < 750)
        return 1511;
    if (contexts < 2500)
        return 5003;
    if (contexts < 10000)
        return 15013;
    return quint16((contexts * 3 / 2) & 0xFFFF);
}

} // namespace

bool Translator::ReleaseKeyLess::operator()(const CatalogMessage &a, const CatalogMessage &b) const
{
    // Messages of one hash stand next to each other in the map, which is what squeeze() needs to
    // compare neighbours.
    if (a.hash() != b.hash())
        return a.hash() < b.hash();
    return compareCatalogKeys(a, b) < 0;
}

Translator::Translator(QObject *parent)
    : QObject(parent), d(std::make_unique<Private>())
{
}

Translator::~Translator()
{
    clear();
}

bool Translator::unsqueeze() const
{
    // squeeze() moves the messages away and leaves their records, so this pair of conditions tells
    // a squeezed catalogue from a fresh one.
    if (d->messages.empty() && !d->messageArray.isEmpty()) {
        qWarning("Translator: cannot add messages to a catalogue that was squeezed already");
        return false;
    }
    return true;
}

bool Translator::insert(const CatalogMessage &message)
{
    if (!unsqueeze())
        return false;
    // The translation is part of the map's key and emplace() keeps a key that is there, so the old
    // message has to go first for the new one to win.
    d->messages.erase(message);
    d->messages.emplace(message, true);
    return true;
}

CatalogMessage Translator::findMessage(const QByteArray &context, const QByteArray &sourceText,
                                       const QByteArray &comment, const QString &, int) const
{
    if (d->messages.empty())
        return CatalogMessage();
    auto probe = [this](const QByteArray &c, const QByteArray &s, const QByteArray &m) -> const CatalogMessage * {
        auto it = d->messages.find(CatalogMessage(c, s, m));
        return it == d->messages.end() ? nullptr : &it->first;
    };
    const CatalogMessage *found = probe(context, sourceText, comment);
    if (!found && !comment.isEmpty())
        found = probe(context, sourceText, QByteArray());
    if (!found)
        found = probe(context, QByteArray(), comment);
    if (!found && !comment.isEmpty())
        found = probe(context, QByteArray(), QByteArray());
    return found ? *found : CatalogMessage();
}

void Translator::clear()
{
    d->messages.clear();
    d->messageArray.clear();
    d->offsetArray.clear();
    d->contextArray.clear();
    d->numerusRules.clear();
    if (QCoreApplication *app = QCoreApplication::instance()) {
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(app, &event);
    }
}

void Translator::setNumerusRules(const QByteArray &rules)
{
    d->numerusRules = rules;
}

const QByteArray &Translator::messageArray() const { return d->messageArray; }
const QByteArray &Translator::offsetArray() const { return d->offsetArray; }
const QByteArray &Translator::contextArray() const { return d->contextArray; }

bool Translator::squeeze(ReleaseMode mode)
{
    if (d->messages.empty()) {
        // A second Full save writes the arrays made before; a Stripped one is refused once records
        // exist.
        if (mode == ReleaseMode::Full)
            return true;
        if (!unsqueeze())
            return false;
    }
    // The local map has to outlive the pointers in "ordered"; the rules are copied because clear()
    // wipes them.
    const auto messages = std::move(d->messages);
    const QByteArray rules = d->numerusRules;
    clear();
    d->numerusRules = rules;

    std::vector<const CatalogMessage *> ordered;
    ordered.reserve(messages.size());
    for (const auto &[message, unused] : messages)
        ordered.push_back(&message);

    std::vector<std::pair<quint32, quint32>> offsets;
    offsets.reserve(ordered.size());
    {
        QDataStream stream(&d->messageArray, QIODevice::WriteOnly);
        // A record needs one key part more than it shares with the next one, and at least what it
        // shares with the one before. If commonPrefix() gives 2 for the only two messages, the
        // first gets max(0, 3) = 3 and the second max(2, 1) = 2.
        int cpPrev = 0;
        for (size_t i = 0; i < ordered.size(); ++i) {
            const CatalogMessage &message = *ordered[i];
            const int cpNext = i + 1 < ordered.size()
                                   ? CatalogMessage::commonPrefix(message, *ordered[i + 1])
                                   : 0;
            // Taken before the record is written, so the array's size is the record's start.
            offsets.emplace_back(message.hash(), quint32(d->messageArray.size()));
            writeQmRecord(stream, message, CatalogMessage::Prefix(qMax(cpPrev, cpNext + 1)), mode);
            cpPrev = cpNext;
        }
    }
    std::sort(offsets.begin(), offsets.end());
    {
        QDataStream stream(&d->offsetArray, QIODevice::WriteOnly);
        for (const auto &[hash, offset] : offsets)
            stream << hash << offset;
    }

    if (mode == ReleaseMode::Stripped) {
        QMap<QByteArray, int> contexts;
        for (const CatalogMessage *message : ordered)
            ++contexts[message->context()];
        const quint16 size = contextTableSize(contexts.size());
        if (size == 0)
            return true;
        // Bucket number -> its contexts, in descending byte order.
        QMap<int, QList<QByteArray>> buckets;
        for (auto it = contexts.cbegin(); it != contexts.cend(); ++it)
            buckets[int(elfHash(it.key()) % size)].prepend(it.key());

        QByteArray table(2 + 2 * size, '\0');
        qToBigEndian<quint16>(size, table.data());
        // The two bytes at the front keep offset 0 free: a zero slot in the table means an empty
        // bucket.
        QByteArray pool(2, '\0');
        for (auto it = buckets.cbegin(); it != buckets.cend(); ++it) {
            qToBigEndian<quint16>(quint16(pool.size() / 2), table.data() + 2 + 2 * it.key());
            for (const QByteArray &context : it.value()) {
                const QByteArray cut = context.left(255);
                pool += char(quint8(cut.size()));
                pool += cut;
            }
            // At least one zero ends the bucket's list, and a second evens the size, as offsets
            // count pairs of bytes. "Main" alone takes the pool from 2 to 7 bytes, then to 8, so
            // the next bucket starts at offset 4.
            do {
                pool += '\0';
            } while (pool.size() % 2 != 0);
        }
        // Offsets have 16 bits and count pairs, which reaches 0x20000 bytes. Beyond that the
        // catalogue goes out without the table and squeeze() still succeeds.
        if (pool.size() > 0x20000) {
            qWarning("Translator::squeeze: Too many contexts");
            d->contextArray.clear();
        } else {
            d->contextArray = table + pool;
        }
    }
    return true;
}

bool Translator::save(QIODevice *device, ReleaseMode mode)
{
    if (!squeeze(mode))
        return false;
    QDataStream stream(device);
    stream.writeRawData(reinterpret_cast<const char *>(qmMagic), sizeof(qmMagic));
    auto section = [&stream](quint8 tag, const QByteArray &body) {
        if (body.isEmpty())
            return;
        stream << tag << quint32(body.size());
        stream.writeRawData(body.constData(), int(body.size()));
    };
    section(HashesSection, d->offsetArray);
    section(MessagesSection, d->messageArray);
    if (mode == ReleaseMode::Stripped)
        section(ContextsSection, d->contextArray);
    section(NumerusRulesSection, d->numerusRules);
    return stream.status() == QDataStream::Ok;
}

#include "moc_Translator.cpp"
