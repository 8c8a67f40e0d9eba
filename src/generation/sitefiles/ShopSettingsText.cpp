/*
 * Renders one shop's settings twice, as the market_settings XML element and as the members of a
 * script object. Both start from allowedSet, which gathers the served and priority countries; tax
 * rates and extra shipping costs then lose the codes outside it. The raw settings are strings with
 * nested separators: '=' parts a key from its value, '|' parts countries, ';' parts rates and ':'
 * parts price steps. A rule that both forms share, such as the one for the native cart, has to
 * change in both. promoCodeTable makes the table of promotion codes apart from these two.
 */
#include "generation/sitefiles/ShopSettingsText.h"

#include "core/locale/CountryNames.h"
#include "core/web/JsText.h"
#include "model/sitedata/SiteDataFile.h"

#include <QRegularExpression>

namespace {

// Order and repeats are kept, and codes must match exactly: "FR|XX|DE" with FR and DE allowed
// gives FR, DE.
QStringList countriesIn(const QString &text, const QSet<QString> &allowed)
{
    QStringList kept;
    for (const QString &code : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (allowed.contains(code))
            kept.append(code);
    }
    return kept;
}

// A number as script text; null when the text is not a number.
QString numberText(const QString &text, bool integer)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    if (integer) {
        // Text with a fraction, such as "12.5", fails here and gives null instead of being
        // rounded.
        const qlonglong value = trimmed.toLongLong(&ok);
        return ok ? QString::number(value) : QString();
    }
    const double value = trimmed.toDouble(&ok);
    // Fifteen significant digits hide binary rounding, so "0.1" stays 0.1 and "5.50" becomes 5.5.
    // The decimal sign must be a point: "5,5" gives null.
    return ok ? QString::number(value, 'g', 15) : QString();
}

// The priority countries are added on their own because servedCountries returns an empty list when
// only they are set; without the second loop every rate of such a shop would be filtered away.
QSet<QString> allowedSet(const ShopValues &shop)
{
    QSet<QString> allowed;
    for (const QString &code : ShopSettingsText::servedCountries(shop))
        allowed.insert(code);
    for (const QString &code : shop.priorityCountries)
        allowed.insert(code);
    return allowed;
}

// Mode 1 picks the list by price and mode 2 the list by weight. Other modes give an empty list
// with known false, which lets a caller tell "no such mode" from a list that is merely empty.
QStringList modeList(const ShopValues &shop, const QStringList &byPrice, const QStringList &byWeight,
                     bool *known)
{
    *known = shop.shippingMode == 1 || shop.shippingMode == 2;
    if (shop.shippingMode == 1)
        return byPrice;
    if (shop.shippingMode == 2)
        return byWeight;
    return {};
}

} // namespace

