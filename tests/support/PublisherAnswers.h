#pragma once

// The answer a user gives the publisher's window: waiting for it to finish.
// Tests that publish or preview through the main window push it on their
// ScriptedAnswerer.

#include "core/modal/ModalSeam.h"

// Runs the publisher's window to its end (a minute at most) and closes it
// as accepted; any other question is left unanswered.
ModalAnswer waitForPublisher(const ModalQuestion &question);
