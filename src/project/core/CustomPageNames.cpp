/*
 * Decides whether a page's custom name can serve as its file name. addPage records the file names
 * each page owns and claims the custom ones still free; usableBase then checks a name against both
 * records and the home page's names. The suffixes and pages must therefore all be in before
 * usableBase is asked, or a clash goes unseen.
 */
#include "project/core/CustomPageNames.h"

#include <QDebug>

namespace {

QString folded(const QString &base)
{
    return base.toCaseFolded();
}

// The home page's file in the site's first language.
const QString homeBase = QStringLiteral("index");

} // namespace

bool CustomPageNames::isValidName(const QString &base)
{
    if (base.isEmpty())
        return false;
    for (const QChar c : base) {
        const char16_t u = c.unicode();
        // Explicit ranges, as QChar's isLetter would also let accented letters through.
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
                             || u == '-' || u == '_';
        if (!allowed)
            return false;
    }
    return true;
}

QString CustomPageNames::baseOf(const QString &customName)
{
    // "news.fr.html" gives "news"; ".html" gives an empty base, which isValidName refuses.
    return customName.section(QLatin1Char('.'), 0, 0);
}

QStringList CustomPageNames::fileBases(const QString &base, const QStringList &suffixes)
{
    // With the suffix "fr", "News" gives "news" and "news_fr".
    QStringList bases{folded(base)};
    for (const QString &suffix : suffixes)
        bases.append(folded(base + QLatin1Char('_') + suffix));
    return bases;
}

bool CustomPageNames::basesCollide(const QString &a, const QString &b, const QStringList &suffixes)
{
    const QStringList mine = fileBases(a, suffixes);
    const QStringList theirs = fileBases(b, suffixes);
    for (const QString &name : mine) {
        if (theirs.contains(name))
            return true;
    }
    return false;
}

void CustomPageNames::addPage(const QString &id, const QString &prefixedBase, const QString &customName)
{
    // Recorded before the custom name is looked at, since even a page without one occupies its own
    // file names.
    for (const QString &name : fileBases(prefixedBase, m_suffixes))
        m_ownBases.insert(name, id);
    const QString base = baseOf(customName);
    if (customName.isEmpty() || !isValidName(base))
        return;
    // All the page's names or none: a page whose names meet a claimed one
    // keeps its own file name.
    const QStringList names = fileBases(base, m_suffixes);
    for (const QString &name : names) {
        if (m_claims.contains(name))
            return;
    }
    for (const QString &name : names)
        m_claims.insert(name, id);
}

QString CustomPageNames::usableBase(const QString &id, const QString &customName) const
{
    if (customName.isEmpty())
        return QString();
    const QString base = baseOf(customName);
    QString refusal;
    if (!isValidName(base)) {
        refusal = QStringLiteral("is not one plain file name");
    } else {
        // "index_fr" is refused too when "fr" is a suffix.
        const QStringList homeNames = fileBases(homeBase, m_suffixes);
        for (const QString &key : fileBases(base, m_suffixes)) {
            const QString own = m_ownBases.value(key);
            // An unclaimed name defaults to id, so it passes the test below like one the page
            // claimed itself.
            const QString claim = m_claims.value(key, id);
            if (homeNames.contains(key) || (!own.isEmpty() && own != id) || claim != id) {
                refusal = QStringLiteral("is the name of another page's file");
                break;
            }
        }
    }
    if (refusal.isEmpty())
        return base;
    // Keyed by page and name, so a page given another unusable name is warned of again.
    const QString warning = id + QLatin1Char('\n') + customName;
    QMutexLocker locker(&m_warned->lock);
    if (!m_warned->names.contains(warning)) {
        m_warned->names.insert(warning);
        qWarning().noquote() << "custom name" << customName << "of page" << id << refusal
                             << "- the page keeps its own file name";
    }
    return QString();
}
