#include "model/generation/SiteFileRecord.h"

#include <QCryptographicHash>

#include <algorithm>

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
        const auto last = std::prev(blocks.end());
        loosen(last);
        blocks.erase(last);
        return;
    }
    const bool ended = block.key() == key;
    loosen(block);
    block = blocks.erase(block);
    // A word that ended a block, gone or changed, may join that block to
    // the next one.
    if (ended && block != blocks.end()) {
        loosen(block);
        blocks.erase(block);
    }
}

void SearchIndexRecord::loosen(QMap<QString, SearchIndexBlock>::iterator block)
{
    // The block joins the words made of its key range, each entry after a
    // separator: a word come since is not made yet, and one changed or gone
    // drops its block before it is.
    const QByteArray &bytes = block->bytes;
    const auto first = index.lowerBound(block->first);
    const auto end = index.upperBound(block.key());
    qsizetype at = 0;
    for (auto word = first; word != end && at <= bytes.size(); ++word) {
        if (!word->lineMade)
            continue;
        at += blockSeparator;
        word->line = bytes.mid(at, word->lineSize);
        at += word->lineSize;
    }
    if (at == bytes.size())
        return;
    // Not the words it was joined from: their entries are made again from
    // their pages as they are joined.
    for (auto word = first; word != end; ++word)
        word->line = QByteArray();
}

void SearchIndexWord::set(const QString &pageKey, int count)
{
    if (sorted == pages.size() && (pages.isEmpty() || pages.constLast().key < pageKey))
        ++sorted;
    pages.append({pageKey, count});
}

void SearchIndexWord::sort()
{
    if (sorted == pages.size() && gone == 0)
        return;
    const auto byKey = [](const Page &a, const Page &b) { return a.key < b.key; };
    // Stable: of the entries of one page key, the one set (or taken out)
    // last stays last.
    std::stable_sort(pages.begin() + sorted, pages.end(), byKey);
    std::inplace_merge(pages.begin(), pages.begin() + sorted, pages.end(), byKey);
    auto kept = pages.begin();
    for (auto it = pages.begin(); it != pages.end(); ++it) {
        if ((std::next(it) != pages.end() && std::next(it)->key == it->key) || it->gone)
            continue;
        if (kept != it)
            *kept = std::move(*it);
        ++kept;
    }
    pages.erase(kept, pages.end());
    sorted = pages.size();
    gone = 0;
    // A first build grew the array page by page.
    if (pages.capacity() > pages.size() + pages.size() / 4 + 4)
        pages.squeeze();
}

bool SearchIndexWord::remove(const QString &pageKey)
{
    // The pages set since the last sort() merged in first: then the page
    // key is in the sorted ones, once.
    if (sorted != pages.size())
        sort();
    const auto it = std::lower_bound(pages.begin(), pages.end(), pageKey,
                                     [](const Page &entry, const QString &key) { return entry.key < key; });
    if (it == pages.end() || it->key != pageKey || it->gone)
        return false;
    it->gone = true;
    ++gone;
    return true;
}

void SearchIndexRecord::setLine(SearchIndexWord &word, const QString &key, const QString &line)
{
    forgetLine(word);
    lineDigest(key, line, word.lineDigest);
    linesSum[0] += word.lineDigest[0];
    linesSum[1] += word.lineDigest[1];
    // Kept as the text holds it: half the room of the text's own form for
    // the plain letters most words are, and joined into blocks as it is.
    word.line = line.toUtf8();
    // The conversion reserves three bytes a character.
    word.line.squeeze();
    word.lineSize = int(word.line.size());
    word.lineMade = true;
    linesToMake.remove(key);
}

void SearchIndexRecord::dropLine(const QString &key)
{
    linesToMake.insert(key);
    dropBlock(key);
    const auto word = index.find(key);
    if (word != index.end())
        forgetLine(*word);
}

void SearchIndexRecord::dropLine(const QString &key, SearchIndexWord &word)
{
    linesToMake.insert(key);
    dropBlock(key);
    forgetLine(word);
}

void SearchIndexRecord::forgetLine(SearchIndexWord &word)
{
    if (!word.lineMade)
        return;
    linesSum[0] -= word.lineDigest[0];
    linesSum[1] -= word.lineDigest[1];
    word.line = QByteArray();
    word.lineSize = 0;
    word.lineMade = false;
}

void SearchIndexRecord::add(const SearchIndexPart &part)
{
    if (!part.postings.isEmpty() || !part.infos.isEmpty())
        digest.clear();
    for (const SearchIndexPostings &list : part.postings) {
        for (const SearchIndexPosting &posting : list.postings) {
            const auto word = entryOf(index, posting.key);
            dropLine(posting.key, *word);
            word->set(list.pageKeys.at(posting.pageKey), posting.count);
        }
    }
    for (auto it = part.infos.cbegin(); it != part.infos.cend(); ++it)
        *entryOf(infos, it.key()) = it.value();
}

void SearchIndexRecord::unname(const QString &key, const QString &pageKey)
{
    const auto word = index.find(key);
    if (word == index.end()) {
        dropLine(key);
        return;
    }
    dropLine(key, *word);
    word->remove(pageKey);
    if (word->isEmpty())
        index.erase(word);
}

void SearchIndexRecord::remove(const SearchIndexPart &part)
{
    if (!part.postings.isEmpty() || !part.infos.isEmpty())
        digest.clear();
    for (const SearchIndexPostings &list : part.postings) {
        for (const SearchIndexPosting &posting : list.postings)
            unname(posting.key, list.pageKeys.at(posting.pageKey));
    }
    for (auto it = part.infos.cbegin(); it != part.infos.cend(); ++it)
        infos.remove(it.key());
}

void SearchIndexRecord::replace(const SearchIndexPart &before, const SearchIndexPart &after)
{
    QHash<std::pair<QString, QString>, int> kept;
    qsizetype count = 0;
    for (const SearchIndexPostings &list : before.postings)
        count += list.postings.size();
    kept.reserve(count);
    for (const SearchIndexPostings &list : before.postings) {
        for (const SearchIndexPosting &posting : list.postings)
            kept.insert({posting.key, list.pageKeys.at(posting.pageKey)}, posting.count);
    }
    for (const SearchIndexPostings &list : after.postings) {
        for (const SearchIndexPosting &posting : list.postings) {
            const QString &pageKey = list.pageKeys.at(posting.pageKey);
            const auto same = kept.find({posting.key, pageKey});
            if (same != kept.end()) {
                const bool changed = *same != posting.count;
                kept.erase(same);
                if (!changed)
                    continue;
            }
            const auto word = entryOf(index, posting.key);
            dropLine(posting.key, *word);
            word->set(pageKey, posting.count);
            digest.clear();
        }
    }
    // What the page no longer names.
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        digest.clear();
        unname(it.key().first, it.key().second);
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
