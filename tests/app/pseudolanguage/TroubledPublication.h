#pragma once

// Publications through the main window that meet what a user's target can
// hold: a folder where the site's files already stand, put there by someone
// else, and a server that drops the connection when the files sent are
// checked. The publisher's window and questions tell what they tell only
// then: files named in brief ("… and 3 more"), files left unchecked.

#include <QString>

class MainWindow;
class ShownTexts;

namespace TroubledPublication {

// Publishes the window's site for login into a folder (made under work)
// that holds other files at the places of all the site's files, then to a
// server that drops the connection at the first check, reading every window
// and question on the way into texts. Fails the running test where a
// publication does not end, or does not meet the trouble it was set up for.
void publishAndRead(MainWindow &window, const QString &login, const QString &work, ShownTexts &texts);

} // namespace TroubledPublication
