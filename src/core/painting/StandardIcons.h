#pragma once

#include <QIcon>

// Small icons shared by the editor's tool buttons. Index 0..6 are drawn by the
// program itself (delete, rename, reload, four text alignments); 7 is the
// style's new-folder icon. Any other index gives a null icon.
// Call from the user-interface thread only.
QIcon standardIcon(int index);
