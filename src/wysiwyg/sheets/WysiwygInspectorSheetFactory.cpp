/*
 * Keeps one program-wide list of sheet class names with the functions that make them, and turns it
 * into the ordered list an inspector works from. Registering fills the list; createSheets() then
 * sorts a copy of it by a table of names and passes it on without making a sheet itself. Kinds
 * therefore have to register before createSheets() runs for an inspector, as later changes don't
 * reach the list already given.
 */
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"

#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <QList>

#include <utility>

namespace {

struct Entry
{
    QString className;
    WysiwygInspectorSheetFactory::Creator creator;
};

// The list is created at the first call, so code that registers during static initialisation finds
// it ready, whatever order the source files are initialised in.
QList<Entry> &registry()
{
    static QList<Entry> entries;
    return entries;
}

} // namespace

namespace WysiwygInspectorSheetFactory {

const QStringList &sheetOrder()
{
    // Position in this table is all that counts. A name with no registered sheet is simply passed
    // over, and a registered sheet missing here goes after those listed.
    static const QStringList order = {
        QStringLiteral("InspectorSearchEngine_general"),
        QStringLiteral("InspectorPhotoAlbum_general"),
        QStringLiteral("InspectorPhotoAlbum_settings1"),
        QStringLiteral("InspectorVideo_general"),
        QStringLiteral("InspectorVideo_design"),
        QStringLiteral("InspectorSound_general"),
        QStringLiteral("InspectorSound_design"),
        QStringLiteral("InspectorFlash_general"),
        QStringLiteral("InspectorFlash_variables"),
        QStringLiteral("InspectorCounter_general"),
        QStringLiteral("InspectorHtml_general"),
        QStringLiteral("InspectorAnchor_general"),
        QStringLiteral("InspectorFrame_general"),
        QStringLiteral("InspectorForm_general"),
        QStringLiteral("InspectorForm_text_design"),
        QStringLiteral("InspectorForm_but_design"),
        QStringLiteral("InspectorDynMenu_general"),
        QStringLiteral("InspectorDynMenu_design"),
        QStringLiteral("InspectorImage_general"),
        QStringLiteral("InspectorButton_general"),
        QStringLiteral("InspectorButton_text"),
        QStringLiteral("InspectorRichText"),
        QStringLiteral("InspectorText_general"),
        QStringLiteral("InspectorMarketPlace_general"),
        QStringLiteral("InspectorMarketPlace_design"),
        QStringLiteral("InspectorGoogleMap_general"),
        QStringLiteral("InspectorBackground"),
        QStringLiteral("InspectorHyperlink"),
        QStringLiteral("InspectorText_blog"),
        QStringLiteral("InspectorGeometry"),
    };
    return order;
}

void registerSheet(const QString &className, Creator creator)
{
    for (Entry &e : registry()) {
        if (e.className == className) {
            // Replaced in place, so the entry keeps its rank in registration order; unregistering
            // and registering again would move it to the end.
            e.creator = std::move(creator);
            return;
        }
    }
    registry().append({ className, std::move(creator) });
}

void unregisterSheet(const QString &className)
{
    // An unknown name removes nothing and is no error.
    registry().removeIf([&](const Entry &e) { return e.className == className; });
}

bool isRegistered(const QString &className)
{
    for (const Entry &e : std::as_const(registry())) {
        if (e.className == className)
            return true;
    }
    return false;
}

void createSheets(WysiwygInspector *inspector, const QStringList &order)
{
    if (!inspector)
        return;
    QList<std::pair<QString, WysiwygInspector::SheetMaker>> ordered;
    // The table leads and the registry is searched for each name. With an order of A, B and
    // registrations C, B, A, this loop gives A, B and the next one adds C. A name given twice in
    // the order would yield two entries.
    for (const QString &name : order) {
        for (const Entry &e : std::as_const(registry())) {
            if (e.className == name)
                ordered.append({ e.className, e.creator });
        }
    }
    // Picks up just the names the order lacks, so no sheet is added a second time.
    for (const Entry &e : std::as_const(registry())) {
        if (!order.contains(e.className))
            ordered.append({ e.className, e.creator });
    }
    // The makers were copied from the registry, so the inspector's list stays valid when an entry
    // is replaced or removed later.
    inspector->setSheetMakers(std::move(ordered));
}

} // namespace WysiwygInspectorSheetFactory
