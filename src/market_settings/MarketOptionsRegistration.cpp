/*
 * Registers the shop's value types with Qt's meta-type system and hands the opener a function that
 * runs the options dialog.
 */
#include "market_settings/MarketOptionsRegistration.h"

#include "components/market/MarketSettingsOpener.h"
#include "core/modal/ModalSeam.h"
#include "market_settings/PairPromoCode.h"
#include "market_settings/UIMarketOptions.h"
#include "model/link/HyperLink.h"

void MarketOptionsRegistration::install()
{
    qRegisterMetaType<HyperLink>("HyperLink");
    qRegisterMetaType<QList<HyperLink>>("QList<HyperLink>");
    qRegisterMetaType<PairPromoCode>("PairPromoCode");
    // Each call builds a fresh dialog on the stack and returns its result code to the opener.
    MarketSettingsOpener::setRunner([](WebProject *site, QWidget *parent) {
        UIMarketOptions dialog(parent, site);
        return ModalSeam::exec(&dialog, QStringLiteral("UIMarketOptions"));
    });
}
