#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolBar;
class QToolButton;

// The application preferences: widget style, data folder, image import
// defaults, web browser, Flash trust file, interface language, magnetic grid
// and text vectorisation. It edits the process-wide settings and saves
// "settings.xml" when accepted; a new language and style take effect at once.
class AppPreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AppPreferencesDialog(QWidget *parent = nullptr);

    bool languageChanged() const { return m_languageChanged; }

    // The items of the maximum import size box (data values, in order) for a
    // stored size.
    static QList<int> importSizeValues(int stored);
    // The style keys offered from the platform's keys.
    static QStringList offeredStyles(const QStringList &keys, const QString &windowsVersion);

    // What installs a new interface language (setCurrentLanguage by default;
    // tests count the calls). Empty restores the default.
    static void setLanguageSwitcher(std::function<void(const QString &)> switcher);

public slots:
    void accept() override;
    void changePage();
    void onCheckBrowser(bool checked);
    void onBrowseFile();
    void onQualitySliderChanged(int value);
    void onHelp();
    void on_btResetTextVectorSettings_clicked();
    void onCustomDataFolder(bool checked);
    void onBrowseDataFolder();

private:
    void buildForm();
    bool dataFolderUsable(QString *folder) const;

    bool m_languageChanged = false;
    QString m_storedBrowser;
    QString m_shownBrowserPath;
    QString m_customDataFolder;

    QToolBar *m_toolBar = nullptr;
    QList<QAction *> m_actions;
    QStackedWidget *m_stackedWidget = nullptr;
    QComboBox *m_cbSkin = nullptr;
    QGroupBox *m_gbDataFolder = nullptr;
    QLineEdit *m_leDataFolder = nullptr;
    QToolButton *m_tbDataFolder = nullptr;
    QSlider *m_sQuality = nullptr;
    QLabel *m_lPercentQuality = nullptr;
    QComboBox *m_cbImageSurface = nullptr;
    QCheckBox *m_cbImageAlwaysShowDialog = nullptr;
    QListWidget *m_lwImageFormat = nullptr;
    QGroupBox *m_gbNavigator = nullptr;
    QLineEdit *m_leCustomBrowser = nullptr;
    QToolButton *m_tbCustomBrowser = nullptr;
    QCheckBox *m_cbFlashLocalSecurity = nullptr;
    QComboBox *m_cbLanguages = nullptr;
    QGroupBox *m_gbGrid = nullptr;
    QSlider *m_sStep = nullptr;
    QSpinBox *m_sbStep = nullptr;
    QCheckBox *m_cbAttraction = nullptr;
    QSlider *m_sSharpness = nullptr;
    QSpinBox *m_sbSharpness = nullptr;
    QSlider *m_sTickness = nullptr;
    QSpinBox *m_sbTickness = nullptr;
    QDialogButtonBox *m_dbbButtons = nullptr;
};
