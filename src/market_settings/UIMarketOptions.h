/*
 * Declares the dialog that edits a shop's settings, and the state it keeps between loading and
 * saving. m_settings is the copy that is read and written, while the option maps, the promotional
 * codes and the widgets hold edits that saveSettings() gathers into it. The init slots prepare the
 * lists, the refresh slots show stored values in them, and the write methods carry the edits back.
 * Code reading settingsCopy() while the dialog is open therefore sees most edits only after a
 * save.
 */
#pragma once

#include "market_settings/MarketPaymentOptionKeys.h"
#include "market_settings/ProgressiveValuePair.h"
#include "market_settings/TaxOption.h"
#include "project/market/MarketSettings.h"

#include <QDialog>
#include <QMap>
#include <QSet>
#include <QStringList>

// Forward declarations are enough for classes used only through pointers; MarketSettings and
// TaxOption are held by value and need their full headers.
class ProgressiveValuesEditor;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class StylizedButton;
class StylizedGroupButton;
class WebProject;

// The shop options of the open site: currency, accepted payments, conditions
// of sale, notifications, countries, taxes, shipping, the buyer form,
// promotional codes and a custom payment form. Edits its own copy of the
// site's shop settings; an accepted run writes "market_settings.xml" and
// reloads the shared record. The seller may keep one set of settings as
// personal defaults in the data folder.
class UIMarketOptions : public QDialog
{
    Q_OBJECT

public:
    // The options of site (none: only the personal defaults); the dialogs
    // it opens work on the same site.
    UIMarketOptions(QWidget *parent, WebProject *site);
    ~UIMarketOptions() override;

    // An empty path reads the open site's settings, any other path a settings file. Returns false,
    // with the widgets unchanged, if that file cannot be loaded.
    bool loadSettings(const QString &path);
    // Takes the path in the same way as loadSettings(). Returns false when a check refuses the
    // input or the file cannot be written.
    bool saveSettings(const QString &path);

    // The codes of the ticked methods, in the order of the list.
    QStringList acceptedPaymentTypes() const;
    QStringList shopCountries() const;
    QString currentCurrencySymbol() const;
    // Also updates the edit and arrow buttons of the payment list.
    void refreshPaypalWarning(const QString &currencyCode);

    // The defaults file in the data folder.
    static QString defaultsFilePath();

