#pragma once

// Installs, for the running program, the real neighbours the main window
// reaches through its small interfaces (ShellDialogs, ShellPublishing,
// ShellTranslator): the dialogs, the publisher and the translation editor of
// the floor below. Tests install fakes instead and never call this.
namespace ProgramServices {
void install();
}
