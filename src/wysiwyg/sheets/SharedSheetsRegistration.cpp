// The geometry, background and hyperlink tabs are shared by the component
// kinds, which name them among their sheets; they are registered when the
// library loads, like the kinds themselves.
#include "wysiwyg/sheets/InspectorBackground.h"
#include "wysiwyg/sheets/InspectorGeometry.h"
#include "wysiwyg/sheets/InspectorHyperlink.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"

namespace {

const bool sharedInspectorSheetsRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorGeometry>();
    WysiwygInspectorSheetFactory::registerSheet<InspectorBackground>();
    WysiwygInspectorSheetFactory::registerSheet<InspectorHyperlink>();
    return true;
}();

} // namespace
