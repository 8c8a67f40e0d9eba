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

} // namespace

void SearchIndexRecord::setLine(const QString &key, const QString &line)
{
    dropLine(key);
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
        index[posting.key][posting.pageKey] = posting.count;
        dropLine(posting.key);
    }
    for (auto it = part.infos.cbegin(); it != part.infos.cend(); ++it)
        infos.insert(it.key(), it.value());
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
        if (count <= 0)
            named.remove(name);
    }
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
    if (!part)
        return;
    name(part->references, 1);
    parts.insert(pageId, *part);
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
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        const auto part = parts.constFind(it.key());
        if (part != parts.constEnd() && part->listable && language < part->entries.size())
            list += part->entries.at(language);
    }
    return list;
}
