/*
 * Gives language data a visit() that does nothing with the visitor.
 */
#include "wysiwyg/component/TmsrlLanguageDataGeneric.h"

void TmsrlLanguageDataGeneric::visit(ProjectVisitor *)
{
}
