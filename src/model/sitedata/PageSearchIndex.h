#pragma once

#include "model/sitedata/SiteDataFile.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

class SearchWords;

// The search words of one page: per language code, "word:count" texts in
// ascending word order. The empty code is kept under "#". Stored in the page
// file; the site's search index is made from it.
class PageSearchIndex : public SiteDataFile
{
public:
    PageSearchIndex();
    PageSearchIndex(const PageSearchIndex &other);
    PageSearchIndex &operator=(const PageSearchIndex &other);
    ~PageSearchIndex() override;

    // The words of a language (empty code and "#" are the same); empty when none.
    QStringList words(const QString &language) const;
    void setWords(const QString &language, const QStringList &words);

    static PageSearchIndex fromWords(const SearchWords &words);

    bool build(const PublicationRequest &request, const QString &path) override;
    void map(XmlMappingContext &ctx) override;

private:
    // Per language, the texts as the page file stores them: joined by ";",
    // without empty texts, in UTF-8. Every page of the site stays read with
    // its words, which a build alone reads: one buffer per language costs a
    // fraction of a list of strings (a string's header and allocation
    // outweigh a word of a few letters).
    QMap<QString, QByteArray> m_words;
    bool m_searchEngine = false;
};
