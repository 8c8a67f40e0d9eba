/*
 * Declares a dialog that hands its result directly to a picker instead of keeping it for the
 * caller, so there is no getter for the chosen colour.
 */
#pragma once

#include <QDialog>
#include <QPalette>
#include <QPointer>

class ColorControlPicker;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class ThemeColorWidget;

// Chooses a theme colour (or one of its shades) for a colour picker.
class ThemeColorDialog : public QDialog
{
    Q_OBJECT

public:
    ThemeColorDialog(QWidget *parent, ColorControlPicker *picker);

    ThemeColorWidget *colorsWidget() const { return m_widgetColors; }
    QPushButton *returnButton() const { return m_btReturn; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

protected slots:
    void returnToClassicColor();
    void onColorChanged(int n_col, QPalette::ColorRole role);

private:
    QDialogButtonBox *m_buttonBox = nullptr;
    ThemeColorWidget *m_widgetColors = nullptr;
    QPushButton *m_btReturn = nullptr;
    QLabel *m_label = nullptr;
    // The picker is not owned and may go away first, so test it for null before each use.
    QPointer<ColorControlPicker> m_picker;
};
