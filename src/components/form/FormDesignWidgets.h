#pragma once

#include <QString>

class ColorControlPicker;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;

// The widgets the form's two design sheets are made of, placed at fixed
// positions as the sheets' forms give them.
namespace FormDesignWidgets {

// Texts are translated in the context of the sheet's form.
QLabel *label(QWidget *parent, const char *context, const char *text, const char *name, int x, int y, int w,
              int h, bool centred = false);
QGroupBox *group(QWidget *parent, const char *context, const char *title, const char *name, int x, int y, int w,
                 int h);
ColorControlPicker *colorButton(QWidget *parent, const char *name, int x, int y, int w, int h);
QToolButton *checkButton(QWidget *parent, const QString &icon, const char *name, int x, int y, int w, int h);
// Every font name, text and user data alike.
QComboBox *fontCombo(QWidget *parent, const char *name, int x, int y, int w, int h);
// Sizes 8 to 28, then 36 to 96 by twelve; user data the size.
QComboBox *sizeCombo(QWidget *parent, const char *name, int x, int y, int w, int h);

} // namespace FormDesignWidgets
