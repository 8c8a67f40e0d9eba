#pragma once

// A number that changes each time the interface's catalogues are installed
// anew: a language chosen, or the same language released again by the
// translation editor. What keeps words it made once (the undo history's step
// names) compares it to know when to make them again.

#include <QtGlobal>

quint64 catalogueGeneration();
