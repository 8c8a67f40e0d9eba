/*
 * Keeps a site's shop settings, moves them to and from the site's XML file, and turns stored codes
 * and amounts into display text. readSiteFile resets the record and remembers its path; save and
 * registerResources later write to that same path, so a record with no path is not written. The
 * map method names the elements once for both directions and, while reading, converts two older
 * list layouts to the current ones. The static helpers for currency, money and number text touch
 * no record.
 */
#include "project/market/MarketSettings.h"

#include "core/locale/CountryNames.h"
#include "core/locale/EuropeanUnion.h"
#include "core/locale/Translators.h"
#include "core/xml/XmlRangedFields.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebProject.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Old files kept one flat amount per country ("FR=5"); it becomes one step
// from 0. Amounts are read as numbers, so "5.5" survives as well.
QStringList legacyShippingCountries(const QStringList &entries)
{
    QStringList result;
    for (const QString &entry : entries) {
        const int equal = entry.indexOf(QLatin1Char('='));
        // Entries without "=", with text that is not a number, or with an amount of zero or less
        // are dropped, so the result can be shorter than the input.
        if (equal < 0)
            continue;
        bool ok = false;
        const double amount = entry.mid(equal + 1).trimmed().toDouble(&ok);
        // Written as a negation so that NaN, which compares false with everything, is dropped too.
        if (!ok || !(amount > 0))
            continue;
        // "FR=5.5" becomes "FR=0=5.5": country, threshold 0, amount.
        result.append(entry.left(equal) + QStringLiteral("=0=") + MarketSettings::numberText(amount));
    }
    return result;
}

QStringList legacyPromoCodes(const QStringList &entries)
{
    QStringList result;
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('='));
        // "SAVE=10" becomes "SAVE=10%", since the old values carried no sign of their own. An
        // entry that does not split into exactly two parts becomes an empty string rather than
        // being skipped, so the codes after it keep their position in the list.
        result.append(parts.size() == 2 ? parts.at(0) + QLatin1Char('=') + parts.at(1) + QLatin1Char('%')
                                        : QString());
    }
    return result;
}

} // namespace

// The starting values here are also what readSiteFile goes back to, as it assigns a newly built
// object. The currency code stays empty on purpose: currencyCode takes that as "not chosen yet".
MarketSettings::MarketSettings()
    : listFormFields({QStringLiteral("address"), QStringLiteral("email")})
    , listMandatoryFormFields({QStringLiteral("firstname"), QStringLiteral("lastname"),
                               QStringLiteral("address"), QStringLiteral("email")})
    , m_priorityCountries(defaultPriorityCountries())
{
}

MarketSettings::~MarketSettings() = default;

QString MarketSettings::filePath(WebProject *project)
{
    if (!project || project->context().folder().isEmpty())
        return QString();
    // No separator is added between the two, so the folder text has to end with its own slash.
    return project->context().folder() + fileName();
}

QString MarketSettings::siteFolder() const
{
    if (m_path.isEmpty())
        return QString();
    // Cuts by length without comparing the name, so the answer holds only for a path that ends in
    // fileName(). The slash before the name stays in the result.
    return m_path.left(m_path.size() - fileName().size());
}

MarketSettings *MarketSettings::instance(WebProject *project)
{
    return project ? &project->marketSettings() : nullptr;
}

bool MarketSettings::load(WebProject *project)
{
    if (!project)
        return false;
    // A project without a folder gives an empty path here; its record is still reset, and the
    // result is false.
    return project->marketSettings().readSiteFile(filePath(project));
}

bool MarketSettings::readSiteFile(const QString &path)
{
    *this = MarketSettings();
    m_path = path;
    // The reset above does not touch this flag, because SiteRecordFlag's assignment copies
    // nothing. It therefore has to be set in both cases, and an empty path turns it off.
    m_siteRecord.on = !path.isEmpty();
    if (path.isEmpty())
        return false;
    // The path and the flag are set before reading, so a record whose file could not be read still
    // belongs to that path and a later save can write it.
    return loadFile(path, rootName());
}

