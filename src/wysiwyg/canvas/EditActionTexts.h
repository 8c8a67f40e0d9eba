#pragma once

// The names of the canvas's edit and arrangement commands (cut, paste,
// duplicate, align left...) in the language now loaded, so that what is
// named after a command (the undo step of a paste) can be named again when
// the language changes.

#include <QString>

// The command's name, by its action name ("paste"); empty for an unknown one.
QString editActionText(const QString &name);

// The action name of the command called `text` in the language now loaded,
// or empty.
QString editActionNamed(const QString &text);
