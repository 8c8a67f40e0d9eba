#pragma once

class QWidget;

// Helpers that dialogs call once they are built.
void setWidgetFont(QWidget *widget, int pixelSize, bool bold = false);
void centerOnWidget(QWidget *widget, QWidget *reference);
void fixDialogSize(QWidget *widget, bool unused = false);
void adjustFontSize(QWidget *widget, int pointSize);
