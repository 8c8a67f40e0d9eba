#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class QMimeData;
class WysiwygComponent;
class WysiwygComponentData;

// Copying components through the system clipboard and reading them back.
//
// Any program can put data under our format, so a payload is untrusted: it is
// refused above a size cap; only component data classes are created from it;
// components whose image references are not plain relative names are left
// out; and components from another site come only from that site's existing
// "resources/" folder (otherwise nothing is pasted). Unids that are not safe
// in generated ids are renewed when the data is read.
namespace WysiwygClipboard {

// The largest payload read, in bytes.
constexpr qsizetype maximumPayloadSize = 8 * 1024 * 1024;

// Puts the items' data on the clipboard with where it comes from; false (and
// the clipboard unchanged) when there are no items. Resets the paste offset.
bool copyComponentsToClipboard(const QList<WysiwygComponent *> &items, const QString &key,
                               const QString &pathResources, const QString &keyPage);

// The payload text written for the items (what the clipboard receives).
QByteArray payload(const QList<WysiwygComponent *> &items, const QString &key,
                   const QString &pathResources, const QString &keyPage);

// New component data read from the MIME data and adapted to the place given,
// back to front; empty when there is nothing safe to read.
std::vector<std::unique_ptr<WysiwygComponentData>>
componentsFromMimeData(const QMimeData *mimeData, const QString &key, const QString &pathResources,
                       const QString &keyPage);

// The offset of a paste at the place the components were copied from.
QPoint pasteOffset();
void resetPasteOffset();

// Whether a folder is an existing site's "resources/" folder.
bool isSiteResourcesFolder(const QString &path);

} // namespace WysiwygClipboard