bool MarketSettings::save(WebProject *project)
{
    if (!project)
        return false;
    MarketSettings &settings = project->marketSettings();
    // The path is the one remembered in the record, not one worked out again from the project, so
    // saving needs an earlier load or setPath.
    if (settings.m_path.isEmpty())
        return false;
    return settings.saveFile(settings.m_path, rootName());
}

QString MarketSettings::currencyCode()
{
    // The default is stored, not just returned: a later change of language no longer affects it,
    // and the next save writes it. Use storedCurrencyCode to look at the value without this
    // effect. A language whose locale lies in France gives EUR, one in Japan gives USD.
    if (m_currencyCode.isEmpty()) {
        m_currencyCode = QStringLiteral("USD");
        const QLocale locale(currentLanguage());
        if (europeanUnionCountries().contains(locale.territory()))
            m_currencyCode = QStringLiteral("EUR");
    }
    return m_currencyCode;
}

QString MarketSettings::currencyFormatOf(const QString &code)
{
    const QString dollar = QStringLiteral("$");
    if (code == QLatin1String("AUD"))
        return QStringLiteral("AU%1").arg(dollar);
    if (code == QLatin1String("CAD"))
        return QStringLiteral("%1 CA").arg(dollar);
    if (code == QLatin1String("EUR"))
        return QString(QChar(0x20AC));
    if (code == QLatin1String("GBP"))
        return QString(QChar(0x00A3));
    if (code == QLatin1String("JPY"))
        return QString(QChar(0x00A5));
    if (code == QLatin1String("USD"))
        return dollar;
    if (code == QLatin1String("BRL"))
        return QStringLiteral("R%1").arg(dollar);
    if (code == QLatin1String("TND"))
        return QStringLiteral("DT");
    if (code == QLatin1String("DZD"))
        return QStringLiteral("DA");
    // A code without a symbol of its own is shown as it is, so "CHF" gives "CHF".
    return code;
}

const QStringList &MarketSettings::paypalCurrencies()
{
    static const QStringList codes = {
        QStringLiteral("DKK"), QStringLiteral("NOK"), QStringLiteral("SEK"), QStringLiteral("CZK"),
        QStringLiteral("AUD"), QStringLiteral("CAD"), QStringLiteral("HKD"), QStringLiteral("SGD"),
        QStringLiteral("NZD"), QStringLiteral("USD"), QStringLiteral("HUF"), QStringLiteral("CHF"),
        QStringLiteral("GBP"), QStringLiteral("ILS"), QStringLiteral("MXN"), QStringLiteral("JPY"),
        QStringLiteral("PLN"), QStringLiteral("EUR"), QStringLiteral("DZD"), QStringLiteral("TND")};
    return codes;
}

int MarketSettings::currencyDecimalsOf(const QString &code)
{
    static const QStringList none = {
        QStringLiteral("BIF"), QStringLiteral("CLP"), QStringLiteral("DJF"), QStringLiteral("GNF"),
        QStringLiteral("HUF"), QStringLiteral("ISK"), QStringLiteral("JPY"), QStringLiteral("KMF"),
        QStringLiteral("KRW"), QStringLiteral("PYG"), QStringLiteral("RWF"), QStringLiteral("TWD"),
        QStringLiteral("UGX"), QStringLiteral("UYI"), QStringLiteral("VND"), QStringLiteral("VUV"),
        QStringLiteral("XAF"), QStringLiteral("XOF"), QStringLiteral("XPF")};
    static const QStringList three = {
        QStringLiteral("BHD"), QStringLiteral("IQD"), QStringLiteral("JOD"), QStringLiteral("KWD"),
        QStringLiteral("LYD"), QStringLiteral("OMR"), QStringLiteral("TND")};
    // The comparison is case-sensitive: "JPY" gives 0, while "jpy" falls through to 2.
    if (none.contains(code))
        return 0;
    if (three.contains(code))
        return 3;
    return 2;
}