    // What tests and the screenshots look at.
    const MarketSettings &settingsCopy() const { return m_settings; }
    // The working values, which can be ahead of settingsCopy() until the next save.
    const MarketOptionsMap &paymentOptions() const { return m_paymentOptions; }
    const MarketOptionsMap &paymentFormOptions() const { return m_paymentFormOptions; }
    const QStringList &promotionalCodes() const { return m_promoCodes; }
    const QMap<QString, TaxOption> &countryTaxes() const { return m_taxes; }
    QTabWidget *tabs() const { return m_twPages; }

public slots:
    // Closes the dialog only if saving succeeds.
    void accept() override;

protected slots:
    void onTypePaymentChanged(QListWidgetItem *item);
    void initGeneral();
    void refreshGeneral();
    void initTVA();
    void refreshTVA();
    void initShipping();
    void refreshShipping();
    void initShippingPrice();
    void refreshShippingPrice();
    void initShippingWeight();
    void refreshShippingWeight();
    void initPCAll();
    void refreshPCAll();
    void refreshPCPriority();
    void refreshPCPreferred();
    void initForm();
    void refreshForm();
    void refreshExtra();
    // Run before refreshGlobal(): it empties and rebuilds lists whose entries the refresh then
    // ticks and selects.
    void initGlobal();
    void refreshGlobal();
    // index is a row of the currency box; the code is read from that row's item data.
    void onCurrencyChange(int index);
    void on_lwAcceptedPayment_itemActivated(QListWidgetItem *item);
    void on_lwAcceptedPayment_itemSelectionChanged();
    void onAcceptedPaymentEdit();
    void onAcceptedPaymentUp();
    void onAcceptedPaymentDown();
    void on_pbEditSaleConditionLink_clicked();
    void on_pbSaveDefault_clicked();
    void on_pbLoadDefault_clicked();
    void on_pbDefaultCountry_clicked();
    void on_pbResetDefaultCountry_clicked();
    void on_lwTVACountries_itemSelectionChanged();
    void on_pbEditTVA_clicked();
    void on_pbEditShipping_clicked();
    void bgGroupShipping_buttonClicked(int id);
    void on_gbShipping_toggled(bool on);
    void on_gbExtraShipping_toggled(bool on);
    void on_lwShippingCountries_itemSelectionChanged();
    void onPCPriorityAdd();
    void onPCPriorityRemove();
    void onPCPriorityUp();
    void onPCPriorityDown();
    void onPCPreferredAdd();
    void onPCPreferredRemove();
    void on_lwPCAll_itemSelectionChanged();
    void on_lwPCPriority_itemSelectionChanged();
    void on_lwPCPreferred_itemSelectionChanged();
    void on_lwOptionalFormEntries_itemSelectionChanged();
    void on_lwFormEntries_itemSelectionChanged();
    void onFormEntryAdd();
    void onFormEntryRemove();
    void on_sbPromotionOptions_clicked();
    void on_pbEditCustomPaymentForm_clicked();
    void on_cbMandatoryFormEntry_clicked(bool checked);
    void on_dbbButtons_helpRequested();

private:
    void buildForm();
    void buildGeneralTab();
    void buildCountriesTab();
    void buildShippingTab();
    void buildTaxesTab();
    void buildFormTab();
    void buildExtraTab();
    // slot has to be a member function without arguments, so handlers that take an item or a flag
    // do not fit here.
    StylizedButton *addGroupButton(StylizedGroupButton *group, const QString &icon, const QString &toolTip,
                                   void (UIMarketOptions::*slot)());
    // Needs the widgets, so it is called after buildForm().
    void connectForm();
    void fillCurrencies();
    void disableSelectionButtons();
    void refreshSaleConditionText();
    void addCountries(QStringList list, QListWidget *from, bool priority);
    void removeCountries(QListWidget *from, bool priority);
    void movePriority(bool up);
    bool confirmNonUniformEdit();
    QString countryText(const QString &code) const;
    void moveFormItem(QListWidgetItem *item, QListWidget *to);

    // The write methods only fill m_settings. saveSettings() calls them once its checks have
    // passed and before writeFile().
    void writeGeneralAndExtra(const QString &notification, const QStringList &payments);
    void writeTaxes();
    void writeShipping();
    void writeForm();
    // Saves m_settings to path, or to the site's file if path is empty; only the latter reloads
    // the shared record.
    bool writeFile(const QString &path);
    // An empty reason leaves just the path in the message; otherwise the reason follows it after a
    // colon.
    void reportWriteFailure(const QString &path, const QString &reason);

    // The dialog's own copy. Loading a defaults file merges into it, so fields missing from the
    // file keep their earlier values.
    MarketSettings m_settings;
    // Keyed by MarketPaymentKeys. The attached files are held as one QList<HyperLink> without
    // gaps, not as the fixed slots of m_settings.
    MarketOptionsMap m_paymentOptions;
    // Keyed by MarketPaymentFormKeys, with its files held in the same way.
    MarketOptionsMap m_paymentFormOptions;
    QStringList m_promoCodes;
    // Currency code to displayed name. The map runs in code order, which settles ties when the
    // names are sorted.
    QMap<QString, QString> m_currencyNames;
    QMap<QString, TaxOption> m_taxes;
    QMap<QString, ProgressiveValuePairList> m_extraPrice;
    QMap<QString, ProgressiveValuePairList> m_extraWeight;
    QStringList m_formKeys;
    QSet<QString> m_formAlways;
    QSet<QString> m_formFixed;
    QMap<QString, QListWidgetItem *> m_formItems;
    // Taken once in the constructor; sets the language by which currency names are sorted.
    QString m_language;

    QButtonGroup *m_bgTVA = nullptr;
    QButtonGroup *m_bgShipping = nullptr;

