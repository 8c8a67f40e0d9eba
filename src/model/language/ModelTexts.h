// The texts a model site was made with, kept by digest in the file
// "model_texts.txt" of the model's folder, which a site made from the model
// copies with the rest. A newcomer who replaces the model's words in one
// language easily leaves them in the others, and publishes them: comparing
// each text with the model's tells which languages of a component, a page's
// titles or the site's title still hold the model's words while another
// language holds the user's own. The build log and the language bar say so.
//
// Texts are compared one by one (a product's title, a menu label), not only
// as whole entries: a shop of the model whose products the user changed in
// one language, one of them removed, keeps the model's words of the others
// in the other languages, though no entry is the model's as a whole.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class LanguageDependantDataList;
class WysiwygComponentData;
class XmlMapping;

class ModelTexts
{
public:
    static QString fileName() { return QStringLiteral("model_texts.txt"); }

    // The file of the site folder; an absent or unreadable one gives none
    // (a site not made from a model).
    static ModelTexts read(const QString &siteFolder);
    // One digest a line, written whole or not at all.
    bool write(const QString &siteFolder) const;

    // Adds every language entry of the component, of a page's or the site's
    // texts, as the model holds them.
    void addComponent(const WysiwygComponentData &component);
    void addTexts(const LanguageDependantDataList &texts);
    bool isEmpty() const { return m_digests.isEmpty(); }

    // The languages in which the component (or the page's or site's texts)
    // still holds the model's words while another of its languages holds
    // words of the user's own.
    QStringList leftInModel(const WysiwygComponentData &component) const;
    QStringList leftInModel(const LanguageDependantDataList &texts) const;

    // A text of the model left in a language: the language, and the text
    // as the visitor reads it (markup left out).
    struct Left
    {
        QString language;
        QString text;
        bool operator==(const Left &other) const = default;
    };
    // Each text of the model that an entry holds at a place (a product's
    // title, a label) where another language's entry holds a text of the
    // user's own.
    QList<Left> textsLeft(const WysiwygComponentData &component) const;
    QList<Left> textsLeft(const LanguageDependantDataList &texts) const;

private:
    // The texts of an entry's stored form, each under its place in it.
    static QHash<QString, QString> textsOf(const XmlMapping &entry);
    static QByteArray textDigest(const QString &text);
    void addEntry(const XmlMapping &entry);

    // Of the entry's stored form without its language code: the model's
    // English copied into German is still the model's.
    static QByteArray digestOf(const XmlMapping &entry);

    QSet<QByteArray> m_digests;
};
