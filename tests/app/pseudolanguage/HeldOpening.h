#pragma once

// An opening of a site that takes as long as the test makes it, whatever the
// machine's speed: the site's first pages each hold an element whose reading
// waits until the test lets it go. The progress box of such an opening shows
// what it shows only when an opening lasts: the time it has left.

#include <QString>

class MainWindow;
class ShownTexts;

namespace HeldOpening {

// Makes, in folder, a site whose first three pages are read only when let go.
bool makeSite(const QString &folder);

// Opens the site of folder in the window (as a new site's refresh when
// refresh), holding its first pages for over a second each, and reads the
// progress box into texts once it has told the time left. Fails the running
// test where the opening does not go as told.
void openAndRead(MainWindow &window, const QString &folder, bool refresh, ShownTexts &texts);

} // namespace HeldOpening
