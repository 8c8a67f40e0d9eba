#pragma once

#include "model/background/PageProperties.h"
#include "model/language/LanguageDependantDataList.h"

#include <QDialog>
#include <QPointer>

class ComboBoxLanguages;
class PickerEditStringWidget;
class QAction;
class QCheckBox;
class QDialogButtonBox;
class QFrame;
class QPlainTextEdit;
class QLineEdit;
class QStackedWidget;
class QToolBar;
class TemplatePageBgPropertiesWidget;
class WebPageData;
class WebPageStandardBgPropsWidget;
class WebProject;

// The properties of the page shown: background and workspace or master page,
// title, keywords and description per language, protection, multilanguage
// mark, head code, custom page name and under-construction mark. It edits
// copies of the page's properties and language data, which the page view
// applies after Accepted; only the under-construction mark is written into the
// page by the dialog itself, on acceptance.
class WebPagePropertiesDlg : public QDialog
{
    Q_OBJECT

public:
    WebPagePropertiesDlg(QWidget *parent, const QString &defaultTab, WebPageData *page,
                         const PageProperties &properties, bool multilanguage, const QString &language,
                         const LanguageDependantDataList &languageData);

    bool isMultilanguage() const { return m_multilanguage; }
    const PageProperties &pageProperties() const { return m_properties; }
    bool isProtected() const { return m_protected; }
    const LanguageDependantDataList &languageData() const { return m_languageData; }

    // Length limits of a custom page name (an empty name is allowed too).
    static constexpr int minimumNameLength = 5;
    static constexpr int maximumNameLength = 32;

    ComboBoxLanguages *languageBox() const;
    WebPageStandardBgPropsWidget *standardBackground() const;
    TemplatePageBgPropertiesWidget *templateChooser() const;
    QToolBar *toolBar() const { return m_toolBar; }
    QStackedWidget *stack() const { return m_stackedWidget; }

public slots:
    void changePage();
    void checkboxTemplateChange(bool on);
    void onLanguageChange(const QString &language);
    void checkboxEnabledMultilangage(bool on);
    void accept() override;

private:
    void buildForm();
    void loadLanguageData(const QString &language);
    void storeLanguageData();
    // A language's texts, when it has none, start as the page's texts without language.
    void startLanguageData(const QString &language);
    bool nameUsedElsewhere(const QString &name) const;

    QPointer<WebProject> m_project;
    PageProperties m_properties;
    bool m_protected = false;
    bool m_multilanguage = false;
    WebPageData *m_page = nullptr;
    QPointer<WebPageStandardBgPropsWidget> m_standardBg;
    QPointer<TemplatePageBgPropertiesWidget> m_templateBg;
    QPointer<ComboBoxLanguages> m_languageBox;
    LanguageDependantDataList m_languageData;

    QToolBar *m_toolBar = nullptr;
    QAction *m_aBackground = nullptr;
    QAction *m_aReferencement = nullptr;
    QAction *m_aProtection = nullptr;
    QAction *m_aMultilanguage = nullptr;
    QAction *m_aAdvanced = nullptr;
    QStackedWidget *m_stackedWidget = nullptr;
    QWidget *m_wBackground = nullptr;
    QWidget *m_wReferencement = nullptr;
    QWidget *m_wProtection = nullptr;
    QWidget *m_wMultilanguage = nullptr;
    QWidget *m_wAdvanced = nullptr;
    QCheckBox *m_checkboxUseTemplate = nullptr;
    QFrame *m_fLanguage = nullptr;
    QLineEdit *m_editWebTitle = nullptr;
    QLineEdit *m_editWebKeywords = nullptr;
    QLineEdit *m_editWebDescription = nullptr;
    QCheckBox *m_checkboxProtected = nullptr;
    QCheckBox *m_checkBoxMultilangage = nullptr;
    QPlainTextEdit *m_editHeadCode = nullptr;
    PickerEditStringWidget *m_editPageName = nullptr;
    QCheckBox *m_cbUnderConstruction = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QString m_customName;
};
