/*
 * Builds the six-page preferences dialog and moves values between its widgets and the process-wide
 * ApplicationSettings. The constructor has buildForm create the widgets, then fills them from the
 * settings and connects the slots that keep linked widgets in step. Toolbar actions and stacked
 * pages are matched by position alone. Edits stay in the widgets and a few members until accept
 * copies them into the settings and saves the file. Only after a successful save do the language,
 * style and browser reach the running program; a failed save restores the settings from a snapshot
 * and leaves the dialog open.
 */
#include "dialogs/preferences/AppPreferencesDialog.h"

#include "dialogs/common/PageToolBar.h"
#include "core/browser/BrowserSettings.h"
#include "core/browser/QvBrowserLauncher.h"
#include "core/locale/LanguageNames.h"
#include "core/locale/Translators.h"
#include "core/modal/ModalSeam.h"
#include "core/platform/PlatformFunctions.h"
#include "project/settings/ApplicationSettings.h"
#include "widgets/help/HelpService.h"
#include "widgets/help/HelpTopics.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/ScaledIcon.h"
#include "widgets/styled/WidgetUtils.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The texts of this form, kept in the catalogue under the form's context.
struct PreferencesFormTexts
{
    // The class name given here is the translation context, so the form's texts are looked up
    // under it, while plain tr in the dialog's methods uses the dialog's own class name.
    Q_DECLARE_TR_FUNCTIONS(AppPreferencesDialogClass)
};

// Holds the one switcher shared by every dialog of the process. As a function-local static it is
// built at the first call, so it can be set before a dialog exists. While it is empty, accept
// calls setCurrentLanguage instead.
std::function<void(const QString &)> &languageSwitcher()
{
    static std::function<void(const QString &)> switcher;
    return switcher;
}

// The values a new FontRenderingSettings record holds, and the ranges offered.
constexpr int recommendedThickness = -110;
constexpr int recommendedSharpness = -80;
// The ranges run from minus the limit to the limit, so the recommended -110 and -80 fall inside
// -200..200 and -400..400 and reach the spin boxes unclamped.
constexpr int thicknessLimit = 200;
constexpr int sharpnessLimit = 400;

QGroupBox *prefsGroup(const QString &title, const char *name, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    setWidgetFont(group, 11, true);
    return group;
}

// A slider and a spin box that always show the same value.
void pairSliderAndSpinBox(QSlider *slider, QSpinBox *spin, int minimum, int maximum)
{
    // Both ranges are equal, so neither widget clamps a value the other accepted. The two-way
    // connection does not loop, because setValue emits valueChanged only on a change: moving the
    // slider to 12 sets the spin box to 12, whose signal finds the slider already at 12 and ends
    // there.
    slider->setRange(minimum, maximum);
    spin->setRange(minimum, maximum);
    QObject::connect(slider, &QSlider::valueChanged, spin, &QSpinBox::setValue);
    QObject::connect(spin, &QSpinBox::valueChanged, slider, &QSlider::setValue);
}

} // namespace

void AppPreferencesDialog::setLanguageSwitcher(std::function<void(const QString &)> switcher)
{
    languageSwitcher() = std::move(switcher);
}

