#pragma once

#include <QString>

// How deeply the elements of an HTML or rich-text markup text nest, found in
// one pass without recursion. Texts of the previous page format are input we
// did not write: before one is handed to a parser that may recurse per
// level, a text nested beyond maxDepth is refused with a clear warning.
namespace LegacyMarkupDepth {

constexpr int maxDepth = 64;

// The deepest nesting of opening tags not yet closed. Tags that never hold
// content (line breaks, images, the markup's hidden blanks and end marks,
// "<.../>", comments and declarations) do not count; a closing tag closes
// one level whatever its name.
int depthOf(const QString &markup);

bool isTooDeep(const QString &markup);

} // namespace LegacyMarkupDepth
