#pragma once

#include <QString>

class ColorControlPicker;
class QComboBox;
class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;

// The widgets the form's two design sheets are made of. The sheets place
// them in layouts, so that each takes the room its text needs in the user's
// font: the sheets' texts follow the system font and would be cut in boxes
// of fixed size.
namespace FormDesignWidgets {

// Texts are translated in the context of the sheet's form.
QLabel *label(QWidget *parent, const char *context, const char *text, const char *name, bool centred = false);
QGroupBox *group(QWidget *parent, const char *context, const char *title, const char *name);
ColorControlPicker *colorButton(QWidget *parent, const char *name);
QToolButton *checkButton(QWidget *parent, const QString &icon, const char *name);
// The bold button's picture shows the letter of the interface's language
// ("G" for gras in French, "B" elsewhere).
QString boldIcon();
// Every font name, text and user data alike.
QComboBox *fontCombo(QWidget *parent, const char *name);
// Sizes 8 to 28, then 36 to 96 by twelve; user data the size.
QComboBox *sizeCombo(QWidget *parent, const char *name);

} // namespace FormDesignWidgets
