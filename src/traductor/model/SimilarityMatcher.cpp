/*
 * Scores how alike two source texts are and uses the score to gather translation guesses from a
 * model. The searched text is turned into its bit matrix once, in the constructor; score() then
 * builds one matrix per candidate and compares the two word by word. findTranslationGuesses() runs
 * this over the messages and keeps a short list sorted by score.
 */
#include "traductor/model/SimilarityMatcher.h"

#include "traductor/model/MessageModel.h"

#include <bit>

namespace {

const quint8 similarityBuckets[128] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 2, 6, 7, 10, 12, 15, 19, 2, 6, 7, 10, 12, 15, 19, 0,
    1, 3, 4, 5, 8, 9, 11, 13, 14, 16, 2, 6, 7, 10, 12, 15,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 6, 10, 11, 12, 13, 14,
    15, 12, 16, 17, 18, 19, 2, 10, 15, 7, 19, 2, 6, 7, 10, 0,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 6, 10, 11, 12, 13, 14,
    15, 12, 16, 17, 18, 19, 2, 10, 15, 7, 19, 2, 6, 7, 10, 0};

int similarityBucket(quint8 byte)
{
    // The mask keeps the index within the 128 entries; byte 0xE9 shares the entry of 0x69.
    return similarityBuckets[byte & 0x7F];
}

} // namespace

SimilarityMatcher::Matrix SimilarityMatcher::matrixOf(const QString &text)
{
    Matrix matrix{};
    const QByteArray bytes = text.toLatin1();
    quint8 previous = 0;
    for (const char ch : bytes) {
        const quint8 c = quint8(ch);
        // The pair of buckets gives one bit from 0 to 399, which fits the 416 bits of 13 words.
        // Bucket 3 followed by bucket 5 gives 3 + 100 = 103, that is bit 7 of word 3.
        const int bit = similarityBucket(previous) + 20 * similarityBucket(c);
        matrix[size_t(bit / 32)] |= 1u << (bit % 32);
        previous = c;
    }
    return matrix;
}

SimilarityMatcher::SimilarityMatcher(const QString &text)
    : m_matrix(matrixOf(text)), m_length(text.size())
{
}

int SimilarityMatcher::score(const QString &candidate) const
{
    const Matrix other = matrixOf(candidate);
    const qsizetype d = qAbs(candidate.size() - m_length);
    int common = 0, all = 0;
    for (size_t i = 0; i < m_matrix.size(); ++i) {
        common += std::popcount(m_matrix[i] & other[i]);
        all += std::popcount(m_matrix[i] | other[i]);
    }
    // With 5 shared pairs out of 9 and lengths 2 apart: 6 * 1024 / (9 + 4 + 1) = 438. The added
    // ones keep the divisor above zero for empty texts.
    return int(((qint64(common) + 1) * 1024) / (qint64(all) + 2 * d + 1));
}

QList<TranslationGuess> findTranslationGuesses(const MessageModel &model, const QString &text)
{
    QList<TranslationGuess> list;
    if (text.isEmpty())
        return list;
    const SimilarityMatcher matcher(text);
    for (MessageIterator it(&model); it.current(); it.next()) {
        const MessageNode *m = it.current();
        if (m->entry().type() == CatalogEntry::Unfinished || m->translation().isEmpty())
            continue;
        const int s = matcher.score(m->sourceText());
        if (list.size() == 5 && s > list.at(4).score)
            list.removeLast();
        if (list.size() >= 5 || s <= 189)
            continue;
        qsizetype at = 0;
        bool duplicate = false;
        for (; at < list.size(); ++at) {
            const TranslationGuess &g = list.at(at);
            if (g.score > s)
                continue;
            if (g.score < s)
                break;
            // Equal sources have equal scores, so a repeated pair can only be found among the
            // ties.
            if (g.source == m->sourceText() && g.translation == m->translation()) {
                duplicate = true;
                break;
            }
        }
        if (!duplicate)
            list.insert(at, TranslationGuess{m->sourceText(), m->translation(), s});
    }
    return list;
}
