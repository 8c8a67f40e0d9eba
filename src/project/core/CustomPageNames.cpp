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
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
                             || u == '-' || u == '_';
        if (!allowed)
            return false;
    }
    return true;
}

QString CustomPageNames::baseOf(const QString &customName)
{
    return customName.section(QLatin1Char('.'), 0, 0);
}

void CustomPageNames::addPage(const QString &id, const QString &prefixedBase, const QString &customName)
{
    m_ownBases.insert(folded(prefixedBase), id);
    const QString base = baseOf(customName);
    if (!customName.isEmpty() && isValidName(base) && !m_claims.contains(folded(base)))
        m_claims.insert(folded(base), id);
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
        const QString key = folded(base);
        const QString own = m_ownBases.value(key);
        const QString claim = m_claims.value(key, id);
        if (key == homeBase || (!own.isEmpty() && own != id) || claim != id)
            refusal = QStringLiteral("is the name of another page's file");
    }
    if (refusal.isEmpty())
        return base;
    const QString warning = id + QLatin1Char('\n') + customName;
    if (!m_warned.contains(warning)) {
        m_warned.insert(warning);
        qWarning().noquote() << "custom name" << customName << "of page" << id << refusal
                             << "- the page keeps its own file name";
    }
    return QString();
}