    QTabWidget *m_twPages = nullptr;
    // General
    QComboBox *m_cbUsedCurrency = nullptr;
    // Each item carries its payment code under Qt::UserRole; the tick means accepted, and the row
    // order is saved with it.
    QListWidget *m_lwAcceptedPayment = nullptr;
    StylizedGroupButton *m_sgbPaymentList = nullptr;
    StylizedButton *m_paymentEdit = nullptr;
    // Enabled only while the topmost selected method is below the first row.
    StylizedButton *m_paymentUp = nullptr;
    StylizedButton *m_paymentDown = nullptr;
    QPushButton *m_pbEditSaleConditionLink = nullptr;
    QLabel *m_lSaleConditionLinkInfos = nullptr;
    QLineEdit *m_leEmailMarketNotification = nullptr;
    // Shown while PayPal is ticked together with a currency it does not take.
    QLabel *m_paypalWarning = nullptr;
    QCheckBox *m_cbCopyToBuyer = nullptr;
    // Countries
    QListWidget *m_lwPCAll = nullptr;
    QListWidget *m_lwPCPriority = nullptr;
    QListWidget *m_lwPCPreferred = nullptr;
    StylizedGroupButton *m_sgbPCPriority = nullptr;
    StylizedGroupButton *m_sgbPCPriorityRight = nullptr;
    StylizedGroupButton *m_sgbPCPreferred = nullptr;
    StylizedButton *m_priorityAdd = nullptr;
    StylizedButton *m_priorityRemove = nullptr;
    StylizedButton *m_priorityUp = nullptr;
    StylizedButton *m_priorityDown = nullptr;
    StylizedButton *m_preferredAdd = nullptr;
    StylizedButton *m_preferredRemove = nullptr;
    QLabel *m_lDefaultCountry = nullptr;
    QPushButton *m_pbDefaultCountry = nullptr;
    StylizedButton *m_pbResetDefaultCountry = nullptr;
    // Shipping
    QGroupBox *m_gbShipping = nullptr;
    QStackedWidget *m_swShipping = nullptr;
    ProgressiveValuesEditor *m_pveShippingPrice = nullptr;
    ProgressiveValuesEditor *m_pveShippingWeight = nullptr;
    QGroupBox *m_gbExtraShipping = nullptr;
    QListWidget *m_lwShippingCountries = nullptr;
    StylizedButton *m_pbEditShipping = nullptr;
    // The item data is the stored weightType: 0 for kilogram, 1 for pound.
    QComboBox *m_cbWeightType = nullptr;
    QRadioButton *m_rbShippingPrice = nullptr;
    QRadioButton *m_rbShippingWeight = nullptr;
    // Taxes
    QListWidget *m_lwTVACountries = nullptr;
    StylizedButton *m_pbEditTVA = nullptr;
    QGroupBox *m_wTVAMode = nullptr;
    QRadioButton *m_rbNoTVA = nullptr;
    QRadioButton *m_rbTVAInPrice = nullptr;
    QRadioButton *m_rbTVAInFinalPrice = nullptr;
    // Payment form
    QListWidget *m_lwOptionalFormEntries = nullptr;
    QListWidget *m_lwFormEntries = nullptr;
    QCheckBox *m_cbMandatoryFormEntry = nullptr;
    StylizedGroupButton *m_sgbFormEntries = nullptr;
    StylizedButton *m_formAdd = nullptr;
    StylizedButton *m_formRemove = nullptr;
    // Extra
    QGroupBox *m_gbPromoCodes = nullptr;
    QPushButton *m_sbPromotionOptions = nullptr;
    // Its check box is stored as a switch of its own; the script is kept while it is off.
    QGroupBox *m_gbUseCustomPaymentForm = nullptr;
    QPushButton *m_pbEditCustomPaymentForm = nullptr;
    // Below the tabs
    QPushButton *m_pbSaveDefault = nullptr;
    // Enabled once the defaults file exists.
    QPushButton *m_pbLoadDefault = nullptr;
    QDialogButtonBox *m_dbbButtons = nullptr;
};
