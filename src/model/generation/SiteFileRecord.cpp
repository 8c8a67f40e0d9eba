#include "model/generation/SiteFileRecord.h"

#include <QCryptographicHash>

#include <cstring>

namespace {

// The digest of one word's entry, as two numbers summed lane by lane.
void lineDigest(const QString &key, const QString &line, quint64 (&lanes)[2])
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(key.utf16()), key.size() * 2));
    hash.addData(QByteArrayView("\0\0", 2));
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(line.utf16()), line.size() * 2));
    const QByteArray result = hash.result();
    std::memcpy(lanes, result.constData(), sizeof lanes);
}

// The entry under key, made when missing, with one walk of the map where
// a find then an insert take two: a first build adds every page's words.
template<typename T>
typename QMap<QString, T>::iterator entryOf(QMap<QString, T> &map, const QString &key)
{
    auto it = map.lowerBound(key);
    if (it == map.end() || it.key() != key)
        it = map.insert(it, key, T());
    return it;
}

} // namespace

bool SearchIndexRecord::endsBlock(const QString &key)
{
    // FNV-1a over the key's UTF-16 units: the same in every run, unlike
    // Qt's seeded hash.
    quint32 hash = 2166136261u;
    for (const QChar unit : key) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    return (hash & 31u) == 0;
}

void SearchIndexRecord::dropBlock(const QString &key)
{
    if (blocks.isEmpty())
        return;
    blocksToMake.insert(key);
    auto block = blocks.lowerBound(key);
    if (block == blocks.end()) {
        // After the last block: the last block ended at the last word.
        blocks.erase(std::prev(blocks.end()));
        return;
    }
    const bool ended = block.key() == key;
    block = blocks.erase(block);
    // A word that ended a block, gone or changed, may join that block to
    // the next one.
    if (ended && block != blocks.end())
        blocks.erase(block);
}

void SearchIndexRecord::setLine(const QString &key, const QString &line)
{
    forgetLine(key);
    quint64 lanes[2];
    lineDigest(key, line, lanes);
    linesSum[0] += lanes[0];
    linesSum[1] += lanes[1];
    lines.insert(key, line);
    linesToMake.remove(key);
}

void SearchIndexRecord::dropLine(const QString &key)
{
    linesToMake.insert(key);
    dropBlock(key);
    forgetLine(key);
}

void SearchIndexRecord::forgetLine(const QString &key)
{
    const auto line = lines.find(key);
    if (line == lines.end())
        return;
    quint64 lanes[2];
    lineDigest(key, *line, lanes);
    linesSum[0] -= lanes[0];
    linesSum[1] -= lanes[1];
    lines.erase(line);
}

void SearchIndexRecord::add(const SearchIndexPart &part)
{
    if (!part.postings.isEmpty() || !part.infos.isEmpty())
        digest.clear();
    for (const SearchIndexPosting &posting : part.postings) {
        *entryOf(*entryOf(index, posting.key), posting.pageKey) = posting.count;
        dropLine(posting.key);
    }
    for (auto it = part.infos.cbegin(); it != part.infos.cend(); ++it)
        *entryOf(infos, it.key()) = it.value();
}

void SearchIndexRecord::remove(const SearchIndexPart &part)
{
    if (!part.postings.isEmpty() || !part.infos.isEmpty())
        digest.clear();
    for (const SearchIndexPosting &posting : part.postings) {
        dropLine(posting.key);
        const auto word = index.find(posting.key);
        if (word == index.end())
            continue;
        word->remove(posting.pageKey);
        if (word->isEmpty())
            index.erase(word);
    }
    for (auto it = part.infos.cbegin(); it != part.infos.cend(); ++it)
        infos.remove(it.key());
}

void SearchIndexRecord::replace(const SearchIndexPart &before, const SearchIndexPart &after)
{
    QHash<std::pair<QString, QString>, int> kept;
    kept.reserve(before.postings.size());
    for (const SearchIndexPosting &posting : before.postings)
        kept.insert({posting.key, posting.pageKey}, posting.count);
    for (const SearchIndexPosting &posting : after.postings) {
        const auto same = kept.find({posting.key, posting.pageKey});
        if (same != kept.end()) {
            const bool changed = *same != posting.count;
            kept.erase(same);
            if (!changed)
                continue;
        }
        index[posting.key][posting.pageKey] = posting.count;
        dropLine(posting.key);
        digest.clear();
    }
    // What the page no longer names.
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        digest.clear();
        dropLine(it.key().first);
        const auto word = index.find(it.key().first);
        if (word == index.end())
            continue;
        word->remove(it.key().second);
        if (word->isEmpty())
            index.erase(word);
    }
    for (auto it = before.infos.cbegin(); it != before.infos.cend(); ++it) {
        if (!after.infos.contains(it.key())) {
            infos.remove(it.key());
            digest.clear();
        }
    }
    for (auto it = after.infos.cbegin(); it != after.infos.cend(); ++it) {
        if (before.infos.value(it.key()) != it.value())
            digest.clear();
        infos.insert(it.key(), it.value());
    }
}

void SitemapRecord::name(const QStringList &names, int sign)
{
    for (const QString &name : names) {
        int &count = named[name];
        count += sign;
        // A page named for the first time, or no longer named, comes into
        // the list or leaves it.
        const bool crossed = sign > 0 ? count == sign : count <= 0;
        if (count <= 0)
            named.remove(name);
        if (crossed)
            relist(name);
    }
}

void SitemapRecord::relist(const QString &pageId)
{
    const auto part = parts.constFind(pageId);
    const bool listable = part != parts.constEnd() && part->listable && named.contains(pageId);
    const auto kept = listed.find(pageId);
    if (kept != listed.end()) {
        if (listable && *kept == part->entries)
            return;
        quint64 lanes[2];
        lineDigest(pageId, kept->join(QChar(0)), lanes);
        listedSum[0] -= lanes[0];
        listedSum[1] -= lanes[1];
        for (const QString &entry : std::as_const(*kept))
            listedLength -= entry.size();
        listed.erase(kept);
        listedUtf8.remove(pageId);
    }
    if (!listable)
        return;
    quint64 lanes[2];
    lineDigest(pageId, part->entries.join(QChar(0)), lanes);
    listedSum[0] += lanes[0];
    listedSum[1] += lanes[1];
    QList<QByteArray> utf8;
    utf8.reserve(part->entries.size());
    for (const QString &entry : part->entries) {
        listedLength += entry.size();
        utf8.append(entry.toUtf8());
    }
    listed.insert(pageId, part->entries);
    listedUtf8.insert(pageId, std::move(utf8));
}

void SitemapRecord::setPart(const QString &pageId, const SitemapPart *part)
{
    const auto kept = parts.find(pageId);
    if (kept != parts.end() && part && *kept == *part)
        return;
    digest.clear();
    if (kept != parts.end()) {
        name(kept->references, -1);
        parts.erase(kept);
    }
    if (part) {
        name(part->references, 1);
        parts.insert(pageId, *part);
    }
    relist(pageId);
}

void SitemapRecord::setSiteReferences(const QStringList &references)
{
    if (references == siteReferences)
        return;
    digest.clear();
    name(siteReferences, -1);
    siteReferences = references;
    name(siteReferences, 1);
}

QString SitemapRecord::entries(qsizetype language) const
{
    QString list;
    // Every language's entries at most: the list is copied once.
    list.reserve(listedLength);
    for (const QStringList &entries : listed) {
        if (language < entries.size())
            list += entries.at(language);
    }
    return list;
}
