#include "model/component/TmsrlLanguageDataGeneric.h"

// The generic entry holds no reference of its own; the kinds' entries pass
// their links, images and texts.
void TmsrlLanguageDataGeneric::visit(ProjectVisitor *)
{
}
