#pragma once

#include <QString>

// A notice from model code, which also runs in the project loader and in the
// generation thread: on the user-interface thread of a widget application it
// is shown in the styled message box (Ok only), anywhere else it is logged.
namespace ModelNotice {

// True when the notice was shown to the user, false when it was logged.
bool show(const QString &text);

} // namespace ModelNotice
