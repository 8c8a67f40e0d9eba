#include "model/component/TmsrlLanguageDataGeneric.h"

#include "model/site/OpenSite.h"

// The generic entry holds no reference of its own; the kinds' entries pass
// their links, images and texts.
void TmsrlLanguageDataGeneric::visit(ProjectVisitor *)
{
}

QString TmsrlLanguageDataGeneric::effectiveLangCode(const OpenSite *site) const
{
    if (!lang().isEmpty())
        return lang();
    return site ? site->messageLanguage() : QString();
}
