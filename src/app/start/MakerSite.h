#pragma once

#include <QString>

// The maker's web site: the organisation domain of the program, the base of
// every named link and the server of the version file. It is one
// configuration value; the environment variable PAVOLINE_MAKER_SITE replaces
// it (tests point it at a server of their own).
namespace MakerSite {

// The address with its scheme, without a trailing "/".
QString address();

// Fills the process-wide named-link table for the interface language
// ("corporate_site", "faq", … "download_url"). Pages are in French for "fr",
// in English for every other language.
void fillNamedLinks(const QString &base, const QString &language);

} // namespace MakerSite
