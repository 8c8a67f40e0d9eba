#pragma once

// Installs, for the running program, the real neighbours the main window
// reaches through its small interfaces (ShellDialogs, ShellPublishing,
// ShellTranslator): the dialogs, the publisher and the translation editor of
// the floor below. Tests install fakes instead and never call this.
//
// A neighbour left out at start-up would make its commands do nothing:
// the start checks them all and stops, naming what is missing.

#include <QStringList>

class QWidget;

namespace ProgramServices {
void install();
// The names of the services the program needs that no one installed.
QStringList missing();
// True when none is missing; otherwise tells the user which and is false:
// the program then does not start.
bool checkInstalled(QWidget *parent = nullptr);
}
