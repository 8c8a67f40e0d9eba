// The sound's sheets join the inspector's registry when the library loads,
// as its data class joins the class registry.

#include "components/sound/InspectorSound_design.h"
#include "components/sound/InspectorSound_general.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"

namespace {

const bool soundSheetsRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorSound_general>();
    WysiwygInspectorSheetFactory::registerSheet<InspectorSound_design>();
    return true;
}();

} // namespace
