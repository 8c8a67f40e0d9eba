#pragma once

#include "model/sitedata/SiteDataFile.h"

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
    QMap<QString, QStringList> m_words;
    bool m_searchEngine = false;
};