namespace ShopSettingsText {

// The currencies for which paymentTypes keeps "paypal"; the codes are compared exactly, in upper
// case.
const QStringList &paypalCurrencies()
{
    static const QStringList list = {
        QStringLiteral("DKK"), QStringLiteral("NOK"), QStringLiteral("SEK"), QStringLiteral("CZK"),
        QStringLiteral("AUD"), QStringLiteral("CAD"), QStringLiteral("HKD"), QStringLiteral("SGD"),
        QStringLiteral("NZD"), QStringLiteral("USD"), QStringLiteral("HUF"), QStringLiteral("CHF"),
        QStringLiteral("GBP"), QStringLiteral("ILS"), QStringLiteral("MXN"), QStringLiteral("JPY"),
        QStringLiteral("PLN"), QStringLiteral("EUR"), QStringLiteral("DZD"), QStringLiteral("TND")};
    return list;
}

// Brings the spellings of one code to a single key. " Summer10 " becomes "summer10", and an
// accented letter gives the same key whether it was stored as one character or as a letter with a
// combining accent.
QString promoCodeKey(const QString &code)
{
    return code.trimmed().normalized(QString::NormalizationForm_C).toLower();
}

// Makes one line per item: the key, a tab, the value and a line feed, so "SUMMER=10" becomes
// "summer", tab, "10". Items that share a key each keep their line, in the order given.
QString promoCodeTable(const QStringList &items)
{
    // Tabs and line feeds are the table's own separators; left inside a code or value they would
    // shift its columns or start a false line.
    static const QRegularExpression controls(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    QString table;
    for (const QString &item : items) {
        const QStringList pieces = item.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (pieces.isEmpty())
            continue;
        const QString key = promoCodeKey(QString(pieces.at(0)).remove(controls));
        if (key.isEmpty())
            continue;
        // An item without '=' keeps its line with an empty value, and pieces after the second are
        // ignored.
        table += key + QLatin1Char('\t') + QString(pieces.size() > 1 ? pieces.at(1) : QString()).remove(controls)
                 + QLatin1Char('\n');
    }
    return table;
}

// With only FR allowed, "FR|XX=20;XX=5" becomes "FR=20;". An entry left without countries is
// dropped, and each kept one ends with ';', the last included.
QString filterCountryRates(const QString &text, const QSet<QString> &allowed)
{
    QString result;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList pieces = part.split(QLatin1Char('='), Qt::SkipEmptyParts);
        // Empty parts were skipped in the split, so "FR=" and "=20" both have one piece and are
        // dropped here.
        if (pieces.size() != 2)
            continue;
        const QStringList kept = countriesIn(pieces.at(0), allowed);
        if (!kept.isEmpty())
            result += kept.join(QLatin1Char('|')) + QLatin1Char('=') + pieces.at(1) + QLatin1Char(';');
    }
    return result;
}

// Unlike filterCountryRates, this keeps an item whose countries were all removed, with nothing
// before its '=', so the number of items stays the same.
QString filterCountrySteps(const QStringList &items, const QSet<QString> &allowed)
{
    QStringList out;
    for (const QString &item : items) {
        // Only the first '=' parts countries from steps, since the steps hold their own:
        // "FR=10=5:20=8" gives "FR" and "10=5:20=8".
        const qsizetype at = item.indexOf(QLatin1Char('='));
        const QString countries = at < 0 ? item : item.left(at);
        const QString steps = at < 0 ? QString() : item.mid(at + 1);
        out.append(countriesIn(countries, allowed).join(QLatin1Char('|')) + QLatin1Char('=') + steps);
    }
    return out.join(QLatin1Char(';'));
}

// Turns "key=value" items into a named array of two-member objects. With keys v and p and type
// "number", "10=5.50" becomes {v:10,p:5.5}. The type decides how the left side is written; the
// right side must be a number, or the item is left out.
QString jsPairList(const QString &name, const QStringList &items, const QString &key1,
                   const QString &key2, const QString &type)
{
    QStringList entries;
    for (const QString &item : items) {
        const QStringList pieces = item.split(QLatin1Char('='));
        // Empty parts are kept here, so "10=" has two pieces and is dropped only by the number
        // test below.
        if (pieces.size() != 2)
            continue;
        QString a = pieces.at(0);
        const bool numericA = type == QLatin1String("number") || type == QLatin1String("double");
        const QString b = numberText(pieces.at(1), false);
        if (b.isEmpty())
            continue;
        if (type == QLatin1String("array")) {
            // The array member already carries its key, so the pattern has no colon after the
            // first place.
            entries.append(QStringLiteral("{%1,%2:%3}")
                               .arg(jsStringArrayMember(key1, a.split(QLatin1Char('|'))), key2, b));
            continue;
        }
        if (numericA) {
            a = numberText(a, false);
            if (a.isEmpty())
                continue;
        } else if (type == QLatin1String("string")) {
            a = QLatin1Char('\'') + escapeJsString(a) + QLatin1Char('\'');
        }
        // One call with all four values fills the places in a single pass; with chained calls, a
        // percent sign and digit inside a value could be taken for a place.
        entries.append(QStringLiteral("{%1:%2,%3:%4}").arg(key1, a, key2, b));
    }
    return name + QStringLiteral(":[") + entries.join(QLatin1Char(',')) + QLatin1Char(']');
}

// With FR allowed, "FR|XX=10=5:20=8" becomes {c:['FR'],p:[{v:10,p:5},{v:20,p:8}]}. No items at all
// give a null string instead of an empty array, and the caller has to supply that.
QString jsExtraShippingList(const QString &name, const QStringList &items, const QSet<QString> &allowed)
{
    if (items.isEmpty())
        return QString();
    QStringList entries;
    for (const QString &item : items) {
        const qsizetype at = item.indexOf(QLatin1Char('='));
        const QString countries = at < 0 ? item : item.left(at);
        const QString steps = at < 0 ? QString() : item.mid(at + 1);
        QStringList quoted;
        for (const QString &code : countriesIn(countries, allowed))
            quoted.append(escapeJsString(code));
        // The join supplies the inner quotes and the ends are added around it. An empty list must
        // skip this, or c would hold one empty string instead of nothing.
        const QString countryText = quoted.isEmpty() ? QString() : QLatin1Char('\'') + quoted.join(QStringLiteral("','")) + QLatin1Char('\'');
        // The name "p" is used on two levels: for the list of steps and for the price inside each
        // step.
        const QString stepText = jsPairList(QStringLiteral("p"), steps.split(QLatin1Char(':'), Qt::SkipEmptyParts),
                                            QStringLiteral("v"), QStringLiteral("p"), QStringLiteral("double"));
        entries.append(QStringLiteral("{%1:[%2],%3}").arg(QStringLiteral("c"), countryText, stepText));
    }
    return name + QStringLiteral(":[") + entries.join(QLatin1Char(',')) + QLatin1Char(']');
}

QStringList paymentTypes(const ShopValues &shop)
{
    QStringList types = shop.paymentTypes;
    // Works on a copy, so the shop's own list still holds "paypal" if the currency changes later.
    if (!paypalCurrencies().contains(shop.currencyCode))
        types.removeAll(QStringLiteral("paypal"));
    return types;
}

QStringList servedCountries(const ShopValues &shop)
{
    // With neither list set the shop serves all known countries. With priority countries alone the
    // result is empty, and allowedSet adds those itself.
    if (shop.preferredCountries.isEmpty() && shop.priorityCountries.isEmpty())
        return countryCodes();
    return shop.preferredCountries;
}

QString xml(const ShopValues &shop)
{
    const QSet<QString> allowed = allowedSet(shop);
    // Promotion codes switch the native cart off. scriptMembers repeats this condition, and the
    // two must agree or the renderings would offer different carts.
    const bool nativeCart = shop.nativePaypalCart && !shop.promoCodes;
    QString text = QStringLiteral("<market_settings class='TmsrlSettingsMarket'>\n");
    text += SiteDataFile::xmlValue(QStringLiteral("currency_code"), shop.currencyCode);
    text += SiteDataFile::xmlBoolValue(QStringLiteral("use_native_paypal_cart"), nativeCart);
    text += SiteDataFile::xmlValue(QStringLiteral("currency_mnemonic"), shop.currencyFormat);
    text += SiteDataFile::xmlValue(QStringLiteral("list_type_payment"), paymentTypes(shop).join(QLatin1Char(',')));
    text += SiteDataFile::xmlValue(QStringLiteral("list_country"), servedCountries(shop).join(QLatin1Char(',')));
    text += SiteDataFile::xmlValue(QStringLiteral("list_favorite_country"), shop.priorityCountries.join(QLatin1Char(',')));
    text += SiteDataFile::xmlIntValue(QStringLiteral("shipping_type"), shop.shippingMode);
    // Without progressive shipping the value is passed empty. With it, a mode other than 1 or 2
    // adds no shipping_intervals at all, whereas the script form then has an empty array.
    if (!shop.progressiveShipping)
        text += SiteDataFile::xmlValue(QStringLiteral("shipping_intervals"), QString());
    else if (shop.shippingMode == 1)
        text += SiteDataFile::xmlValue(QStringLiteral("shipping_intervals"), shop.shippingPrice.join(QLatin1Char(';')));
    else if (shop.shippingMode == 2)
        text += SiteDataFile::xmlValue(QStringLiteral("shipping_intervals"), shop.shippingWeight.join(QLatin1Char(';')));
    text += SiteDataFile::xmlIntValue(QStringLiteral("tva_type"), shop.taxType);
    // The items are joined first because the filter reads one text and splits it at ';' itself.
    text += SiteDataFile::xmlValue(QStringLiteral("list_tva_by_country_code"),
                                   filterCountryRates(shop.taxRates.join(QLatin1Char(';')), allowed));
    if (shop.extraShipping) {
        bool known = false;
        const QStringList list = modeList(shop, shop.extraCountries, shop.extraWeightCountries, &known);
        text += SiteDataFile::xmlValue(QStringLiteral("list_extra_shipping_by_country_code"),
                                       known ? filterCountrySteps(list, allowed) : QString());
    }
    // Goes in as it stands, without escaping, so it must already be complete XML.
    if (!shop.saleConditionXml.isEmpty())
        text += shop.saleConditionXml + QLatin1Char('\n');
    text += SiteDataFile::xmlIntValue(QStringLiteral("weight_type"), shop.weightType);
    text += SiteDataFile::xmlValue(QStringLiteral("email_paypal_account"), shop.paypalAccount);
    text += SiteDataFile::xmlValue(QStringLiteral("seller_address"), shop.sellerAddress);
    text += SiteDataFile::xmlValue(QStringLiteral("bank_account_informations"), shop.bankAccount);
    text += SiteDataFile::xmlValue(QStringLiteral("default_selected_country"), shop.defaultCountry);
    // Form fields are joined with ';', while the payment and country lists above use ','; a reader
    // of the element has to split each accordingly.
    text += SiteDataFile::xmlValue(QStringLiteral("list_form_fields"), shop.formFields.join(QLatin1Char(';')));
    text += SiteDataFile::xmlValue(QStringLiteral("list_mandatory_form_fields"), shop.mandatoryFormFields.join(QLatin1Char(';')));
    // The codes themselves stay with the order script.
    text += SiteDataFile::xmlValue(QStringLiteral("list_promo_codes"),
                                   shop.promoCodes ? QString() : QStringLiteral("1"));
    text += SiteDataFile::xmlBoolValue(QStringLiteral("send_copy_email_to_buyer"), shop.copyToBuyer);
    text += QStringLiteral("</market_settings>\n");
    return text;
}

QString scriptMembers(const ShopValues &shop)
{
    const QSet<QString> allowed = allowedSet(shop);
    QStringList members;
    // Each helper returns a finished "name:value" piece without a comma; the commas come from the
    // join at the end.
    members << jsStringMember(QStringLiteral("currency_code"), shop.currencyCode)
            << jsStringMember(QStringLiteral("currency_mnemonic"), shop.currencyFormat)
            << jsIntMember(QStringLiteral("currency_decimals"), shop.currencyDecimals)
            << jsStringArrayMember(QStringLiteral("list_type_payment"), paymentTypes(shop))
            << jsStringArrayMember(QStringLiteral("list_country"), servedCountries(shop))
            << jsStringArrayMember(QStringLiteral("list_favorite_country"), shop.priorityCountries)
            << jsIntMember(QStringLiteral("shipping_type"), shop.shippingMode)
            << jsBoolMember(QStringLiteral("use_native_paypal_cart"), shop.nativePaypalCart && !shop.promoCodes)
            // Whether the cart offers a code field; the order script alone
            // knows the codes and answers the cart for the code typed.
            << jsBoolMember(QStringLiteral("list_promo_codes"), shop.promoCodes);
    // Stays empty without progressive shipping or with an unknown mode, and the member is then
    // still written as an empty array. That is why known is not looked at here.
    QStringList intervals;
    if (shop.progressiveShipping) {
        bool known = false;
        intervals = modeList(shop, shop.shippingPrice, shop.shippingWeight, &known);
    }
    // The filtered rates end with ';', so the split leaves an empty last piece; jsPairList drops
    // it because it has no '='.
    members << jsPairList(QStringLiteral("shipping_intervals"), intervals, QStringLiteral("v"),
                          QStringLiteral("p"), QStringLiteral("number"))
            << jsIntMember(QStringLiteral("tva_type"), shop.taxType)
            << jsPairList(QStringLiteral("list_tva_by_country_code"),
                          filterCountryRates(shop.taxRates.join(QLatin1Char(';')), allowed).split(QLatin1Char(';')),
                          QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("array"));
    if (shop.extraShipping) {
        bool known = false;
        const QStringList list = modeList(shop, shop.extraCountries, shop.extraWeightCountries, &known);
        const QString extra = known ? jsExtraShippingList(QStringLiteral("list_extra_shipping_by_country_code"), list, allowed) : QString();
        // An unknown mode and an empty list both arrive here as an empty string, which would leave
        // a stray comma in the joined text; the empty array takes its place.
        members << (extra.isEmpty() ? QStringLiteral("list_extra_shipping_by_country_code:[]") : extra);
    }
    // The script is inserted unquoted, so it must be a complete expression; an empty one becomes
    // null, as a bare colon would be a syntax error.
    members << QStringLiteral("link_sale_condition:")
                   + (shop.saleConditionScript.isEmpty() ? QStringLiteral("null") : shop.saleConditionScript)
            << jsIntMember(QStringLiteral("weight_type"), shop.weightType)
            << jsStringMember(QStringLiteral("email_paypal_account"), shop.paypalAccount)
            << jsStringMember(QStringLiteral("seller_address"), shop.sellerAddress)
            << jsStringMember(QStringLiteral("bank_account_informations"), shop.bankAccount)
            << jsStringMember(QStringLiteral("default_selected_country"), shop.defaultCountry)
            << jsStringArrayMember(QStringLiteral("list_form_fields"), shop.formFields)
            << jsStringArrayMember(QStringLiteral("list_mandatory_form_fields"), shop.mandatoryFormFields)
            << jsBoolMember(QStringLiteral("send_copy_email_to_buyer"), shop.copyToBuyer);
    // The text has no braces around it; the caller places it inside an object literal.
    return members.join(QLatin1Char(','));
}

} // namespace ShopSettingsText
