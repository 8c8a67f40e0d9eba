#pragma once

#include <QJsonArray>
#include <QString>

// Runs the script blocks of generated HTML (the text between "<!--" and
// "-->" inside each <script type="text/javascript"> element) under node,
// against a SWFObject that records what the page asks of it. The result
// holds one object per SWFObject created:
//   {movie, id, width, height, version, background,
//    variables: [[name, value]...], params: [[name, value]...], written: [id...]}
// A block that does not run gives a result with one {"error": text} entry.
namespace RecordingSwfObject {

QJsonArray run(const QString &html);

// The script blocks of an HTML text, in order.
QStringList scriptBlocks(const QString &html);

} // namespace RecordingSwfObject
