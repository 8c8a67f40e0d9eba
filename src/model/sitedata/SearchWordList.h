#pragma once

#include "core/xml/XmlMapping.h"

#include <QString>

// One language's words of a page in the page file: "word:count" texts joined
// by ";", kept as the one text the file holds (every page of a site stays
// read, and a string for each word cost several times the words).
class SearchWordList : public XmlMapping
{
public:
    SearchWordList() = default;
    SearchWordList(const QString &language, const QString &words);
    SearchWordList(const SearchWordList &) = default;
    SearchWordList &operator=(const SearchWordList &) = default;

    QString language() const { return m_language; }
    // The texts joined by ";", as stored.
    QString words() const { return m_words; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    QString m_words;
    QString m_language;
};
