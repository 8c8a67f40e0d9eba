#pragma once

#include <QList>
#include <QString>

class RichCharList;

// Reads rich-text markup into formatted characters. There is one current
// format (font, colour, link) and one current alignment; every tag changes
// them for the characters that follow.
namespace MarkupReader {

// Empties chars and fills it from markup. linkDefined tells, per link of the
// text's link list, whether that link is set; without it every character has
// no link.
void read(const QString &markup, RichCharList &chars, const QList<bool> *linkDefined);

}
