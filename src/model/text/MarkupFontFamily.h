#pragma once

#include <QString>

// A font family inside a STYLE declaration of the rich-text markup. The
// declaration list sits in a double-quoted value, is split at ";" and is read
// as Latin-1, so ";" and every character the markup writes as an entity
// (the double quote, "&", "<", ">" and codes above "}") are written as numeric
// entities and decoded again when read.
QString markupFontFamily(const QString &family);
QString fontFamilyFromMarkup(const QString &value);
