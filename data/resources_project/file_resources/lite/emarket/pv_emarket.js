// Shop of the HTML rendering. The shop component comes with a later version
// of this runtime: until then its calls are accepted and do nothing, so that
// a page with a cart button still loads and works.
"use strict";

function PV_declareMarket(id, definition) {
  if (typeof pv_global_market === "object" && pv_global_market && Array.isArray(pv_global_market.markets)) {
    pv_global_market.markets.push({ id: id, definition: definition });
  }
}

function PV_loadMarket() {
  return typeof pv_global_market === "object" && pv_global_market ? pv_global_market.markets.length : 0;
}

function PV_showMarketCart() {
  if (typeof PV_showMessage === "function" && typeof Translator === "object") {
    PV_showMessage(Translator.tr("Your browser can't support emarket features\nPlease use another recent browser"));
  }
  return false;
}
