#pragma once

#include <QString>

// Size texts of the copy dialogs: B, kB, MB, GB with two decimals (French
// units when the interface is in French). Same rule as the core library's
// size text, kept here until the dialogs can call it.
namespace SizeText {

QString of(qint64 bytes);

} // namespace SizeText
