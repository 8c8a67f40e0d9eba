#pragma once

#include <QString>

class QWidget;
class UITraductor;

// How the main window opens the translation editor: its translator action
// calls open(), which builds the one editor window over the main window's
// top-level window, gives it the catalogue sets, the predefined target
// languages and the folders, restores its session and shows it. The editor's
// applyTranslationRequested reaches the main window's
// retranslateApplication(QString) slot when it has one.
namespace TraductorLauncher {

// The open editor, or a new one; null only when the window cannot be made.
// A new editor without a remembered source language starts on the reference
// catalogue of `language` (the interface language the caller passes; when
// empty, the one whose catalogues are in effect), when there is one; else on
// the first reference catalogue it lists.
UITraductor *open(QWidget *mainWindow, const QString &language = QString());
// The editor that is open, null when none.
UITraductor *current();

} // namespace TraductorLauncher
