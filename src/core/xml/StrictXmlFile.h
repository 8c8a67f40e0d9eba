#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>

class XmlMapping;

// Reads a stored object from a document that must be what it claims to be (a
// project, a page). XmlMapping::loadFile accepts a well-formed file of another
// kind and reads nothing from it; for these documents that would pass a
// damaged or foreign file off as an empty one, which the next save then
// writes over. Here such a file is an error like any other.
namespace StrictXmlFile {

// True when the file was read into the object. False, with error filled when
// given, for a missing file, one that cannot be opened, XML that is not
// well-formed (the error names the parser's line and column) and a root
// element other than tag (the object's root tag when tag is empty). The error
// always names the file. The bytes read go into bytesRead when given, so
// that a caller can tell later whether the file still holds what it would
// write, without reading it again.
bool read(XmlMapping &object, const QString &path, const QString &tag = QString(),
          QString *error = nullptr, QByteArray *bytesRead = nullptr);

// The same read in two halves. The file's reading and parsing cost what the
// file holds and need nothing but the file, so they may run on any thread;
// the document is then handed over whole to the thread that owns the object,
// which takes it in (take()). Nothing of the object is touched by parse().
struct Parsed
{
    QString path;
    QByteArray bytes;
    QDomDocument document;
    // Why the file cannot be taken in (it names the file); empty when it can.
    QString error;
};
// A file that is missing, unreadable, not well-formed or of another root
// element than rootName comes back with error set, as read() reports it.
Parsed parse(const QString &path, const QString &rootName);
// Reads a parsed document into the object: false (error filled when given)
// when parsing had failed or the object refuses the document.
bool take(XmlMapping &object, const Parsed &parsed, QString *error = nullptr, QByteArray *bytesRead = nullptr);

} // namespace StrictXmlFile
