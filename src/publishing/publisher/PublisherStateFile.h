#pragma once

// What the publisher reads from a publication state file beyond the element
// list, and the checks it makes on names that came from such a file before
// they lead to a deletion or an upload.

#include <QByteArray>
#include <QString>

class QDomDocument;

namespace PublisherStateFile {

// The "id_modification_project" of a state file's text; empty when the text
// holds none or is not a state file.
QString projectModificationId(const QByteArray &bytes);
// The same, from a document already parsed (an empty one has none).
QString projectModificationId(const QDomDocument &document);

// A name that may stand for a file below the site's root: relative, no ".."
// component, no "\", no control character (NUL, CR, LF...), no final "/".
bool isSafeName(const QString &name);

// The name with control characters shown as escapes, for messages.
QString printable(const QString &name);

} // namespace PublisherStateFile
