/*
 * Declares a frame meant for a single use: it is built with a start colour and its two choices,
 * shown once, and deletes itself when hidden, so a holder should keep it in a QPointer. Cells are
 * addressed by one index, with -1 for none, and four lookups translate between index, position and
 * colour. The slots share m_color, and m_grabbing switches the mouse and key handlers between
 * choosing a cell and picking from the screen.
 */
#pragma once

#include <QColor>
#include <QCursor>
#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QTimer>

class ColorControlPicker;
class PickerTransparencySliderWidget;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The colour pop-up of a ColorControlPicker: a matrix of 39 x 9 web-safe
// colour cells, the opacity slider, the colour code, screen picking, the
// toolkit's colour dialog, a transparent choice and the theme colours.
class ColorCtrlFrame : public QFrame
{
    Q_OBJECT

public:
    ColorCtrlFrame(ColorControlPicker *picker, const QColor &start, bool transparentChoice,
                   bool alphaChoice);

    void setParentWindow(QWidget *window) { m_parentWindow = window; }
    QWidget *dialogParent() const;

    bool cellOrigin(int index, QPoint *origin) const;
    int cellAt(const QPoint &p) const;
    QColor cellColor(int index) const;
    int findCell(const QColor &color) const;

    int selectedCell() const { return m_selectedCell; }
    int hoveredCell() const { return m_hoveredCell; }
    QColor color() const { return m_color; }
    bool isGrabbing() const { return m_grabbing; }
    bool isClosed() const { return m_closed; }

    // The rich-text tool tip shown while picking a colour from the screen.
    static QString grabToolTip(const QColor &color, const QPoint &globalPos);

signals:
    // Can be sent several times in the frame's life, since each slider step on a plain colour
    // repeats it.
    void colorChanged(const QColor &c);

protected slots:
    void onChooseTheme();
    void beginGrabbingColorWithMouse();
    void makeTransparent();
    void getCustomColor();
    void closeColorFrame();
    void alphaChanged();
    void updateCode();
    void onTimerMouseGrabbing();
    void grabCurrentColor();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Places the widgets under the colour matrix.
    void layOut();
    void stopGrabbing();

    QColor m_color;
    // The same image as the label shows, kept in memory so that its pixels can be read.
    QImage m_matrix;
    int m_hoveredCell = -1;
    // Set once from the start colour; the hovered cell follows the mouse.
    int m_selectedCell = -1;
    int m_columns = 0;
    int m_rows = 0;
    int m_cellSize = 10;
    QCursor m_pickCursor;
    bool m_transparentChoice = false;
    bool m_alphaChoice = false;
    bool m_grabbing = false;
    // Becomes null by itself when the picker is destroyed before the frame.
    QPointer<ColorControlPicker> m_picker;

    QLabel *m_label = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    PickerTransparencySliderWidget *m_sliderOpacity = nullptr;
    QLineEdit *m_editRgb = nullptr;
    QPushButton *m_butTransparent = nullptr;
    QToolButton *m_butGrabColor = nullptr;
    QToolButton *m_butCustom = nullptr;
    QFrame *m_colorPreview = nullptr;
    QPushButton *m_btTheme = nullptr;

    QWidget *m_parentWindow = nullptr;
    // Runs only while a colour is picked from the screen.
    QTimer m_timer;
    QPoint m_lastCursorPos;
    // Set once and never cleared, as a closed frame is not shown again.
    bool m_closed = false;
};
