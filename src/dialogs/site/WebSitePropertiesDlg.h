#pragma once

#include "model/language/ProjectLanguages.h"
#include "project/settings/ProjectGeneralSettings.h"

#include <QDialog>

class PickerBoolCheckWidget;
class PickerBoolGroupWidget;
class PickerImageWidget;
class QAction;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolBar;
class StylizedGroupButton;

// The site properties: page encoding, default texts per language, site map,
// languages and message language, page protection, head code, favicon,
// screenshot, two options of the generated pages and the generation mode. It
// edits copies of the site's settings and languages, which the caller reads
// back after Accepted; only a chosen screenshot is written into the site
// folder at once.
class WebSitePropertiesDlg : public QDialog
{
    Q_OBJECT

public:
    WebSitePropertiesDlg(QWidget *parent, const QString &pageName, const ProjectGeneralSettings &settings,
                         const ProjectLanguages &languages, const QString &language);

    const ProjectGeneralSettings &generalSettings() const { return m_settings; }
    const ProjectLanguages &languages() const { return m_languages; }
    QString editedLanguage() const { return m_editedLanguage; }

    // The image written as "screenshot/ascreen.jpg": fitted into 120 x 90.
    static QImage screenshotImage(const QImage &picture);
    // Writes it atomically; false (file left as it was) on failure.
    static bool writeScreenshot(const QImage &picture, const QString &siteFolder);
    // The generation mode a site's flags stand for: 1 HTML, 2 Flash, 3 Flash
    // with an HTML version.
    static int renderingMode(const ProjectGeneralSettings &settings);
    // A head code saved by the rich-text editor of old versions: the whole
    // document header of that editor, not merely the word "qrichtext".
    static bool isLegacyRichText(const QString &code);

public slots:
    void accept() override;
    void screenshotChange();
    void chooseScreenshot();
    void currentIndexMessageLanguageChanged(int index);
    void onDefaultGenerationLanguageChange(int index);
    void onAddLang();
    void onRemoveLang();
    void onUpLang();
    void onDownLang();
    void checkboxLanguageChange(bool on);
    void onLanguageChange(const QString &lang);
    void checkboxBlockMouseRightClicChange(bool on);
    void onEditPasswordChange(const QString &pwd);

private slots:
    void changePage();

private:
    void buildForm();
    void fillLanguageList();
    void loadLanguageTexts(const QString &code);
    void storeLanguageTexts();
    // A language's texts, when it has none, start as the site's texts without language.
    void startLanguageTexts(const QString &code);
    void refreshLanguageChoices();
    QStringList listedCodes() const;
    void installChoices(QComboBox *box, const QStringList &codes);
    static QString comboCode(const QComboBox *box, int index);
    void addLanguageItem(const QString &code);
    QString siteFolder() const;

    ProjectGeneralSettings m_settings;
    ProjectLanguages m_languages;
    QString m_editedLanguage;
    bool m_languagesTouched = false;

    QToolBar *m_toolBar = nullptr;
    QList<QAction *> m_actions;
    QStackedWidget *m_stackedWidget = nullptr;
    QComboBox *m_cbPageEncoding = nullptr;
    QComboBox *m_cbLangChooser = nullptr;
    QLabel *m_lReferencementLanguage = nullptr;
    QLineEdit *m_editTitle = nullptr;
    QLineEdit *m_editKeywords = nullptr;
    QLineEdit *m_editDescription = nullptr;
    QCheckBox *m_cbAutomaticSiteMap = nullptr;
    QGroupBox *m_gbMultilanguage = nullptr;
    QListWidget *m_listLanguages = nullptr;
    StylizedGroupButton *m_groupMultilangButtons = nullptr;
    QComboBox *m_cbDefaultLanguage = nullptr;
    QLineEdit *m_editPassword = nullptr;
    QLabel *m_passwordStrength = nullptr;
    QLabel *m_passwordWarning = nullptr;
    QCheckBox *m_cbBlockRightClic = nullptr;
    QPlainTextEdit *m_editHeadCode = nullptr;
    PickerImageWidget *m_favicon = nullptr;
    PickerBoolGroupWidget *m_gbEnableScreenshot = nullptr;
    PickerBoolCheckWidget *m_cbScreenshotAuto = nullptr;
    QPushButton *m_btChooseScreenshot = nullptr;
    QLabel *m_labelPreviewScreenshot = nullptr;
    QCheckBox *m_cbFfPatch = nullptr;
    QCheckBox *m_cbCompressXml = nullptr;
    QComboBox *m_cbTypeRendering = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
