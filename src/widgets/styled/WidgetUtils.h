#pragma once

class QWidget;

// Helpers that dialogs call once they are built.
void setWidgetFont(QWidget *widget, int pixelSize, bool bold = false);
void centerOnWidget(QWidget *widget, QWidget *reference);
// Fixes a dialog's size: the size it was given, or else its layout's size
// hint, and never less than its layout's minimum.
void fixDialogSize(QWidget *widget, bool unused = false);
void adjustFontSize(QWidget *widget, int pointSize);
