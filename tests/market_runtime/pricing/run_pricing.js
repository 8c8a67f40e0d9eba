// Runs the cart's pricing rule on every case of the table given as the
// second argument (after the runtime scripts named before it); prints one
// JSON line per case.
"use strict";
const fs = require("fs");
const args = process.argv.slice(2);
const table = JSON.parse(fs.readFileSync(args.pop(), "utf8"));
global.window = globalThis;
global.document = { addEventListener() {}, querySelector() { return {}; } };
window.addEventListener = function () {};
// Each file runs as a browser script: its top-level names become global.
for (const f of args) require("vm").runInThisContext(fs.readFileSync(f, "utf8"), { filename: f });
for (const c of table) {
  const lines = c.lines.map(l => ({ unit: PV_marketPricing.unitPrice(l.product, l.o, PV_marketPricing.decimals(c.settings)), weight: l.product.weight, q: l.q }));
  // The shop's codes by key, as the order script holds them; the value of
  // the code typed, as the order script tells the cart.
  const codes = c.codes || {};
  const key = PV_marketPricing.promoKey(c.code);
  const promo = Object.prototype.hasOwnProperty.call(codes, key) ? codes[key] : null;
  const t = PV_marketPricing.totals(c.settings, lines, c.country, promo);
  console.log(JSON.stringify({ name: c.name, subTotal: t.subTotal, discount: t.discount, shipping: t.shipping, tax: t.tax, total: t.total,
    totalText: PV_marketPricing.money(t.total, PV_marketPricing.decimals(c.settings)) }));
}
