#pragma once

// Words that must not reach the user in the English interface: misspellings
// and French words met in the program's texts, and the name of the product
// the program once was. Each is matched as a whole word, letter case ignored.
// Kept by hand: a word found on screen is added here with its correction.

#include <QRegularExpression>
#include <QStringList>

namespace ProofreadWords {

inline const QStringList &wrongWords()
{
    static const QStringList words{
        "neccessar\\w*", "informations", "multilangage", "referencement", "succesfully", "sucessfully",
        "succesful", "compresssion", "tickness", "severals", "acces", "prodiver", "adress", "personnal",
        "personnalized", "personnaized", "texte", "transfert", "taxe", "localizate", "apparence", "automaticaly",
        "cliking", "occure", "datas", "rediged", "connexion", "traduction", "traductor", "optionnal",
        "pictogramm", "diaporama", "couleur", "langue", "uptodate", "doesnt", "sended",
        "retreiving", "creditcard", "my card", "to card", "in card", "card item", "shopping card", "terms of sell",
        "tamsorel"};
    return words;
}

// The wrong words a text holds, as they are written in it. A word that is
// part of a file or folder name ("datas/languages", "tamsorel_files") is a
// name, not English, and stays.
inline QStringList wrongWordsIn(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("\\b(") + wrongWords().join(QLatin1Char('|')) + QStringLiteral(")\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QString nameCharacters = QStringLiteral("/\\_");
    QStringList found;
    for (const QRegularExpressionMatch &m : pattern.globalMatch(text)) {
        const qsizetype before = m.capturedStart(1) - 1;
        const qsizetype after = m.capturedEnd(1);
        const bool inName = (before >= 0 && nameCharacters.contains(text.at(before)))
                            || (after < text.size() && nameCharacters.contains(text.at(after)));
        if (!inName)
            found << m.captured(1);
    }
    return found;
}

} // namespace ProofreadWords
