/*
 * Copies, pastes and duplicates components. A copy clones the items' data into a record that stays
 * on the clipboard inside a mime object. A paste clones that record again when the clipboard still
 * holds the object made here, and otherwise parses and filters the XML; both ways end in
 * adaptedComponents(), which checks, adapts and shifts the components. Duplicating runs the same
 * checks on one item without the clipboard. The file-wide paste offset is shared by pasting and
 * duplicating, and is set back by a copy and by a paste from another site.
 */
#include "wysiwyg/clipboard/WysiwygClipboard.h"

#include "core/xml/XmlDocumentReading.h"
#include "model/component/ComponentsMimeType.h"
#include "model/component/TmsrlDataGeneric.h"
#include "model/component/WysiwygComponentData.h"
#include "model/paths/ProjectRelativePath.h"
#include "model/visitor/ProjectVisitor.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/clipboard/WysiwygClipboardRecord.h"

#include <QClipboard>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

// Grows by (10, 10) with each paste into the page copied from and each nextDuplicateOffset(), so
// that repeated copies form a staircase: the third paste lands 30 pixels right and down.
QPoint currentPasteOffset;
// What the last copy put on the clipboard, while the clipboard holds it.
QPointer<QMimeData> ownData;

// What a copy made here puts on the clipboard: copies of the components as
// they were when copied, which a paste in this program copies again without
// reading any text, and their stored form for other programs, written the
// first time it is asked for.
class CopiedComponents : public QMimeData
{
public:
    explicit CopiedComponents(std::unique_ptr<WysiwygClipboardRecord> record)
        : m_record(std::move(record))
    {
    }

    // Read access only: the record must stay as it was at the copy, since later pastes and the
    // stored text are both made from it.
    const WysiwygClipboardRecord &record() const { return *m_record; }

    QStringList formats() const override { return {componentsMimeType()}; }
    bool hasFormat(const QString &mimeType) const override { return mimeType == componentsMimeType(); }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType) const override
    {
        if (mimeType != componentsMimeType())
            return QVariant();
        // Caching is sound because the record does not change after construction; the member is
        // mutable as this method is const.
        if (m_payload.isEmpty())
            m_payload = m_record->toXml(QStringLiteral("dump"), true).toUtf8();
        return m_payload;
    }

private:
    std::unique_ptr<WysiwygClipboardRecord> m_record;
    mutable QByteArray m_payload;
};

// The record's components with a copy of the items' data each.
void fillRecord(WysiwygClipboardRecord &record, const QList<WysiwygComponent *> &items, const QString &key,
                const QString &pathResources, const QString &keyPage)
{
    record.context().key = key;
    record.context().pathResources = pathResources;
    record.context().keyPage = keyPage;
    for (const WysiwygComponent *item : items) {
        if (const WysiwygComponentData *data = item->componentData()) {
            // An item without data, or whose data yields no clone, is left out silently. release()
            // hands the clone over to the record.
            if (std::unique_ptr<WysiwygComponentData> copy = data->cloneAs<WysiwygComponentData>())
                record.components().append(copy.release());
        }
    }
}

// Leaves in the payload only entries of component data classes, so that
// reading creates no object of another registered class.
void keepOnlyComponentEntries(QDomDocument &document)
{
    QDomElement list = document.documentElement().firstChildElement(QStringLiteral("list_components"));
    // Collected first and removed afterwards: a removed node has no next sibling, so removing
    // inside the walk would end it early.
    QList<QDomElement> refused;
    for (QDomElement child = list.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString type = child.attribute(QStringLiteral("type"));
        if (child.tagName() != QLatin1String("OBJECT") || !type.startsWith(QLatin1String("TmsrlData")))
            refused.append(child);
    }
    for (QDomElement &child : refused) {
        qWarning("Clipboard: an entry of class \"%s\" is not a component; left out",
                 qPrintable(child.attribute(QStringLiteral("type"))));
        list.removeChild(child).clear();
    }
}

// Lets a visitor gather the component's images and refuses the whole component at the first
// reference that fails. Data that cannot be visited has no references to test and passes.
bool hasOnlySafeImageReferences(WysiwygComponentData *data)
{
    auto *visitable = dynamic_cast<ProjectVisitable *>(data);
    if (!visitable)
        return true;
    ProjectVisitor collect(ProjectVisitor::CollectImages);
    visitable->visit(&collect);
    for (const ImageReference &image : collect.images()) {
        const QString ref = image.ref();
        // The colon test also turns away references with a drive or a scheme, such as
        // "C:/pic.png".
        if (!ProjectRelativePath::isSafe(ref) || ref.contains(QLatin1Char(':'))) {
            qWarning("Clipboard: a component refers to the image \"%s\"; left out", qPrintable(ref));
            return false;
        }
    }
    return true;
}


