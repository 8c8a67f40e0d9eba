#pragma once

#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>

#include "widgets/colors/ColorCtrlFrame.h"
class ThemeColorDialog;

// The colour button of every colour property: a swatch over a checkerboard
// that opens the colour pop-up. It holds a plain colour or, with dynamic
// colour management on, a reference (index, role) into the current theme
// palette with an alpha percent.
class ColorControlPicker : public QToolButton
{
    Q_OBJECT

public:
    ColorControlPicker(QWidget *parent = nullptr, const QColor &initial = QColor(),
                       bool transparent = false, const char *name = nullptr);

    void setParentWindow(QWidget *window) { m_parentWindow = window; }
    QWidget *parentWindow() const;

    bool hasDynamicColor() const;
    QColor displayedColor() const;
    void chooseThemeColor(int n, QPalette::ColorRole role, int alpha);

    QColor color() const { return m_color; }
    int alphaPercent() const { return m_alphaPercent; }
    int paletteIndex() const { return m_paletteIndex; }
    QPalette::ColorRole paletteRole() const { return m_paletteRole; }
    bool hasAlphaChoice() const { return m_alphaChoice; }
    bool hasTransparentChoice() const { return m_transparentChoice; }
    bool isDynamicColorManagementEnabled() const { return m_dynamicManagement; }
    bool hasNoColor() const { return m_noColor; }

    // The pop-up opened last (null when none is open).
    ColorCtrlFrame *frame() const { return m_frame; }

signals:
    void colorChanged(const QColor &color);
    void colorChanged(int n, QPalette::ColorRole role, int alpha);

public slots:
    void onChooseColor();
    void setColor(const QColor &color);
    void enableDynamicColorManagement(bool b);
    void setHasAlphaChoice(bool b);
    void setDynamicColor(int n, QPalette::ColorRole role, int alpha);
    void setDynamicColor(int n, QPalette::ColorRole role);
    void setDynamicColor(int n);

protected slots:
    void onColorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    friend class ColorCtrlFrame;

    QColor m_color;
    bool m_transparentChoice = false;
    bool m_alphaChoice = false;
    int m_alphaPercent = 100;
    QPixmap m_motif;
    bool m_noColor = false;
    int m_paletteIndex = -1;
    QPalette::ColorRole m_paletteRole = QPalette::NoRole;
    bool m_dynamicManagement = false;
    QWidget *m_parentWindow = nullptr;
    QPointer<ColorCtrlFrame> m_frame;
};
