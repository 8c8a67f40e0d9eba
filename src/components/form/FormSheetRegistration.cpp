// The form's sheets join the inspector's registry when the library loads, as
// the form's data classes join the class registry.

#include "components/form/InspectorForm_but_design.h"
#include "components/form/InspectorForm_general.h"
#include "components/form/InspectorForm_text_design.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"

namespace {

const bool formSheetsRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorForm_general>();
    WysiwygInspectorSheetFactory::registerSheet<InspectorForm_text_design>();
    WysiwygInspectorSheetFactory::registerSheet<InspectorForm_but_design>();
    return true;
}();

} // namespace
