/*
 * Gives the base address of the maker's site and derives the named links from it.
 */
#include "app/start/MakerSite.h"

#include "widgets/links/NamedUrls.h"

namespace MakerSite {

QString address()
{
    QString site = qEnvironmentVariable("PAVOLINE_MAKER_SITE");
    // A variable set to nothing counts as unset.
    if (site.isEmpty())
        site = QStringLiteral("https://www.quorvel.com");
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site;
}

void fillNamedLinks(const QString &domain, const QString &language)
{
    // The domain must come without a trailing "/", as address() returns it, or the links would
    // hold a double one.
    const QString base = domain + QLatin1Char('/');
    setNamedUrl(QStringLiteral("corporate_site"), base);
    // For "fr" the faq page ends in "tmsrl_12.html"; for "de", as for "en", in "tmsrl_12_en.html".
    const QString suffix = language == QLatin1String("fr") ? QStringLiteral(".html")
                                                           : QStringLiteral("_en.html");
    setNamedUrl(QStringLiteral("faq"), base + QStringLiteral("tmsrl_12") + suffix);
    setNamedUrl(QStringLiteral("terme_of_use"), base + QStringLiteral("tmsrl_11") + suffix);
    setNamedUrl(QStringLiteral("how_referencing"), base + QStringLiteral("tmsrl_16") + suffix);
    setNamedUrl(QStringLiteral("version_changes"), base + QStringLiteral("tmsrl_27") + suffix);
    setNamedUrl(QStringLiteral("version_changes_update"),
                base + QStringLiteral("resources/tamsorel3-changes") + suffix);
    setNamedUrl(QStringLiteral("download_page"), base + QStringLiteral("tmsrl_1") + suffix);
    // Reads back the entry set just above, so it must stay after it.
    setNamedUrl(QStringLiteral("download_url"), namedUrl(QStringLiteral("download_page")));
}

} // namespace MakerSite
