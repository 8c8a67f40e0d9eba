#pragma once

#include <QString>

#include <memory>

class QSettings;

// What the program needs to know about the system it runs on: a short system
// name, the user's standard folders, the default browser, a stable machine
// identifier for the visit counter of generated sites, and waiting.
//
// The program comes from Windows, where these answers came from the registry.
// Here the per-user settings store is QSettings with the application's
// organisation and application names, there is no default-browser lookup (the
// browser launcher then hands addresses to the desktop), and the machine
// identifier is built from the machine id and a network hardware address.

// The short name of the Windows version; "win" everywhere it is not one of the
// named Windows versions (so on this system).
QString windowsVersionName();

// 0: documents, 1: pictures, 2: applications; any other kind: empty. A
// non-empty folder ends with "/".
QString standardFolder(int kind);

// Where a file dialog opens: preferred when it is an existing folder (or a
// file in one), else the user's documents, else the home folder; never the
// program's own folder, where a dialog given a missing folder would open.
// Ends with "/".
QString dialogStartFolder(const QString &preferred);

// The default browser's executable with "/" separators, or empty when the
// system gives none (always, on this system).
QString defaultBrowserPath();

// The executable named at the start of a browser's open command: the first
// run of word characters, blanks, ":", "~", "/", "-" or "|" followed by any
// character and "exe" (case-insensitive); "\" becomes "/". Empty without one.
QString browserExecutableFromCommand(const QString &command);

// The system's own identifier of this installation (the machine id here).
QString windowsProductId();
// The first non-zero hardware address of a network interface, in Qt's
// "00:11:22:33:44:55" form; empty without one.
QString firstNetworkCardAddress();
// "product-address", the address alone without a product id, empty when both are.
QString composeMachineIdentifier(const QString &productId, const QString &address);
QString machineIdentifier();
// The unseeded string hash of Qt 4 over the UTF-16 units of the text, so that
// the value published in generated sites stays the same from run to run.
unsigned int qt4StringHash(const QString &text);
// qt4StringHash(machineIdentifier()) in decimal, worked out at every call.
QString hashedMachineIdentifier();

// Blocks the calling thread.
void sleepMilliseconds(int milliseconds);
// Waits while processing the calling thread's events; returns the milliseconds
// that passed (at least one pass, about 10 ms, even for 0 or less).
int waitProcessingEvents(int milliseconds);

// The per-user settings store of the program (organisation and application
// names of the application object).
std::unique_ptr<QSettings> userSettingsStore();
