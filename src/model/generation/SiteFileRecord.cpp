#include "model/generation/SiteFileRecord.h"

void SearchIndexRecord::add(const SearchIndexPart &part)
{
    if (!part.postings.isEmpty() || !part.infos.isEmpty())
        digest.clear();
    for (const SearchIndexPosting &posting : part.postings) {
        index[posting.key][posting.pageKey] = posting.count;
        lines.remove(posting.key);
    }
    for (auto it = part.infos.cbegin(); it != part.infos.cend(); ++it)
        infos.insert(it.key(), it.value());
}

void SearchIndexRecord::remove(const SearchIndexPart &part)
{
    if (!part.postings.isEmpty() || !part.infos.isEmpty())
        digest.clear();
    for (const SearchIndexPosting &posting : part.postings) {
        lines.remove(posting.key);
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
        lines.remove(posting.key);
        digest.clear();
    }
    // What the page no longer names.
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        digest.clear();
        lines.remove(it.key().first);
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
