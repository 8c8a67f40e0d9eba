#pragma once

#include "core/xml/XmlMapping.h"

#include <QStringList>

// One language's words of a page in the page file: "word:count" texts.
class SearchWordList : public XmlMapping
{
public:
    SearchWordList() = default;
    SearchWordList(const QString &language, const QStringList &words);
    SearchWordList(const SearchWordList &) = default;
    SearchWordList &operator=(const SearchWordList &) = default;

    QString language() const { return m_language; }
    QStringList words() const { return m_words; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    QStringList m_words;
    QString m_language;
};
