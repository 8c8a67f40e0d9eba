#pragma once

// The tool bar of the dialogs made of pages (site and page properties,
// preferences): large icons with their text below, fixed in place; each of its
// checkable actions shows one page of the dialog.

#include <QIcon>

class QString;
class QToolBar;
class QWidget;

QToolBar *makePageToolBar(QWidget *dialog, const QString &title);

// The picture of a page button: the file at `path`, drawn at 32 pixels, with
// the same picture drawn at 48 and 64 pixels beside it ("general_48.png" and
// "general_64.png" for "general.png"), so that at 150 % and 200 % the button
// shows a picture drawn for its size rather than an enlarged one.
QIcon pageIcon(const QString &path);

// Sizes a dialog of pages once it is built: wide enough for its tool bar to
// show every page's button (none behind a chevron, whatever the font), as
// large as its pages need, and free to be enlarged.
void sizePageDialog(QWidget *dialog, QToolBar *toolBar);
