#include "model/generation/SiteFileRecord.h"

void SearchIndexRecord::add(const SearchIndexPart &part)
{
    for (const SearchIndexPosting &posting : part.postings) {
        index[posting.key][posting.pageKey] = posting.count;
        lines.remove(posting.key);
    }
    for (auto it = part.infos.cbegin(); it != part.infos.cend(); ++it)
        infos.insert(it.key(), it.value());
}

void SearchIndexRecord::remove(const SearchIndexPart &part)
{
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
