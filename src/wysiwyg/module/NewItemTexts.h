#pragma once

// The texts a new component starts with (a form's labels, a button's caption,
// a search button's word...) are read by the site's visitors, not by the
// user: each language of the page gets its own, from the site's catalogue of
// visitor messages in that language, whatever language the editor speaks. A
// text the catalogue lacks comes in English. A language left without texts
// would be published with empty labels.

#include <QString>

class OpenSite;

// Each kind fills every code of TmsrlModuleGeneric::languageCodes.
namespace NewItemTexts {

// source in the language of code, from the site's visitor catalogue (the
// context "WebCommonMessages", whose English is in the visitor catalogue,
// not the interface's); the empty code stands for the message language of
// site (English without one).
QString text(const char *source, const QString &code, const OpenSite *site);

} // namespace NewItemTexts
