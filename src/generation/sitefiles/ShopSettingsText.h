#pragma once

// The shop part of the site global settings: the XML element and the script
// members the generated site's shop reads. Numbers that go into script are
// parsed and written back as numbers, so a stray character in a rate or an
// amount cannot break the settings script.

#include <QSet>
#include <QString>
#include <QStringList>

// The shop values the site global settings carry.
struct ShopValues
{
    QString currencyCode = QStringLiteral("EUR");
    QString currencyFormat;
    int currencyDecimals = 2;
    QStringList paymentTypes;
    QStringList preferredCountries;
    QStringList priorityCountries;
    int shippingMode = 1;
    bool progressiveShipping = false;
    QStringList shippingPrice;
    QStringList shippingWeight;
    bool extraShipping = false;
    QStringList extraCountries;
    QStringList extraWeightCountries;
    int taxType = 0;
    QStringList taxRates;
    QString saleConditionXml;    // the link's page-data form
    QString saleConditionScript; // the link's script object
    int weightType = 0;
    QString paypalAccount;
    QString sellerAddress;
    QString bankAccount;
    QString defaultCountry;
    QStringList formFields;
    QStringList mandatoryFormFields;
    bool promoCodes = false;
    QStringList promoCodeList;
    bool nativePaypalCart = false;
    bool copyToBuyer = false;
};

namespace ShopSettingsText {

// Currencies the PayPal payment type accepts.
const QStringList &paypalCurrencies();

QString filterCountryRates(const QString &text, const QSet<QString> &allowed);
QString filterCountrySteps(const QStringList &items, const QSet<QString> &allowed);
QString jsPairList(const QString &name, const QStringList &items, const QString &key1,
                   const QString &key2, const QString &type);
QString jsExtraShippingList(const QString &name, const QStringList &items, const QSet<QString> &allowed);
// The form in which the order script and the cart compare a promotion code:
// without surrounding blanks, composed (NFC) and in lower case, so that
// "Скидка" and "СКИДКА" are one code and "??????" none.
QString promoCodeKey(const QString &code);
// The shop's codes as only the order script holds them: one line per code,
// its key (above) and its value ("10%", "5") separated by a tab. No code,
// nor any digest of one, goes into a file the site serves as it is.
QString promoCodeTable(const QStringList &items);

QStringList paymentTypes(const ShopValues &shop);
QStringList servedCountries(const ShopValues &shop);
QString xml(const ShopValues &shop);
QString scriptMembers(const ShopValues &shop);

} // namespace ShopSettingsText
