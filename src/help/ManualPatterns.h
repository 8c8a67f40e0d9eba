#pragma once

#include <QRegularExpression>
#include <QString>

// The recognition patterns of the manual markup and the fixed names and
// templates of the manual compiler, shared by its source files.
namespace ManualPatterns {

// '<rubrique alias="A">T</rubrique>', shortest match.
const QRegularExpression &rubrique();
// '<keyword name="a;b" />', shortest match.
const QRegularExpression &keyword();
// '<image alias="F" />', shortest match; capture 1 is the image name.
const QRegularExpression &image();
// '<link alias="A">text</link>', shortest match; captures 1 alias, 2 text
// (which may be empty).
const QRegularExpression &link();
// "@@" and the rest of the line; capture 2 is the comment text.
const QRegularExpression &comment();

// The page every generated page is written from.
QString pageTemplate();
// The collection project; "$$FILES" stands for the help files' lines.
QString collectionTemplate();

} // namespace ManualPatterns
