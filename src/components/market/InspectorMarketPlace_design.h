#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <QMap>

class ColorControlPicker;
class PickerGradientWidget;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QSpinBox;
class QStackedWidget;
class TmsrlDataMarketPlace;

// The shop's design sheet: cell size, arrangement of the zones, font, and the
// colours, gradients, margins, corners and text sizes of the cell, of its
// zones (one page per zone) and of the cart link. Every control is bound to
// its design field in the selected shops' working copies; after a change the
// products' pictures are prepared again for the new layout.
class InspectorMarketPlace_design : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorMarketPlace_design(QWidget *parent = nullptr);
    ~InspectorMarketPlace_design() override;

    QString iconFileName() const override;
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 570; }

    // A control of the form by its object name.
    QWidget *control(const QString &objectName) const { return m_controls.value(objectName); }
    QComboBox *zoneChooser() const { return m_zones; }
    QStackedWidget *pages() const { return m_pages; }

protected slots:
    void onZoneLayoutChanged(int index);
    void onPropertiesChanged();

private:
    template <typename T>
    T *add(T *widget, const char *name);

    // The working copy's pointers go with the bindings.
    void bindingsCleared() override;
    TmsrlDataMarketPlace *m_currentData = nullptr;
    QString m_languageCode;
    QMap<QString, QWidget *> m_controls;
    QComboBox *m_zones = nullptr;
    QStackedWidget *m_pages = nullptr;
};
