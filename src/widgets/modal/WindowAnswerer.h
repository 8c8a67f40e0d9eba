#pragma once

#include "core/modal/ModalSeam.h"

// The answerer of the modal seam that shows the real windows: the program's
// styled message box, Qt's file, folder and colour choosers, and the dialog of
// a dialog question. The program installs one at start-up
// (ModalSeam::setWindowAnswerer); tests never do, they answer themselves.
class WindowAnswerer : public ModalAnswerer
{
public:
    ModalAnswer answer(const ModalQuestion &question) override;
};
