/*
 * Copies the site's shop settings into two plain value structs, one for the global settings files
 * and one for the payment print form. Both functions first take their own copy of the settings
 * through settingsOf, so what they trim or fill in stays out of the record. The project is still
 * needed after that, to resolve the sale condition link and to find the private folder's name.
 */
#include "generation/sitefiles/ShopValuesOfSettings.h"

#include "generation/sitefiles/BankScriptFiles.h"
#include "generation/sitefiles/ShopSettingsText.h"

#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"
#include "project/market/MarketSettings.h"

namespace {

// The build reads a copy: the record stays the editor's.
MarketSettings settingsOf(WebProject &project)
{
    // The project may have no shop settings; a default-constructed MarketSettings then takes their
    // place, so the callers below need no null check.
    MarketSettings *shared = MarketSettings::instance(&project);
    return shared ? *shared : MarketSettings();
}

} // namespace

ShopValues ShopValuesOfSettings::shopValues(WebProject &project)
{
    MarketSettings settings = settingsOf(project);
    ShopValues shop;
    shop.currencyCode = settings.currencyCode();
    shop.currencyFormat = settings.currencyFormat();
    shop.currencyDecimals = settings.currencyDecimals();
    shop.paymentTypes = settings.listTypePayment;
    shop.preferredCountries = settings.preferredCountries();
    shop.priorityCountries = settings.priorityCountries();
    // With no country in either list, the shop serves all countries. One priority country is
    // enough to prevent this: the preferred list then stays empty.
    if (shop.preferredCountries.isEmpty() && shop.priorityCountries.isEmpty())
        shop.preferredCountries = MarketSettings::allCountryCodes();
    shop.shippingMode = settings.shippingMode;
    shop.progressiveShipping = settings.useProgressiveShipping;
    shop.shippingPrice = settings.shippingPrice;
    shop.shippingWeight = settings.shippingWeight;
    shop.extraShipping = settings.useExtraShipping;
    shop.extraCountries = settings.shippingExtraCountries;
    shop.extraWeightCountries = settings.shippingExtraWeightCountries;
    shop.taxType = settings.globalTvaType;
    shop.taxRates = settings.tva;
    // Both forms come from the same link, so the XML and the script name the same sale condition.
    // An undefined link leaves both strings empty.
    if (settings.linkSaleCondition.isDefined()) {
        shop.saleConditionXml =
            settings.linkSaleCondition.toDataXml(nullptr, QStringLiteral("link_sale_condition"), &project);
        shop.saleConditionScript = settings.linkSaleCondition.toJsObject(nullptr, &project);
    }
    shop.weightType = settings.weightType;
    // Trimmed here as in printFormValues, so that the site settings and the print form carry the
    // same account text.
    shop.paypalAccount = settings.emailPaypalAccount.trimmed();
    shop.sellerAddress = settings.sellerAddress;
    shop.bankAccount = settings.bankAccountInformations;
    shop.defaultCountry = settings.defaultSelectedCountry;
    shop.formFields = settings.listFormFields;
    shop.mandatoryFormFields = settings.listMandatoryFormFields;
    // The list is copied even when codes are switched off, so a reader must test promoCodes before
    // using promoCodeList.
    shop.promoCodes = settings.usePromoCodes;
    shop.promoCodeList = settings.listPromotionalCodes;
    shop.nativePaypalCart = settings.useNativePaypalCart;
    shop.copyToBuyer = settings.sendCopyEmailToBuyer;
    return shop;
}

PrintFormValues ShopValuesOfSettings::printFormValues(WebProject &project)
{
    const MarketSettings settings = settingsOf(project);
    PrintFormValues values;
    values.paypalEmail = settings.emailPaypalAccount.trimmed();
    values.notificationEmail = settings.emailMarketNotification.trimmed();
    values.paymentTypes = settings.listTypePayment;
    // The files it includes are published in the private folder: it names
    // them there.
    const QList<HyperLink> attached(std::begin(settings.bankScriptAttachedFiles),
                                    std::end(settings.bankScriptAttachedFiles));
    // Without libraries there is no private folder name to put before the attached files, so the
    // bank script is passed on with the names as the settings hold them.
    const WebLibraries *libraries = project.webLibraries();
    values.bankScript = libraries ? BankScriptFiles::withPublishedNames(settings.bankScript,
                                                                        BankScriptFiles::attachedNames(attached),
                                                                        libraries->privateFolderName())
                                  : settings.bankScript;
    values.useCustomFormScript = settings.useCustomPaymentFormScript;
    values.customFormScript = settings.customPaymentFormScript;
    // Codes that remain in the settings after the option is switched off do not reach the order
    // script: the table stays as constructed.
    if (settings.usePromoCodes)
        values.promoCodeTable = ShopSettingsText::promoCodeTable(settings.listPromotionalCodes);
    return values;
}
