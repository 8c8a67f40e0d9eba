#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class OpenSite;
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

// The largest payload read from outside, in bytes. The program's own copy,
// still on the clipboard, is read whatever its size.
constexpr qsizetype maximumPayloadSize = 8 * 1024 * 1024;

// Why reading gave nothing where there was something to read.
enum class Refusal { None, TooLarge };

// Puts the items' data on the clipboard with where it comes from; false (and
// the clipboard unchanged) when there are no items. Resets the paste offset.
bool copyComponentsToClipboard(const QList<WysiwygComponent *> &items, const QString &key,
                               const QString &pathResources, const QString &keyPage);

// The payload text written for the items (what the clipboard receives).
QByteArray payload(const QList<WysiwygComponent *> &items, const QString &key,
                   const QString &pathResources, const QString &keyPage);

// New component data read from the MIME data and adapted to the place given
// (in site, the one whose page receives them), back to front; empty when
// there is nothing safe to read ('refusal', when given, says whether the
// payload was too large to be read).
std::vector<std::unique_ptr<WysiwygComponentData>>
componentsFromMimeData(const QMimeData *mimeData, const QString &key, const QString &pathResources,
                       const QString &keyPage, OpenSite *site, Refusal *refusal = nullptr);

// Where the duplicates of a selection go from their originals, as a paste at
// the place copied from would put them: each call moves the paste offset
// on, as such a paste does.
QPoint nextDuplicateOffset();
// New component data copied from the item in memory and adapted to the
// place given, moved by offset, as pasting its copy there gives it: the
// item's duplicate. Null when the item's data cannot be copied or used.
// Nothing goes through the clipboard's text, so no size limit applies.
std::unique_ptr<WysiwygComponentData> duplicateOf(const WysiwygComponent *item, const QString &key,
                                                  const QString &pathResources, const QString &keyPage,
                                                  OpenSite *site, const QPoint &offset);

// The offset of a paste at the place the components were copied from.
QPoint pasteOffset();
void resetPasteOffset();

// Whether a folder is an existing site's "resources/" folder.
bool isSiteResourcesFolder(const QString &path);

} // namespace WysiwygClipboard
