#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the dialogs ask of the application around them, and how they offer
// themselves to the windows that open them. The application installs its page
// picker at start-up; until then the dialogs use a plain tree picker of their
// own.
namespace DialogsShell {

// (parent, mode: 1 pages, 2 master pages, current id, chosen id out) -> true
// when the user chose a page.
using PagePicker = std::function<bool(QWidget *, int, const QString &, QString *)>;
void setPagePicker(PagePicker picker);
bool pickPage(QWidget *parent, int mode, const QString &currentId, QString *chosen);

// Registers the dialogs with the windows of this floor that open them (the
// pages tree's references viewer). Called once at start-up.
void registerDialogs();

} // namespace DialogsShell