QString MarketSettings::moneyText(double amount, int decimals)
{
    // NaN and infinity become 0, because converting them to an integer below would be undefined.
    if (!std::isfinite(amount))
        amount = 0;
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Decimal noise (1.005 * 100 = 100.4999...) is taken off at twelve
    // significant digits before rounding, as the site's scripts do.
    const double scaled = QString::number(amount * scale, 'g', 12).toDouble();
    // Halves go towards the larger number, also below zero: with two decimals 1.005 gives 101 and
    // "1.01", while -1.005 gives -100 and "-1.00".
    const qint64 minor = qint64(std::floor(scaled + 0.5));
    const qint64 whole = std::llabs(minor);
    // The sign comes from the rounded value, so -0.001 with two decimals gives "0.00" and not
    // "-0.00".
    const QString sign = minor < 0 ? QStringLiteral("-") : QString();
    const qint64 unit = qint64(scale);
    if (decimals <= 0)
        return sign + QString::number(whole);
    // The remainder is padded with zeros to the full number of decimals: 1.05 is 105 minor units,
    // split into 1 and 5, and comes out as "1.05" rather than "1.5".
    return sign + QString::number(whole / unit) + QLatin1Char('.')
           + QStringLiteral("%1").arg(whole % unit, decimals, 10, QLatin1Char('0'));
}

QString MarketSettings::weightUnitName(int type)
{
    // Every type other than 1 counts as kilograms, including the unknown ones that map keeps.
    return type == 1 ? QStringLiteral("Lb") : QStringLiteral("Kg");
}

bool MarketSettings::isPaymentConfigured() const
{
    // Each of these three kinds needs its own data, and one incomplete kind makes the whole answer
    // false even when the others are ready. Other kinds need nothing here, but an empty list is
    // not a configured payment.
    if (listTypePayment.contains(QLatin1String("paypal")) && emailPaypalAccount.isEmpty())
        return false;
    if (listTypePayment.contains(QLatin1String("check")) && sellerAddress.isEmpty())
        return false;
    if (listTypePayment.contains(QLatin1String("wire")) && bankAccountInformations.isEmpty())
        return false;
    return !listTypePayment.isEmpty();
}

QStringList MarketSettings::defaultPriorityCountries()
{
    return {QStringLiteral("FR"), QStringLiteral("US"), QStringLiteral("CA")};
}

QStringList MarketSettings::allCountryCodes()
{
    return countryCodes();
}

QString MarketSettings::numberText(double value)
{
    const QString shortForm = QString::number(value, 'g', 6);
    if (shortForm.toDouble() == value)
        return shortForm;
    // Takes the fewest digits that read back as the same value. 1234567 is "1.23457e+06" at six
    // digits, which reads back as 1234570, so seven digits are tried and give "1234567".
    for (int digits = 7; digits < 17; ++digits) {
        const QString text = QString::number(value, 'g', digits);
        if (text.toDouble() == value)
            return text;
    }
    // Seventeen significant digits identify any finite double, so no check is needed. NaN also
    // ends up here, as it never equals itself.
    return QString::number(value, 'g', 17);
}

void MarketSettings::registerResources(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    // The links are passed by address so that the visitor can change them in place, under the same
    // names that map uses in the file.
    for (int i = 0; i < attachedFileSlots; ++i)
        visitor->visitHyperLink(&bankScriptAttachedFiles[i], QStringLiteral("bank_script_attached_files_%1").arg(i));
    for (int i = 0; i < attachedFileSlots; ++i)
        visitor->visitHyperLink(&customPaymentFormScriptAttachedFiles[i],
                                QStringLiteral("custom_payment_form_script_attached_files_%1").arg(i));
    visitor->visitHyperLink(&linkSaleCondition, QStringLiteral("link_sale_condition"));
    // A copy of the record keeps m_path but not the site flag, so the path alone would not be
    // enough: removing a link in a copy must not overwrite the site's file.
    if (visitor->kind() == ProjectVisitor::RemoveReference && visitor->found() && m_siteRecord.on
        && !m_path.isEmpty())
        saveFile(m_path, rootName());
}

