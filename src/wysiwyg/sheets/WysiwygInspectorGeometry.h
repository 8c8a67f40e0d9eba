#pragma once

#include "wysiwyg/sheets/WysiwygGeometryDisplay.h"
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class StylizedButton;
class StylizedGroupButton;
class WheelSpinBox;

// The inspector tab every component kind lists: position, size (with an
// optional kept ratio) and rotation of the selected components, and quarter
// turns. Position, rotation and keep-ratio are bound through the properties
// manager; width and height are written into the current working copy by
// the sheet itself, because a kept ratio makes one box change the other.
// With several components selected only the rotation stays editable.
class WysiwygInspectorGeometry : public WysiwygInspectorSheet, public WysiwygGeometryDisplay
{
    Q_OBJECT
public:
    explicit WysiwygInspectorGeometry(QWidget *parent = nullptr);
    ~WysiwygInspectorGeometry() override;

    QString iconFileName() const override;
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override;

    void setSingleSelection(bool single) override;
    void showGeometry(const QRect &rect, int rotation) override;
    // Also used by kinds whose rotation depends on their own settings.
    void setRotationVisible(bool visible);

    // The height for a typed width (or the width for a typed height) when
    // the ratio of reference is kept: the reference scaled to fit inside
    // width x 10000 (10000 x height), as QSize::scale with KeepAspectRatio.
    // A reference with a side of zero or less keeps no ratio: -1.
    static int keptHeightForWidth(const QSize &reference, int width);
    static int keptWidthForHeight(const QSize &reference, int height);

    QSpinBox *posXBox() const { return m_posX; }
    QSpinBox *posYBox() const { return m_posY; }
    QSpinBox *widthBox() const { return m_width; }
    QSpinBox *heightBox() const { return m_height; }
    QCheckBox *keepRatioBox() const { return m_keepRatio; }
    WheelSpinBox *rotationWheel() const { return m_rotation; }
    QGroupBox *rotationGroup() const { return m_rotationGroup; }
    QWidget *originalSizeContainer() const { return m_originalSizeContainer; }
    QPushButton *originalSizeButton() const { return m_originalSizeButton; }
    StylizedButton *clockwiseButton() const { return m_clockwise; }
    StylizedButton *anticlockwiseButton() const { return m_anticlockwise; }

public slots:
    void onWidthChanged(int width);
    void onHeightChanged(int height);
    void onRotateClockwise();
    void onRotateAnticlockwise();

protected:
    // The working copy of the component refreshed last, while its bindings
    // hold: null once the module is gone or the bindings were cleared.
    WysiwygComponentData *currentCopy() const;

private:
    void rotateByQuarter(int direction);

    QSpinBox *m_posX;
    QSpinBox *m_posY;
    QLabel *m_widthLabel;
    QSpinBox *m_width;
    QSpinBox *m_height;
    QCheckBox *m_keepRatio;
    QWidget *m_originalSizeContainer;
    QPushButton *m_originalSizeButton;
    QGroupBox *m_rotationGroup;
    WheelSpinBox *m_rotation;
    StylizedGroupButton *m_turnButtons;
    StylizedButton *m_anticlockwise;
    StylizedButton *m_clockwise;

    WysiwygComponentData *m_copy = nullptr;
    QPointer<WysiwygModuleGeneric> m_copyModule;
};
