#pragma once

// The tool bar of the dialogs made of pages (site and page properties,
// preferences): large icons with their text below, fixed in place; each of its
// checkable actions shows one page of the dialog.

class QString;
class QToolBar;
class QWidget;

QToolBar *makePageToolBar(QWidget *dialog, const QString &title);

// Sizes a dialog of pages once it is built: wide enough for its tool bar to
// show every page's button (none behind a chevron, whatever the font), as
// large as its pages need, and free to be enlarged.
void sizePageDialog(QWidget *dialog, QToolBar *toolBar);
