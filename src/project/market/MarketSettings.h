#pragma once

#include "core/xml/XmlMapping.h"
#include "model/link/HyperLink.h"

#include <QString>
#include <QStringList>

class ProjectVisitor;
class WebProject;

// The site's shop settings ("market_settings.xml" in the site folder): money,
// taxes, shipping, countries, payments, the buyer form, promotional codes and
// the link to the conditions of sale. Each open site owns its record
// (WebProject::marketSettings); the shop options dialog edits a copy and
// writes it back. The user's default shop settings use the same layout.
class MarketSettings : public XmlMapping
{
public:
    static constexpr int attachedFileSlots = 5;

    MarketSettings();
    MarketSettings(const MarketSettings &) = default;
    MarketSettings &operator=(const MarketSettings &) = default;
    ~MarketSettings() override;

    // The shop settings the site owns; null without a site.
    static MarketSettings *instance(WebProject *project);
    // Resets the site's record to the defaults and reads the site's file.
    static bool load(WebProject *project);
    // Writes the site's record to its file.
    static bool save(WebProject *project);
    // Resets the record to the defaults and reads the file at the path, which
    // the record then belongs to (a missing file leaves the defaults).
    bool readSiteFile(const QString &path);
    static QString filePath(WebProject *project);

    static QString fileName() { return QStringLiteral("market_settings.xml"); }
    static QString rootName() { return QStringLiteral("MarketOptions"); }
    // The site folder whose settings are held; empty when none.
    QString siteFolder() const;
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }

    // "currency_code", filled with the default currency on first use.
    QString currencyCode();
    QString storedCurrencyCode() const { return m_currencyCode; }
    void setCurrencyCode(const QString &code) { m_currencyCode = code; }
    QString currencyFormat() { return currencyFormatOf(currencyCode()); }
    static QString currencyFormatOf(const QString &code);
    static const QStringList &paypalCurrencies();
    // Decimals of the currency's amounts: its minor unit (ISO 4217), and
    // none for the currencies PayPal takes only in whole units (HUF, TWD).
    // Two for a code not known.
    int currencyDecimals() { return currencyDecimalsOf(currencyCode()); }
    static int currencyDecimalsOf(const QString &code);
    // An amount as the published shop writes it: rounded to the currency's
    // decimals, halves up, with every decimal shown ("1.20", "1500", "1.250").
    static QString moneyText(double amount, int decimals);

    QString weightUnit() const { return weightUnitName(weightType); }
    static QString weightUnitName(int type);
    bool isPaymentConfigured() const;

    QStringList priorityCountries() const { return m_priorityCountries; }
    void setPriorityCountries(const QStringList &codes) { m_priorityCountries = codes; }
    QStringList preferredCountries() const { return m_preferredCountries; }
    void setPreferredCountries(const QStringList &codes) { m_preferredCountries = codes; }
    static QStringList defaultPriorityCountries();
    static QStringList allCountryCodes();

    // Numbers of the list entries (rates, thresholds, amounts, promotional
    // values): the six-digit general form when it gives the value back
    // exactly, else as many digits as needed, so no price is silently rounded.
    static QString numberText(double value);

    // Hands the settings' links to a query; a removal that changed one is
    // written at once, as the record is not saved with the project.
    void registerResources(ProjectVisitor *visitor);

    QString rootTag() const override { return rootName(); }
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

    QStringList tvaType;
    QStringList tva;
    int globalTvaType = 0;
    QStringList shippingExtraCountries;
    QStringList shippingExtraWeightCountries;
    QStringList shippingPrice;
    QStringList shippingWeight;
    int shippingMode = 0;
    QStringList listTypePayment;
    HyperLink linkSaleCondition;
    int weightType = 0;
    bool useProgressiveShipping = false;
    bool useExtraShipping = false;
    QString emailPaypalAccount;
    bool useNativePaypalCart = true;
    QString emailMarketNotification;
    QString sellerAddress;
    QString bankAccountInformations;
    QString defaultSelectedCountry;
    QStringList listFormFields;
    QStringList listMandatoryFormFields;
    bool usePromoCodes = false;
    QStringList listPromotionalCodes;
    QString bankScript;
    bool sendCopyEmailToBuyer = false;
    HyperLink bankScriptAttachedFiles[attachedFileSlots];
    bool useCustomPaymentFormScript = false;
    QString customPaymentFormScript;
    HyperLink customPaymentFormScriptAttachedFiles[attachedFileSlots];

private:
    QStringList m_priorityCountries;
    QStringList m_preferredCountries;
    QString m_currencyCode;
    QString m_path;
    // Set on the record a site owns (a removal of a link writes it at once);
    // never carried by a copy, such as the one the options dialog edits.
    struct SiteRecordFlag
    {
        bool on = false;
        SiteRecordFlag() = default;
        SiteRecordFlag(const SiteRecordFlag &) {}
        SiteRecordFlag &operator=(const SiteRecordFlag &) { return *this; }
    } m_siteRecord;
};
