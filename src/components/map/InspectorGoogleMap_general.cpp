/*
 * Registers the map's empty sheet with the sheet factory while the program's static objects are
 * initialised, and gives the sheet an object name that also serves as translation context and
 * untranslated title.
 */
#include "components/map/InspectorGoogleMap_general.h"

#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"

#include <QCoreApplication>

namespace {

const bool mapSheetRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorGoogleMap_general>();
    return true;
}();

} // namespace

InspectorGoogleMap_general::InspectorGoogleMap_general(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QStringLiteral("inspect_googlemap_generalClass"));
    setWindowTitle(QCoreApplication::translate("inspect_googlemap_generalClass", "inspect_googlemap_generalClass"));
}

#include "moc_InspectorGoogleMap_general.cpp"
