#pragma once

#include <QChar>
#include <QString>

// Whether htmlEntities writes the character as a numeric entity: codes 126
// ("~") and above, and & < > ".
bool needsHtmlEntity(QChar c);

// Control characters (but tab, line feed and carriage return), C1 controls
// and non-characters: neither HTML nor XML can hold them, not even as
// references, so generated text leaves them out.
bool isNoHtmlCharacter(char16_t u);

// The text without the characters isNoHtmlCharacter names, raw or as
// numeric references ("&#1;", "&#x80;"): for markup already written.
QString withoutNoHtmlCharacters(const QString &text);

// Control characters and non-characters (isNoHtmlCharacter) are dropped.
// Numeric entities for the characters needsHtmlEntity names ("&#233;"), line
// feeds as "&#10;", and blanks as "&nbsp;" when asked. A character beyond the
// first 65536 code points becomes one entity of its code point (entities of
// surrogate halves are not characters in HTML or XML); a lone half becomes
// the replacement character.
QString htmlEntities(const QString &text, bool blanksAsNbsp = false);

// Text for display in HTML: htmlEntities, then apostrophes as "&lsquo;", line
// feeds as "<br>", and runs of blanks as alternating blanks and "&nbsp;".
QString htmlText(const QString &text);

// Decodes "&#N;" (N decimal; the character after the digits is consumed and
// kept unless it is ";") and "&nbsp;"; other "&" sequences are copied, except
// an "&n" that does not go on as "bsp;", dropped up to the first differing
// character.
QString decodeHtmlEntities(const QString &text);