// The record's components adapted to the place given, back to front; the
// record lets go of them.
std::vector<std::unique_ptr<WysiwygComponentData>>
adaptedComponents(WysiwygClipboardRecord &record, const QString &key, const QString &pathResources,
                  const QString &keyPage, OpenSite *site)
{
    std::vector<std::unique_ptr<WysiwygComponentData>> result;
    const WysiwygClipboardContext source = record.context();
    WysiwygClipboardContext target;
    target.key = key;
    target.pathResources = pathResources;
    target.keyPage = keyPage;
    const bool otherSite = source.key != key;
    // Tested before anything is changed, so a refused paste leaves the paste offset as it was.
    if (otherSite && !WysiwygClipboard::isSiteResourcesFolder(source.pathResources)) {
        qWarning("Clipboard: components from another site without its resources folder; nothing pasted");
        return result;
    }
    // On another page of the same site the components keep their copied positions, and the offset
    // does not advance.
    const bool samePlace = !otherSite && source.keyPage == keyPage;
    if (otherSite)
        WysiwygClipboard::resetPasteOffset();

    QList<WysiwygComponentData *> &components = record.components();
    // Back to front by z, so the result can be added in stacking order; the stable sort keeps
    // components of equal z in the order they had.
    std::stable_sort(components.begin(), components.end(),
                     [](const WysiwygComponentData *a, const WysiwygComponentData *b) {
                         return a->geometry().z < b->geometry().z;
                     });
    // Advanced once per paste and not per component, so a group is shifted as a whole and keeps
    // its arrangement.
    if (samePlace)
        currentPasteOffset += QPoint(10, 10);
    for (WysiwygComponentData *&component : components) {
        // The record's own object is the copy: it is taken from the record.
        std::unique_ptr<WysiwygComponentData> copy(std::exchange(component, nullptr));
        if (!copy)
            continue;
        if (const QString unusable = copy->unusableReason(); !unusable.isEmpty()) {
            qWarning().noquote() << "Clipboard: a component of class" << copy->className()
                                 << "cannot be used:" << unusable << "- left out";
            continue;
        }
        if (!hasOnlySafeImageReferences(copy.get()))
            continue;
        // Adapting comes before the shift, and onPasted() runs last, when the component has its
        // final context and position.
        copy->adaptToContext(source, target, site);
        if (samePlace)
            copy->geometry().pos += currentPasteOffset;
        copy->onPasted();
        result.push_back(std::move(copy));
    }
    components.clear();
    return result;
}

} // namespace

namespace WysiwygClipboard {

QPoint pasteOffset()
{
    return currentPasteOffset;
}

void resetPasteOffset()
{
    currentPasteOffset = QPoint(0, 0);
}

// True for a real folder named "resources" whose parent holds web_project.xml:
// "/sites/a/resources" passes when "/sites/a/web_project.xml" is a file. A link in place of the
// folder is refused.
bool isSiteResourcesFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo folder(path);
    if (!folder.isDir() || folder.isSymLink())
        return false;
    // The canonical path resolves ".." and links higher up, so the name and the parent tested are
    // the real ones.
    const QDir resources(folder.canonicalFilePath());
    if (resources.dirName() != QLatin1String("resources"))
        return false;
    QDir site = resources;
    return site.cdUp() && QFileInfo(site.filePath(QStringLiteral("web_project.xml"))).isFile();
}

QByteArray payload(const QList<WysiwygComponent *> &items, const QString &key,
                   const QString &pathResources, const QString &keyPage)
{
    // The items' own data is written: the record borrows it for the writing
    // (a copy of each would be read back from its text for nothing).
    WysiwygClipboardRecord record;
    record.context().key = key;
    record.context().pathResources = pathResources;
    record.context().keyPage = keyPage;
    for (const WysiwygComponent *item : items) {
        if (WysiwygComponentData *data = item->componentData())
            record.components().append(data);
    }
    const QByteArray written = record.toXml(QStringLiteral("dump"), true).toUtf8();
    // The data still belongs to the items, so the list is emptied before the record goes out of
    // scope.
    record.components().clear();
    return written;
}

