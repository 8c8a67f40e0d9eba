#pragma once

#include <QString>

// Characters that XML 1.0 cannot hold (C0 controls other than tab, LF and CR,
// surrogate code units, U+FFFE, U+FFFF) never reach a font description: one of
// them would make the whole description unreadable.
namespace GlyphFilter {

bool allowedInXml(uint codePoint);
// The text without the code units and characters XML cannot hold (lone
// surrogates included; a proper surrogate pair is kept).
QString xmlSafe(const QString &glyphs);

} // namespace GlyphFilter
