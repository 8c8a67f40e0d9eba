#pragma once

#include <QList>
#include <QString>

#include <array>

class MessageModel;

// Fast fuzzy resemblance of two texts: each text becomes the set of pairs of
// adjacent characters it holds, characters folded into 20 buckets (a 20 x 20
// bit matrix); the score is the shared pairs over all pairs, with a penalty
// for a difference in length. 1024 for equal texts.
class SimilarityMatcher
{
public:
    explicit SimilarityMatcher(const QString &text);
    int score(const QString &candidate) const;

    using Matrix = std::array<quint32, 13>;
    static Matrix matrixOf(const QString &text);

private:
    Matrix m_matrix;
    qsizetype m_length;
};

struct TranslationGuess
{
    QString source;
    QString translation;
    int score = 0;
};

// At most five translations of the model's messages (finished or obsolete,
// translated) whose source texts resemble the text, best first; a score of
// 190 at least; the first scanned wins a tie; a repeated pair is listed once.
QList<TranslationGuess> findTranslationGuesses(const MessageModel &model, const QString &text);
