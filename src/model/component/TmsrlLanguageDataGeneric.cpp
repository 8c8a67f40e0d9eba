#include "model/component/TmsrlLanguageDataGeneric.h"

#include "model/site/OpenSite.h"

// The generic entry holds no reference of its own; the kinds' entries pass
// their links, images and texts.
void TmsrlLanguageDataGeneric::visit(ProjectVisitor *)
{
}

QString TmsrlLanguageDataGeneric::effectiveLangCode() const
{
    if (!lang().isEmpty())
        return lang();
    if (OpenSite *site = OpenSite::current())
        return site->messageLanguage();
    return QString();
}
