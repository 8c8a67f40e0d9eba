// The texts a model site was made with, kept by digest in the file
// "model_texts.txt" of the model's folder, which a site made from the model
// copies with the rest. A newcomer who replaces the model's words in one
// language easily leaves them in the others, and publishes them: comparing
// each text with the model's tells which languages of a component, a page's
// titles or the site's title still hold the model's words while another
// language holds the user's own. The build log and the language bar say so.
#pragma once

#include <QByteArray>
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

private:
    // Of the entry's stored form without its language code: the model's
    // English copied into German is still the model's.
    static QByteArray digestOf(const XmlMapping &entry);

    QSet<QByteArray> m_digests;
};