void MarketSettings::map(XmlMappingContext &ctx)
{
    mapStringList(ctx, QStringLiteral("tva_type"), tvaType);
    mapStringList(ctx, QStringLiteral("tva"), tva);
    // Kinds this version does not know are kept: the options dialog shows
    // no choice for them and writes the default when accepted.
    mapInt(ctx, QStringLiteral("global_tva_type"), globalTvaType, 0, 1000);
    // The old name is looked up only while reading, so it is never written again. This has to come
    // before the current name is read; afterwards, the converted list would replace the current
    // one.
    if (ctx.isReading()) {
        QStringList old;
        if (mapStringList(ctx, QStringLiteral("shipping_countries"), old) && !old.isEmpty())
            shippingExtraCountries = legacyShippingCountries(old);
    }
    mapStringList(ctx, QStringLiteral("shipping_extra_countries"), shippingExtraCountries);
    mapStringList(ctx, QStringLiteral("shipping_extra_weight_countries"), shippingExtraWeightCountries);
    mapStringList(ctx, QStringLiteral("shipping_price"), shippingPrice);
    mapStringList(ctx, QStringLiteral("shipping_weight"), shippingWeight);
    XmlRanged::mapChoice(ctx, QStringLiteral("shipping_mode"), shippingMode, 0, 2, 0);
    mapStringList(ctx, QStringLiteral("priority_countries"), m_priorityCountries);
    mapStringList(ctx, QStringLiteral("preferred_countries"), m_preferredCountries);
    // The stored code is mapped directly, not through currencyCode, so saving does not by itself
    // fix a default.
    mapString(ctx, QStringLiteral("currency_code"), m_currencyCode);
    mapStringList(ctx, QStringLiteral("list_type_payment"), listTypePayment);
    mapObject(ctx, QStringLiteral("link_sale_condition"), linkSaleCondition);
    mapInt(ctx, QStringLiteral("weight_type"), weightType, 0, 1000);
    const bool hadProgressive = mapBool(ctx, QStringLiteral("use_progressive_shipping"), useProgressiveShipping);
    mapBool(ctx, QStringLiteral("use_extra_shipping"), useExtraShipping);
    mapTrimmedString(ctx, QStringLiteral("email_paypal_account"), emailPaypalAccount);
    mapBool(ctx, QStringLiteral("use_native_paypal_cart"), useNativePaypalCart);
    mapTrimmedString(ctx, QStringLiteral("email_market_notification"), emailMarketNotification);
    mapString(ctx, QStringLiteral("seller_address"), sellerAddress);
    mapString(ctx, QStringLiteral("bank_account_informations"), bankAccountInformations);
    mapString(ctx, QStringLiteral("default_selected_country"), defaultSelectedCountry);
    mapStringList(ctx, QStringLiteral("list_form_fields"), listFormFields);
    mapStringList(ctx, QStringLiteral("list_mandatory_form_fields"), listMandatoryFormFields);
    mapBool(ctx, QStringLiteral("use_promo_codes"), usePromoCodes);
    if (ctx.isReading()) {
        // A file with a shipping mode but no "use_progressive_shipping" element is read as
        // progressive, while a stored false is kept. Both values must have been mapped before this
        // test.
        if (shippingMode != 0 && !hadProgressive)
            useProgressiveShipping = true;
        QStringList old;
        // As with the shipping list, the old codes are converted before the current element is
        // read.
        if (mapStringList(ctx, QStringLiteral("list_promo_codes"), old))
            listPromotionalCodes = legacyPromoCodes(old);
    }
    mapStringList(ctx, QStringLiteral("list_promotional_codes"), listPromotionalCodes);
    mapString(ctx, QStringLiteral("bank_script"), bankScript);
    mapBool(ctx, QStringLiteral("send_copy_email_to_buyer"), sendCopyEmailToBuyer);
    // The slot number is part of the element name, so with a smaller attachedFileSlots the higher
    // slots in existing files would no longer be read.
    for (int i = 0; i < attachedFileSlots; ++i)
        mapObject(ctx, QStringLiteral("bank_script_attached_files_%1").arg(i), bankScriptAttachedFiles[i]);
    mapBool(ctx, QStringLiteral("use_custom_payment_form_script"), useCustomPaymentFormScript);
    mapString(ctx, QStringLiteral("custom_ayment_form_script"), customPaymentFormScript);
    for (int i = 0; i < attachedFileSlots; ++i)
        mapObject(ctx, QStringLiteral("custom_payment_form_script_attached_files_%1").arg(i),
                  customPaymentFormScriptAttachedFiles[i]);
}