bool copyComponentsToClipboard(const QList<WysiwygComponent *> &items, const QString &key,
                               const QString &pathResources, const QString &keyPage)
{
    // Done even when there is nothing to copy. The first paste into the same page then lands at
    // (10, 10) from the original.
    resetPasteOffset();
    if (items.isEmpty())
        return false;
    auto record = std::make_unique<WysiwygClipboardRecord>();
    fillRecord(*record, items, key, pathResources, keyPage);
    auto *mime = new CopiedComponents(std::move(record));
    // The clipboard takes ownership of the object and deletes it when replaced; ownData then turns
    // null by itself, as it is a QPointer.
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
    ownData = mime;
    return true;
}

std::vector<std::unique_ptr<WysiwygComponentData>>
componentsFromMimeData(const QMimeData *mimeData, const QString &key, const QString &pathResources,
                       const QString &keyPage, OpenSite *site, Refusal *refusal)
{
    // Only a payload above the size limit is reported through refusal; other failures return an
    // empty list with None.
    if (refusal)
        *refusal = Refusal::None;
    if (!mimeData || !mimeData->hasFormat(componentsMimeType()))
        return {};
    const bool ours = ownData && mimeData == ownData.data();
    if (const auto *copied = ours ? dynamic_cast<const CopiedComponents *>(mimeData) : nullptr) {
        WysiwygClipboardRecord record;
        record.context() = copied->record().context();
        // Cloned once more, because adaptedComponents() alters and takes what it gets, while the
        // clipboard's record must serve further pastes.
        for (const WysiwygComponentData *data : copied->record().components()) {
            if (std::unique_ptr<WysiwygComponentData> copy = data->cloneAs<WysiwygComponentData>())
                record.components().append(copy.release());
        }
        return adaptedComponents(record, key, pathResources, keyPage, site);
    }
    const QByteArray bytes = mimeData->data(componentsMimeType());
    // Checked before parsing, so that an oversized text never becomes a document in memory.
    if (bytes.size() > maximumPayloadSize && !ours) {
        qWarning("Clipboard: a payload of %lld bytes is above the limit; nothing pasted",
                 static_cast<long long>(bytes.size()));
        if (refusal)
            *refusal = Refusal::TooLarge;
        return {};
    }
    QDomDocument document;
    if (!XmlDocumentReading::parse(bytes, document) || document.documentElement().tagName() != QLatin1String("dump"))
        return {};
    // Must come before readDocument(), which creates an object for each entry left.
    keepOnlyComponentEntries(document);
    WysiwygClipboardRecord record;
    if (!record.readDocument(document, QStringLiteral("dump")))
        return {};
    return adaptedComponents(record, key, pathResources, keyPage, site);
}

// Advances the shared offset. duplicateOf() takes the offset as an argument, so items duplicated
// together can use one step and keep their arrangement.
QPoint nextDuplicateOffset()
{
    currentPasteOffset += QPoint(10, 10);
    return currentPasteOffset;
}

// Returns null when the item, its data or the clone is missing, or when the clone fails one of the
// checks a paste makes; the original is not touched.
std::unique_ptr<WysiwygComponentData> duplicateOf(const WysiwygComponent *item, const QString &key,
                                                  const QString &pathResources, const QString &keyPage,
                                                  OpenSite *site, const QPoint &offset)
{
    const WysiwygComponentData *data = item ? item->componentData() : nullptr;
    std::unique_ptr<WysiwygComponentData> copy = data ? data->cloneAs<WysiwygComponentData>() : nullptr;
    if (!copy)
        return nullptr;
    if (const QString unusable = copy->unusableReason(); !unusable.isEmpty()) {
        qWarning().noquote() << "Clipboard: a component of class" << copy->className()
                             << "cannot be used:" << unusable << "- left out";
        return nullptr;
    }
    if (!hasOnlySafeImageReferences(copy.get()))
        return nullptr;
    WysiwygClipboardContext place;
    place.key = key;
    place.pathResources = pathResources;
    place.keyPage = keyPage;
    // Source and target are the same place, since a duplicate stays on its page.
    copy->adaptToContext(place, place, site);
    copy->geometry().pos += offset;
    copy->onPasted();
    return copy;
}

} // namespace WysiwygClipboard
