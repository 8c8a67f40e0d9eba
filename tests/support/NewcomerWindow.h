// A newcomer's first start of the program through its real main window, as
// the end-to-end tests make it: the program's services, its canvas, the site
// build and the picture previews installed, the English catalogues loaded,
// the profile's data in a folder of the test's own, and whatever the first
// start asks closed as a user's Esc closes it (the first site is made from
// the empty model).
#pragma once

#include <QSize>
#include <QString>

#include <memory>

class MainWindow;
class ShellDialogs;

namespace NewcomerWindow {

// Installs what the program installs as it starts, the user's answers given
// by dialogs; the profile's data and the browser's profile go in home.
void installProgram(const QString &home, std::unique_ptr<ShellDialogs> dialogs);

// The main window shown at size, once its first site is open on a page; null
// when the site did not open within half a minute.
std::unique_ptr<MainWindow> start(const QSize &size);

} // namespace NewcomerWindow
