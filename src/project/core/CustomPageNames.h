#pragma once

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

// The custom names that the pages of a site may give their generated files.
// A page's custom name becomes a file name, a part of URLs and a text in the
// site's scripts, and it comes from a page file: it is used only when its
// base (the text before its first ".") is one plain name by the page
// dialog's rule, and no other page's file has that name; otherwise the page
// keeps its own file name. Names are compared without case, since sites are
// also published to file systems that ignore it.
//
// On a site of several languages a page publishes one file per language,
// its base followed by "_" and the language's suffix ("news_fr"): every one
// of those names counts, so that "news" and "news_fr" cannot both be used.
class CustomPageNames
{
public:
    // The page dialog's rule: one or more ASCII letters, digits, "-" and "_".
    static bool isValidName(const QString &base);
    // The part of a custom name that the file name is made of.
    static QString baseOf(const QString &customName);

    // The suffixes of the languages whose files carry one (every language
    // but the first of a multilingual site); set before pages are added.
    void setLanguageSuffixes(const QStringList &suffixes) { m_suffixes = suffixes; }
    QStringList languageSuffixes() const { return m_suffixes; }
    // Every file name base a page of this base publishes, case-folded.
    static QStringList fileBases(const QString &base, const QStringList &suffixes);
    // Whether two pages of these bases would publish one file name.
    static bool basesCollide(const QString &a, const QString &b, const QStringList &suffixes);

    // Pages are added in id order: of two pages that give the same custom
    // name, the first keeps it. prefixedBase: the page's own file name base.
    void addPage(const QString &id, const QString &prefixedBase, const QString &customName);

    // The base the page may use for its custom name, or empty (warned once)
    // when it may not use it.
    QString usableBase(const QString &id, const QString &customName) const;

private:
    QStringList m_suffixes;
    QHash<QString, QString> m_claims;      // folded custom base -> first page
    QHash<QString, QString> m_ownBases;    // folded own file name base -> page
    // Shared by the copies that threads hold, so that a refused name is
    // warned of once; guarded, since any of them may warn.
    struct Warned {
        QMutex lock;
        QSet<QString> names;
    };
    std::shared_ptr<Warned> m_warned = std::make_shared<Warned>();
};