AppPreferencesDialog::AppPreferencesDialog(QWidget *parent) : QDialog(parent)
{
    // Must come first, since everything below dereferences the widgets it creates. Likewise
    // m_customDataFolder and m_shownBrowserPath are set before the slots that display them run.
    buildForm();
    ApplicationSettings &settings = ApplicationSettings::instance();
    m_customDataFolder = ApplicationSettings::customDataFolder();

    const QString current = currentLanguage();
    // Each entry carries the language code as its data, which is what accept reads back. If the
    // current code is not in the list, findData gives -1 and qMax turns it into the first entry.
    for (const QString &code : supportedLanguages())
        m_cbLanguages->addItem(languageDisplayName(code, code), code);
    m_cbLanguages->setCurrentIndex(qMax(0, m_cbLanguages->findData(current)));

    // The lower-cased key is the data, so a style is found whatever the case of its name: "Fusion"
    // is looked up as "fusion". The label keeps the factory's spelling except for the one renamed
    // key.
    for (const QString &key : offeredStyles(QStyleFactory::keys(), windowsVersionName()))
        m_cbSkin->addItem(key == QLatin1String("qtdotnet") ? QStringLiteral("Windows Office") : key, key.toLower());
    // With no style stored the box shows the one in use, so that OK keeps it.
    QString style = settings.applicationStyle();
    if (style.isEmpty() && QApplication::style())
        style = QApplication::style()->name();
    m_cbSkin->setCurrentIndex(qMax(0, m_cbSkin->findData(style.toLower())));

    // An empty stored path means the system's default browser. The launcher's current program then
    // serves as the path shown when the user unticks the group.
    m_storedBrowser = settings.internetBrowser();
    m_shownBrowserPath = m_storedBrowser.isEmpty() ? QvBrowserLauncher::currentBrowserSettings().program()
                                                   : m_storedBrowser;
    m_cbFlashLocalSecurity->setChecked(settings.isLocalFlashPlayerTrustEnabled());

    connect(m_gbNavigator, &QGroupBox::toggled, this, &AppPreferencesDialog::onCheckBrowser);
    connect(m_tbCustomBrowser, &QToolButton::clicked, this, &AppPreferencesDialog::onBrowseFile);
    // The group starts unchecked, so setChecked(false) changes nothing and emits no toggled. The
    // direct call below is then what enables the field and shows the stored path; when the group
    // does become checked, the slot merely runs twice with the same result.
    m_gbNavigator->setChecked(m_storedBrowser.isEmpty());
    onCheckBrowser(m_gbNavigator->isChecked());

    connect(m_gbDataFolder, &QGroupBox::toggled, this, &AppPreferencesDialog::onCustomDataFolder);
    connect(m_tbDataFolder, &QToolButton::clicked, this, &AppPreferencesDialog::onBrowseDataFolder);
    // With no custom folder the group stays unchecked and no signal comes, so the direct call is
    // needed to show the default folder and hide the browse button.
    m_gbDataFolder->setChecked(!m_customDataFolder.isEmpty());
    onCustomDataFolder(m_gbDataFolder->isChecked());

    connect(m_sQuality, &QSlider::valueChanged, this, &AppPreferencesDialog::onQualitySliderChanged);
    const int quality = settings.imageSettings().defaultQuality();
    // Written directly because a quality of 0 equals the slider's starting value: no valueChanged
    // would come and the label would stay blank.
    m_lPercentQuality->setText(QString::number(quality) + QStringLiteral(" %"));
    m_sQuality->setValue(quality);

    const int storedSize = settings.imageSettings().maxImportSize();
    for (int value : importSizeValues(storedSize)) {
        m_cbImageSurface->addItem(value == -1 ? tr("original size") : QStringLiteral("%1x%2").arg(value).arg(value),
                                  value);
    }
    // The box selects its first entry by itself while being filled, so a stored size that is not
    // in the list, such as 0, leaves 800 selected.
    const int sizeIndex = m_cbImageSurface->findData(storedSize);
    if (sizeIndex >= 0)
        m_cbImageSurface->setCurrentIndex(sizeIndex);

    m_cbImageAlwaysShowDialog->setChecked(settings.imageSettings().openDialogOnDrop());
    m_lwImageFormat->addItems(ApplicationSettings::writableImageFormats());
    // The match is exact and case-sensitive; a stored format spelled otherwise falls back to the
    // first row. If no format is writable the list has no current item, a case accept also
    // handles.
    const QList<QListWidgetItem *> format =
        m_lwImageFormat->findItems(settings.imageSettings().dropFormat(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!format.isEmpty())
        m_lwImageFormat->setCurrentItem(format.first());
    else if (m_lwImageFormat->count() > 0)
        m_lwImageFormat->setCurrentRow(0);
    m_lwImageFormat->setEnabled(!m_cbImageAlwaysShowDialog->isChecked());

    // The stored step is shown even while the grid is off, so that accepting
    // does not replace it by the slider's minimum.
    FrameworkComponentSettings grid = settings.frameworkComponentSettings();
    m_gbGrid->setChecked(grid.isMagneticGridEnabled());
    // Only this copy is switched on to read the step; the original record keeps the real state,
    // which the group box shows.
    FrameworkComponentSettings enabledCopy = grid;
    enabledCopy.setMagneticGrid(true);
    m_sStep->setValue(enabledCopy.gridStep());
    m_cbAttraction->setChecked(grid.isComponentAttractionEnabled());

    // The ranges must be set before the values: a new spin box accepts only 0 to 99, so a stored
    // thickness of -110 would be clamped to 0. The sliders need no call of their own, as they
    // follow the spin boxes.
    pairSliderAndSpinBox(m_sTickness, m_sbTickness, -thicknessLimit, thicknessLimit);
    pairSliderAndSpinBox(m_sSharpness, m_sbSharpness, -sharpnessLimit, sharpnessLimit);
    m_sbTickness->setValue(settings.fontRenderingSettings().thickness());
    m_sbSharpness->setValue(settings.fontRenderingSettings().sharpness());

    // Connected before the first action is triggered below, since that trigger checks the General
    // button and, through changePage, shows page 0.
    for (QAction *action : std::as_const(m_actions))
        connect(action, &QAction::triggered, this, &AppPreferencesDialog::changePage);
    connect(m_dbbButtons, &QDialogButtonBox::helpRequested, this, &AppPreferencesDialog::onHelp);
    m_actions.first()->trigger();

    sizePageDialog(this, m_toolBar);
    if (parent)
        centerOnWidget(this, parent->window());
}

// Creates the widgets in a neutral state and reads no settings; the constructor fills them
// afterwards. The order of the actions table and the order of the page() calls must stay the same,
// because changePage uses an action's position as the page index.
void AppPreferencesDialog::buildForm()
{
    setObjectName(QStringLiteral("AppPreferencesDialogClass"));
    setWindowTitle(PreferencesFormTexts::tr("Preferences"));
    auto *layout = new QVBoxLayout(this);
    m_toolBar = makePageToolBar(this, QString());
    // Set as the layout's menu bar, the toolbar sits at the top of the dialog outside the layout's
    // margins.
    layout->setMenuBar(m_toolBar);
    // QT_TRANSLATE_NOOP only marks the texts for extraction. They are translated in the loop
    // below, under the same context, so the context written here must match the one of
    // PreferencesFormTexts.
    const struct { const char *name; const char *text; const char *icon; } actions[] = {
        { "aGeneral", QT_TRANSLATE_NOOP("AppPreferencesDialogClass", "General"), ":/mod_settings/Resources/mod_settings/general.png" },
        { "aImages", QT_TRANSLATE_NOOP("AppPreferencesDialogClass", "Images"), ":/mod_settings/Resources/mod_settings/images.png" },
        { "aWeb", QT_TRANSLATE_NOOP("AppPreferencesDialogClass", "Web"), ":/mod_settings/Resources/mod_settings/web.png" },
        { "aLanguages", QT_TRANSLATE_NOOP("AppPreferencesDialogClass", "Languages"), ":/mod_settings/Resources/mod_settings/language.png" },
        { "aGrid", QT_TRANSLATE_NOOP("AppPreferencesDialogClass", "Magnetic Grid"), ":/mod_settings/Resources/mod_settings/grid.png" },
        { "aFonts", QT_TRANSLATE_NOOP("AppPreferencesDialogClass", "Fonts"), ":/mod_settings/Resources/mod_settings/vectorization.png" },
    };
    for (const auto &entry : actions) {
        auto *action = new QAction(iconAtEveryScale(QLatin1String(entry.icon)), PreferencesFormTexts::tr(entry.text), this);
        action->setObjectName(QLatin1String(entry.name));
        action->setCheckable(true);
        m_toolBar->addAction(action);
        m_actions.append(action);
    }
    m_stackedWidget = new QStackedWidget(this);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(m_stackedWidget);
    // Appends a page to the stack, which becomes its parent. The index comes from the order of the
    // calls: "wWeb" is the third page, index 2, and is opened by "aWeb", the third action. A new
    // page therefore needs its action at the same place in the table.
    auto page = [this](const char *name) {
        auto *widget = new QWidget;
        widget->setObjectName(QLatin1String(name));
        m_stackedWidget->addWidget(widget);
        return widget;
    };

    QWidget *general = page("wGeneral");
    auto *generalLayout = new QVBoxLayout(general);
    QGroupBox *skin = prefsGroup(PreferencesFormTexts::tr("Application skin"), "gbSkin", general);
    auto *skinLayout = new QVBoxLayout(skin);
    m_cbSkin = new QComboBox(skin);
    m_cbSkin->setObjectName(QStringLiteral("cbSkin"));
    skinLayout->addWidget(m_cbSkin);
    generalLayout->addWidget(skin);
    m_gbDataFolder = prefsGroup(PreferencesFormTexts::tr("Change Web spaces folder"), "gbDataFolder", general);
    // Making a group box checkable also checks it, hence the explicit uncheck. The constructor's
    // direct slot calls rely on this unchecked start.
    m_gbDataFolder->setCheckable(true);
    m_gbDataFolder->setChecked(false);
    auto *dataLayout = new QGridLayout(m_gbDataFolder);
    auto *lDataFolder = new QLabel(PreferencesFormTexts::tr("Choose a new Web space folder (reserved for experts)"), m_gbDataFolder);
    lDataFolder->setObjectName(QStringLiteral("lDataFolder"));
    lDataFolder->setWordWrap(true);
    dataLayout->addWidget(lDataFolder, 0, 0, 1, 2);
    m_leDataFolder = new QLineEdit(m_gbDataFolder);
    m_leDataFolder->setObjectName(QStringLiteral("leDataFolder"));
    // Read-only, so the folder changes only through the chooser and the text cannot drift from
    // m_customDataFolder, which is the value accept uses.
    m_leDataFolder->setReadOnly(true);
    dataLayout->addWidget(m_leDataFolder, 1, 0);
    m_tbDataFolder = new QToolButton(m_gbDataFolder);
    m_tbDataFolder->setObjectName(QStringLiteral("tbDataFolder"));
    m_tbDataFolder->setText(QStringLiteral("..."));
    dataLayout->addWidget(m_tbDataFolder, 1, 1);
    generalLayout->addWidget(m_gbDataFolder);
    generalLayout->addStretch();

    QWidget *images = page("wImages");
    auto *imagesLayout = new QVBoxLayout(images);
    QGroupBox *gbImages = prefsGroup(PreferencesFormTexts::tr("Images sizes and quality"), "gbImages", images);
    auto *imagesGrid = new QGridLayout(gbImages);
    auto *qualityLabel = new QLabel(PreferencesFormTexts::tr("Image default compresssion"), gbImages);
    qualityLabel->setObjectName(QStringLiteral("label"));
    imagesGrid->addWidget(qualityLabel, 0, 0, 1, 2);
    m_sQuality = new QSlider(Qt::Horizontal, gbImages);
    m_sQuality->setObjectName(QStringLiteral("sQuality"));
    m_sQuality->setRange(0, 100);
    m_sQuality->setTickPosition(QSlider::TicksBelow);
    m_sQuality->setTickInterval(10);
    imagesGrid->addWidget(m_sQuality, 1, 0);
    m_lPercentQuality = new QLabel(gbImages);
    m_lPercentQuality->setObjectName(QStringLiteral("lPercentQuality"));
    imagesGrid->addWidget(m_lPercentQuality, 1, 1);
    auto *sizeLabel = new QLabel(PreferencesFormTexts::tr("Max size of images in image manager"), gbImages);
    sizeLabel->setObjectName(QStringLiteral("label_2"));
    imagesGrid->addWidget(sizeLabel, 2, 0);
    m_cbImageSurface = new QComboBox(gbImages);
    m_cbImageSurface->setObjectName(QStringLiteral("cbImageSurface"));
    imagesGrid->addWidget(m_cbImageSurface, 2, 1);
    auto *importInfos = new QLabel(PreferencesFormTexts::tr("Tamsorel allow you to drag and drop image from severals way. You "
                                                 "can define here how to handle them."), gbImages);
    importInfos->setObjectName(QStringLiteral("lImportImageInfos"));
    importInfos->setWordWrap(true);
    imagesGrid->addWidget(importInfos, 3, 0, 1, 2);
    m_cbImageAlwaysShowDialog = new QCheckBox(PreferencesFormTexts::tr("Always show choice dialog."), gbImages);
    m_cbImageAlwaysShowDialog->setObjectName(QStringLiteral("cbImageAlwaysShowDialog"));
    imagesGrid->addWidget(m_cbImageAlwaysShowDialog, 4, 0, 1, 2);
    m_lwImageFormat = new QListWidget(gbImages);
    m_lwImageFormat->setObjectName(QStringLiteral("lwImageFormat"));
    m_lwImageFormat->setMaximumHeight(60);
    imagesGrid->addWidget(m_lwImageFormat, 5, 0, 1, 2);
    // The preset format matters only when the user is not asked each time, so ticking the box
    // greys the list. The selected format is kept and still passed to the settings on OK.
    connect(m_cbImageAlwaysShowDialog, &QCheckBox::toggled, m_lwImageFormat, &QWidget::setDisabled);
    imagesLayout->addWidget(gbImages);
    imagesLayout->addStretch();

    QWidget *web = page("wWeb");
    auto *webLayout = new QVBoxLayout(web);
    m_gbNavigator = prefsGroup(PreferencesFormTexts::tr("is default navigator"), "gbNavigator", web);
    // Children added to an unchecked group box start disabled. Here the path must be editable
    // exactly when the group is unchecked, so onCheckBrowser has to reverse that.
    m_gbNavigator->setCheckable(true);
    m_gbNavigator->setChecked(false);
    auto *browserRow = new QHBoxLayout(m_gbNavigator);
    m_leCustomBrowser = new QLineEdit(m_gbNavigator);
    m_leCustomBrowser->setObjectName(QStringLiteral("leCustomBrowser"));
    browserRow->addWidget(m_leCustomBrowser);
    m_tbCustomBrowser = new QToolButton(m_gbNavigator);
    m_tbCustomBrowser->setObjectName(QStringLiteral("tbCustomBrowser"));
    m_tbCustomBrowser->setText(QStringLiteral("..."));
    browserRow->addWidget(m_tbCustomBrowser);
    webLayout->addWidget(m_gbNavigator);
    m_cbFlashLocalSecurity = new QCheckBox(PreferencesFormTexts::tr("Manage flash security file for preview visualisation"), web);
    m_cbFlashLocalSecurity->setObjectName(QStringLiteral("cb_flash_local_security"));
    webLayout->addWidget(m_cbFlashLocalSecurity);
    webLayout->addStretch();

    QWidget *languages = page("wLanguages");
    auto *languagesLayout = new QVBoxLayout(languages);
    QGroupBox *gbLanguages = prefsGroup(PreferencesFormTexts::tr("Application language"), "gbLanguages", languages);
    auto *languageBoxLayout = new QVBoxLayout(gbLanguages);
    m_cbLanguages = new QComboBox(gbLanguages);
    m_cbLanguages->setObjectName(QStringLiteral("cbLanguages"));
    languageBoxLayout->addWidget(m_cbLanguages);
    languagesLayout->addWidget(gbLanguages);
    languagesLayout->addStretch();

    QWidget *gridPage = page("wGrid");
    auto *gridLayout = new QVBoxLayout(gridPage);
    m_gbGrid = prefsGroup(PreferencesFormTexts::tr("Enable Magnetic Grid"), "gbGrid", gridPage);
    m_gbGrid->setCheckable(true);
    m_gbGrid->setChecked(false);
    auto *stepGrid = new QGridLayout(m_gbGrid);
    auto *lStep = new QLabel(PreferencesFormTexts::tr("Step :"), m_gbGrid);
    lStep->setObjectName(QStringLiteral("lStep"));
    stepGrid->addWidget(lStep, 0, 0);
    m_sStep = new QSlider(Qt::Horizontal, m_gbGrid);
    m_sStep->setObjectName(QStringLiteral("sStep"));
    m_sStep->setTickPosition(QSlider::TicksAbove);
    m_sStep->setTickInterval(2);
    m_sbStep = new QSpinBox(m_gbGrid);
    m_sbStep->setObjectName(QStringLiteral("sbStep"));
    // A stored step outside 4 to 30 is clamped to the nearer end when shown: 40 would appear as
    // 30.
    pairSliderAndSpinBox(m_sStep, m_sbStep, 4, 30);
    m_sStep->setValue(4);
    stepGrid->addWidget(m_sStep, 0, 1);
    stepGrid->addWidget(m_sbStep, 0, 2);
    m_cbAttraction = new QCheckBox(PreferencesFormTexts::tr("Attraction between components"), m_gbGrid);
    m_cbAttraction->setObjectName(QStringLiteral("cbAttraction"));
    stepGrid->addWidget(m_cbAttraction, 1, 0, 1, 3);
    gridLayout->addWidget(m_gbGrid);
    gridLayout->addStretch();

    QWidget *fonts = page("wFonts");
    auto *fontsLayout = new QVBoxLayout(fonts);
    QGroupBox *vector = prefsGroup(PreferencesFormTexts::tr("Text vectorisation"), "groupBox", fonts);
    auto *vectorGrid = new QGridLayout(vector);
    auto *reset = new QPushButton(PreferencesFormTexts::tr("Set recommended settings"), vector);
    // This name is part of the slot's name, on_btResetTextVectorSettings_clicked.
    // connectSlotsByName pairs the two by text, so renaming only one of them would compile and
    // leave the button without effect. The button must also exist before that call.
    reset->setObjectName(QStringLiteral("btResetTextVectorSettings"));
    vectorGrid->addWidget(reset, 0, 0, 1, 3);
    auto *lSharpness = new QLabel(PreferencesFormTexts::tr("Sharpness:"), vector);
    lSharpness->setObjectName(QStringLiteral("lSharpness"));
    m_sSharpness = new QSlider(Qt::Horizontal, vector);
    m_sSharpness->setObjectName(QStringLiteral("sSharpness"));
    m_sbSharpness = new QSpinBox(vector);
    m_sbSharpness->setObjectName(QStringLiteral("sbSharpness"));
    vectorGrid->addWidget(lSharpness, 1, 0);
    vectorGrid->addWidget(m_sSharpness, 1, 1);
    vectorGrid->addWidget(m_sbSharpness, 1, 2);
    auto *lTickness = new QLabel(PreferencesFormTexts::tr("Tickness:"), vector);
    lTickness->setObjectName(QStringLiteral("lTickness"));
    m_sTickness = new QSlider(Qt::Horizontal, vector);
    m_sTickness->setObjectName(QStringLiteral("sTickness"));
    m_sbTickness = new QSpinBox(vector);
    m_sbTickness->setObjectName(QStringLiteral("sbTickness"));
    vectorGrid->addWidget(lTickness, 2, 0);
    vectorGrid->addWidget(m_sTickness, 2, 1);
    vectorGrid->addWidget(m_sbTickness, 2, 2);
    fontsLayout->addWidget(vector);
    fontsLayout->addStretch();
    // Connected by name, as the form's automatic connection would.
    QMetaObject::connectSlotsByName(this);

    m_dbbButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    m_dbbButtons->setObjectName(QStringLiteral("dbbButtons"));
    layout->addWidget(m_dbbButtons);
    // OK leads to the dialog's own accept, which can return without closing; the button box itself
    // closes nothing.
    connect(m_dbbButtons, &QDialogButtonBox::accepted, this, &AppPreferencesDialog::accept);
    connect(m_dbbButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(520, 400);
}

// A stored size outside the presets is appended last, so that it can be shown and kept: 900 gives
// 800, 1024, 1240, 1600, -1, 900. A preset is not repeated, and 0 or a negative value adds
// nothing; -1, the original size, is already there.
QList<int> AppPreferencesDialog::importSizeValues(int stored)
{
    QList<int> values{ 800, 1024, 1240, 1600, -1 };
    if (stored > 0 && !values.contains(stored))
        values.append(stored);
    return values;
}

// Filters without regard to case but returns the keys in their given order and spelling:
// "Windows", "Motif", "Fusion" gives "Windows", "Fusion". The key "windowsxp" is dropped only for
// the version name "WV_98".
QStringList AppPreferencesDialog::offeredStyles(const QStringList &keys, const QString &windowsVersion)
{
    QStringList excluded = QStringLiteral("cde,motif").split(QLatin1Char(','));
    if (windowsVersion == QLatin1String("WV_98"))
        excluded << QStringLiteral("windowsxp");
    QStringList offered;
    for (const QString &key : keys)
        if (!excluded.contains(key.toLower()))
            offered.append(key);
    return offered;
}

// Finds the page from the action that sent the signal. Called directly, there is no sender,
// indexOf gives -1 and nothing changes. Unchecking the other actions emits toggled but not
// triggered, so this slot does not call itself again.
void AppPreferencesDialog::changePage()
{
    auto *sender = qobject_cast<QAction *>(QObject::sender());
    const int page = m_actions.indexOf(sender);
    if (page < 0)
        return;
    for (QAction *action : std::as_const(m_actions))
        if (action != sender)
            action->setChecked(false);
    m_stackedWidget->setCurrentIndex(page);
}

// Checked means the system's browser: its path, or a placeholder text when none is found, is shown
// greyed. Unchecked brings back m_shownBrowserPath for editing. The group box has already enabled
// or disabled its children the other way round when toggled arrives, so both widgets must be set
// here.
void AppPreferencesDialog::onCheckBrowser(bool checked)
{
    if (checked) {
        const QString system = defaultBrowserPath();
        m_leCustomBrowser->setText(system.isEmpty() ? tr("system default browser") : system);
    } else {
        m_leCustomBrowser->setText(m_shownBrowserPath);
    }
    m_leCustomBrowser->setEnabled(!checked);
    m_tbCustomBrowser->setEnabled(!checked);
}

void AppPreferencesDialog::onBrowseFile()
{
    const QString file = ModalSeam::openFileName(this, tr("Choose a file to open"), m_shownBrowserPath,
                                                 tr("executable_browser_program") + QStringLiteral(" (*.*)"),
                                                 QStringLiteral("AppPreferencesDialog"));
    // A cancelled chooser returns an empty string; the member and the field then keep the former
    // path.
    if (file.isEmpty())
        return;
    m_shownBrowserPath = file;
    m_leCustomBrowser->setText(file);
}

void AppPreferencesDialog::onQualitySliderChanged(int value)
{
    m_lPercentQuality->setText(QString::number(value) + QStringLiteral(" %"));
}

void AppPreferencesDialog::onHelp()
{
    Help::showTopic(HelpTopics::preferences());
}

void AppPreferencesDialog::on_btResetTextVectorSettings_clicked()
{
    // Setting the spin boxes moves the paired sliders too. The settings themselves change only on
    // OK, so Cancel drops the reset.
    m_sbTickness->setValue(recommendedThickness);
    m_sbSharpness->setValue(recommendedSharpness);
}

// Shows the folder OK would use in this state. The chosen folder stays in m_customDataFolder when
// the group is unticked, so ticking it again brings it back.
void AppPreferencesDialog::onCustomDataFolder(bool checked)
{
    // Until another folder is chosen, the one in use stays shown.
    m_leDataFolder->setText(checked && !m_customDataFolder.isEmpty() ? m_customDataFolder
                                                                     : ApplicationSettings::defaultDataFolder());
    m_leDataFolder->setEnabled(checked);
    m_tbDataFolder->setVisible(checked);
}

void AppPreferencesDialog::onBrowseDataFolder()
{
    const QString start = m_customDataFolder.isEmpty() ? ApplicationSettings::defaultDataFolder() : m_customDataFolder;
    const QString folder = ModalSeam::existingDirectory(this, tr("Choose a global data folder"), start,
                                                        QStringLiteral("AppPreferencesDialog"));
    if (folder.isEmpty())
        return;
    // Only remembered here; whether it can be written to is tested by dataFolderUsable when OK is
    // clicked.
    m_customDataFolder = folder;
    m_leDataFolder->setText(folder);
}

// The chosen data folder must be a folder we can write "settings.xml" into.
bool AppPreferencesDialog::dataFolderUsable(QString *folder) const
{
    *folder = m_gbDataFolder->isChecked() ? m_customDataFolder : QString();
    // Empty stands for the default folder, whether the group is unticked or ticked with nothing
    // chosen, and is accepted without a test.
    if (folder->isEmpty())
        return true;
    const QFileInfo info(*folder);
    // A folder that no longer exists fails isDir and is refused too. The path is already in the
    // output parameter, so accept can name it in its message.
    return info.isDir() && info.isWritable();
}

// Works in a fixed order: check the folder, take a snapshot, copy the widgets into the settings,
// save, then update the running program. Both failures return with the dialog still open, so the
// user can correct the cause and click OK again.
void AppPreferencesDialog::accept()
{
    ApplicationSettings &settings = ApplicationSettings::instance();
    QString customFolder;
    if (!dataFolderUsable(&customFolder)) {
        StylizedMessageBox::showMessage(this, windowTitle(), tr("no write access on user path %1").arg(customFolder),
                                        tr("Choose a new empty data folder"), QString(), QDialogButtonBox::Ok);
        return;
    }
    // Nothing is applied before the preferences are written: refused, they
    // are put back whole (the data folder too), and the language and style
    // in use never changed, so Cancel then leaves everything as it was.
    const QString customBefore = ApplicationSettings::customDataFolder();
    ApplicationSettings before;
    before.copyFrom(&settings);
    // Captures local variables by reference, so it may run only inside accept. The data folder is
    // kept apart from the settings object and needs its own restore.
    const auto putBack = [&settings, &before, &customBefore] {
        ApplicationSettings::setCustomDataFolder(customBefore);
        settings.copyFrom(&before);
        // Not stored while empty, so not copied back when it was.
        settings.setInternetBrowser(before.internetBrowser());
    };
    // The settings of a data folder that already has them are read first, so
    // that what this dialog does not show survives the change.
    const QString oldFolder = ApplicationSettings::dataFolder();
    // Switched before the file test because settingsFilePath is then asked about the new folder.
    // Loading must also precede the assignments below, or the file's values would replace what the
    // user just chose.
    ApplicationSettings::setCustomDataFolder(customFolder);
    if (ApplicationSettings::dataFolder() != oldFolder && QFileInfo::exists(ApplicationSettings::settingsFilePath()))
        settings.load();

    QString newLanguage;
    if (m_cbLanguages->currentIndex() >= 0) {
        const QString code = m_cbLanguages->currentData().toString();
        // Compared with the language in use, so an unchanged choice leaves newLanguage empty and
        // no switch follows the save.
        if (code != currentLanguage()) {
            settings.setApplicationLanguage(code);
            newLanguage = code;
        }
    }
    QString newStyle;
    if (m_cbSkin->currentIndex() >= 0) {
        const QString style = m_cbSkin->currentData().toString();
        // Compared with the stored style, not the running one. With none stored, the preselected
        // style differs from the empty string and is written at the first OK.
        if (style != settings.applicationStyle()) {
            settings.setApplicationStyle(style);
            newStyle = style;
        }
    }
    settings.setLocalFlashPlayerTrustEnabled(m_cbFlashLocalSecurity->isChecked());
    const QString shownBrowserPath = m_leCustomBrowser->text();
    // A ticked group stores an empty path, so the system browser's path or placeholder shown in
    // the field never ends up in the settings.
    const QString storedBrowser = m_gbNavigator->isChecked() ? QString() : shownBrowserPath;
    settings.setInternetBrowser(storedBrowser.trimmed());
    settings.imageSettings().setDefaultQuality(m_sQuality->value());
    if (m_cbImageSurface->currentIndex() >= 0)
        settings.imageSettings().setMaxImportSize(m_cbImageSurface->currentData().toInt());
    // The record is changed as a copy and handed back whole. The step is passed even when the grid
    // is off.
    FrameworkComponentSettings grid = settings.frameworkComponentSettings();
    grid.setMagneticGrid(m_gbGrid->isChecked(), m_sStep->value());
    grid.setComponentAttraction(m_cbAttraction->isChecked());
    settings.setFrameworkComponentSettings(grid);
    QListWidgetItem *format = m_lwImageFormat->currentItem();
    settings.imageSettings().setDropOptions(m_cbImageAlwaysShowDialog->isChecked(),
                                            format ? format->text() : QStringLiteral("JPEG"));
    settings.fontRenderingSettings().setThickness(m_sbTickness->value());
    settings.fontRenderingSettings().setSharpness(m_sbSharpness->value());
    // Closed only once written: a dialog that went away would show them kept.
    QString error;
    // Everything above changed only the settings in memory, so putBack is enough to undo it when
    // the write fails.
    if (!settings.saveFile(ApplicationSettings::settingsFilePath(), QString(), &error)) {
        putBack();
        // The error text is escaped so that characters such as < are not taken for markup.
        StylizedMessageBox::showMessage(this, windowTitle(), tr("Your preferences could not be written: %1.").arg(error.toHtmlEscaped()),
                                        tr("Make room on the disk that holds your data folder (or make it writable "
                                           "again), then click OK again."),
                                        QString(), QDialogButtonBox::Ok);
        return;
    }
    // Written: now the interface takes them.
    m_shownBrowserPath = shownBrowserPath;
    m_storedBrowser = storedBrowser;
    // Takes the path from the settings rather than the field, so the launcher gets the trimmed
    // value, or an empty one for the system's browser.
    QvBrowserLauncher::setBrowserPath(settings.internetBrowser());
    // An installed switcher replaces setCurrentLanguage entirely. Either way the help language
    // follows, and languageChanged() tells the caller afterwards.
    if (!newLanguage.isEmpty()) {
        if (languageSwitcher())
            languageSwitcher()(newLanguage);
        else
            setCurrentLanguage(newLanguage);
        m_languageChanged = true;
        Help::setLanguage(newLanguage);
    }
    if (!newStyle.isEmpty() && qobject_cast<QApplication *>(QCoreApplication::instance()))
        QApplication::setStyle(newStyle);
    QDialog::accept();
}

#include "moc_AppPreferencesDialog.cpp"
