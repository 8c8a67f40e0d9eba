/*
 * Settles which language a visitor text is wanted in, then leaves the lookup to
 * translateForLanguage.
 */
#include "wysiwyg/module/NewItemTexts.h"

#include "core/locale/Translators.h"
#include "model/site/OpenSite.h"

namespace NewItemTexts {

QString text(const char *source, const QString &code, const OpenSite *site)
{
    QString language = code;
    // A code given by the caller wins over the site's.
    if (language.isEmpty() && site)
        language = site->messageLanguage();
    return translateForLanguage("WebCommonMessages", source, language);
}

} // namespace NewItemTexts
