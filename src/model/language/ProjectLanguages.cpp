/*
 * Keeps an ordered list of language codes whose first entry is the main language while the
 * multilingual flag is on.
 */
#include "model/language/ProjectLanguages.h"

QString ProjectLanguages::mainLanguage() const
{
    if (!m_multilanguage || m_languages.isEmpty())
        return QString();
    return m_languages.at(0);
}

void ProjectLanguages::map(XmlMappingContext &ctx)
{
    mapBool(ctx, QStringLiteral("support_multilanguage"), m_multilanguage);
    mapObject(ctx, QStringLiteral("languages"), m_languages);
    // An empty code read in first place would otherwise stand as the main language.
    if (ctx.isReading())
        m_languages.records.removeAll(QString());
}

void ProjectLanguages::setLanguages(const QStringList &codes)
{
    m_languages.clear();
    for (const QString &code : codes) {
        if (!code.isEmpty() && !m_languages.records.contains(code))
            m_languages.append(code);
    }
}
