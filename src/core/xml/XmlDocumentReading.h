#pragma once

#include <QByteArray>
#include <QString>

class QDomDocument;

// The one way a document we did not write ourselves is parsed. Qt's DOM parser
// takes time that grows with the square of the nesting depth, so a small file
// of a hundred thousand nested elements would hold the program for minutes
// before any check of ours saw it. Every such document first goes through one
// pass, linear in its size, that refuses elements nested deeper than any file
// of ours reaches; only then is the tree built. The pass reads the bytes alone
// where it can (a document of ours, in UTF-8, takes a small part of the
// parse's time), else it is a streaming parser's.
namespace XmlDocumentReading {

// Deeper than any stored object, page (menus and texts nested within their
// limits), catalogue or server reply of ours.
constexpr int maximumDepth = 1000;

// True when no element of the document lies deeper than maximumDepth levels
// (the root is level 1). Otherwise false with message, line and column (when
// given) naming the first element too deep. A document that is not well-formed
// passes: its fault is the parser's to report, with its own position.
bool nestingWithinBound(const QByteArray &bytes, QString *message = nullptr, int *line = nullptr,
                        int *column = nullptr);
bool nestingWithinBound(const QString &text, QString *message = nullptr, int *line = nullptr,
                        int *column = nullptr);

// The nesting check, then the DOM parse without namespace processing. On
// failure the document is left empty and message, line and column describe
// the fault as the parser does.
bool parse(const QByteArray &bytes, QDomDocument &document, QString *message = nullptr,
           int *line = nullptr, int *column = nullptr);
bool parse(const QString &text, QDomDocument &document, QString *message = nullptr,
           int *line = nullptr, int *column = nullptr);

} // namespace XmlDocumentReading
