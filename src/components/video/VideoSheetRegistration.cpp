// The video's sheets join the inspector's registry when the library loads,
// as its data class joins the class registry.

#include "components/video/InspectorVideo_design.h"
#include "components/video/InspectorVideo_general.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"

namespace {

const bool videoSheetsRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorVideo_general>();
    WysiwygInspectorSheetFactory::registerSheet<InspectorVideo_design>();
    return true;
}();

} // namespace
