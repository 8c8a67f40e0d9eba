// The Flash movie's sheets join the inspector's registry when the library
// loads, as its data class joins the class registry.

#include "components/flash/InspectorFlash_general.h"
#include "components/flash/InspectorFlash_variables.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"

namespace {

const bool flashSheetsRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorFlash_general>();
    WysiwygInspectorSheetFactory::registerSheet<InspectorFlash_variables>();
    return true;
}();

} // namespace
