#pragma once

#include "model/color/ColorPalette.h"
#include "model/sitedata/ColorHarmony.h"
#include "model/sitedata/GlobalUISettings.h"

#include <QColor>
#include <QDialog>

class HarmonyCircleWidget;
class PickerColorWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QSlider;
class QTabWidget;
class StylizedButton;
class StylizedGroupButton;

// The colour theme of the open site: the fourteen colours of the generated
// site's own interface (with a preview of its dialog window) and the site's
// palette, built from a reference colour and a rule on a colour wheel or set
// colour by colour, with the user's favourite harmonies. The dialog changes
// nothing of the site: the caller stores harmony() and globalUISettings()
// when it is accepted. The favourites file changes at once.
class WebThemeEditor : public QDialog
{
    Q_OBJECT
public:
    explicit WebThemeEditor(QWidget *parent = nullptr);

    void setHarmony(const ColorHarmony &harmony);
    void setGlobalUISettings(const GlobalUISettings &settings);
    ColorHarmony harmony() const;
    GlobalUISettings globalUISettings() const { return m_uiSettings; }

    // The favourites' file: "tmsrl_harmony.xml" of the data folder.
    static QString favouritesPath();

protected slots:
    void onRemoveHarmony();
    void addCustomHarmony();
    void onMainColorChanged();
    void onBlackChanged(int n);
    void onCoefChanged(int n);
    void onChangePredefinedPalette(int n);
    void onColorHarmonyChanged(QColor color);
    void onRuleHarmonyChanged(int index);
    void resetGlobalUISettings();
    void updateGlobalUISettingsPreview();
    void onColorChanged();
    void updateColorControlPickerWidgets();

private:
    void buildForm();
    QWidget *buildInterfacePage();
    QWidget *buildHarmonyPage();
    void updateHarmony();
    void setRule(int rule);
    void updateHarmonyPickers();
    void updatePredefinedPalettes();
    // The main colour with the black the lightness gives, opaque.
    void applyLightness();
    QList<QColor> wheelColors() const;
    QList<TmsrlColor *> themeMembers();

    ColorPalette m_palette;
    StylizedButton *m_removeButton = nullptr;
    QColor m_mainColor;
    int m_rule = 0;
    double m_coefficient = 1.0;
    double m_lightness = 1.0;
    QColor m_swatches[5];
    PickerColorWidget *m_swatchPickers[5] = {};
    GlobalUISettings m_uiSettings;

    QTabWidget *m_pages = nullptr;
    PickerColorWidget *m_themePickers[14] = {};
    QLabel *m_colorLabels[3] = {};
    QLabel *m_preview = nullptr;
    QComboBox *m_ruleBox = nullptr;
    HarmonyCircleWidget *m_wheel = nullptr;
    QLabel *m_coefLabel = nullptr;
    QSlider *m_coefSlider = nullptr;
    QLabel *m_blackLabel = nullptr;
    QSlider *m_blackSlider = nullptr;
    QGroupBox *m_favouritesBox = nullptr;
    QComboBox *m_favourites = nullptr;
    StylizedGroupButton *m_favouriteButtons = nullptr;
    StylizedButton *m_addButton = nullptr;
};
