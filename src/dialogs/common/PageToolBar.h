#pragma once

// The tool bar of the dialogs made of pages (site and page properties,
// preferences): large icons with their text below, fixed in place; each of its
// checkable actions shows one page of the dialog.

class QString;
class QToolBar;
class QWidget;

QToolBar *makePageToolBar(QWidget *dialog, const QString &title);
