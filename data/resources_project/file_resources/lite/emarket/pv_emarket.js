// Shop of the HTML rendering: the product grid of each shop on the page,
// the product view, the cart kept in the browser and the cart links. The
// cart and order dialog lives in pv_dlg_emarket.js, loaded on first use.
//
// The shop's definition script (written by the program) fills
// pv_global_market.markets[id].info; the cart in localStorage is written by
// any page of any site on the same origin and is read as untrusted input.
// Every text reaches the page as text nodes, never as markup.
"use strict";

var pv_global_market = (typeof pv_global_market === "object" && pv_global_market)
  ? pv_global_market : { markets: {}, id_modif_dlg_js: "" };

// ---------------------------------------------------------------------------
// The pricing rule. The order script on the server applies the same rule to
// the same figures; both keep to it exactly: amounts in whole minor units of
// the shop's currency (cents, or yen for a currency without decimals, or
// thousandths for a currency with three), halves rounded up; weights in
// thousandths of the weight unit, so that three 0.1 kg articles weigh 0.3 kg.

var PV_marketPricing = (function () {
  var P = {};

  // Decimal noise (1.005 * 100 = 100.49999...) is taken off at twelve
  // significant digits before rounding, as the server does.
  P.round = function (x) {
    var n = Number(x);
    if (!isFinite(n)) return 0;
    return Math.floor(Number(n.toPrecision(12)) + 0.5);
  };
  P.number = function (v) {
    var n = typeof v === "number" ? v : parseFloat(String(v));
    return isFinite(n) ? n : 0;
  };

  // The number of decimals of the shop's currency, as the program writes
  // it beside the currency; two when the settings do not say.
  P.decimals = function (settings) {
    var d = settings ? settings.currency_decimals : undefined;
    return typeof d === "number" && Math.floor(d) === d && d >= 0 && d <= 3 ? d : 2;
  };
  // An amount in minor units of a currency of d decimals.
  P.minor = function (amount, d) { return P.round(P.number(amount) * Math.pow(10, d)); };
  // A weight in thousandths of the weight unit.
  P.grams = function (weight) { return P.round(P.number(weight) * 1000); };

  // The price of a product for the chosen option values (one index per
  // option, -1 for an option without values): the combination's own price
  // when it has one, else the product's price. In minor units.
  P.unitPrice = function (product, chosen, d) {
    var list = product && Array.isArray(product.custom_prices) ? product.custom_prices : [];
    for (var i = 0; i < list.length; i++) {
      var t = list[i] && list[i].tab;
      if (Array.isArray(t) && t.length === 3 && t[0] === chosen[0] && t[1] === chosen[1] && t[2] === chosen[2]) {
        return Math.max(0, P.minor(list[i].pr, d));
      }
    }
    return Math.max(0, P.minor(product ? product.price : 0, d));
  };

  // The form in which a promotion code is compared, as the program writes
  // the shop's codes for the order script: trimmed, composed, lower case.
  P.promoKey = function (code) {
    var s = String(code === undefined || code === null ? "" : code).trim();
    return (typeof s.normalize === "function" ? s.normalize("NFC") : s).toLowerCase();
  };

  // The discount of a promotion code's value ("10%", "5": the order script
  // tells it for the code typed; null for none), in minor units: a
  // percentage (capped at 100 %) of the sub total, or an amount (capped at
  // the sub total).
  P.discount = function (settings, value, subTotal, d) {
    if (!settings || settings.list_promo_codes !== true || typeof value !== "string") return 0;
    var n = Math.max(0, P.number(value.replace("%", "")));
    if (value.indexOf("%") >= 0) return P.round(subTotal * Math.min(n, 100) / 100);
    return Math.min(P.minor(n, d), subTotal);
  };

  // The amount (in minor units) of the highest threshold that the base
  // exceeds; 0 when it exceeds none. The base and the thresholds are both
  // amounts in minor units or both weights in thousandths.
  P.step = function (steps, base, byPrice, d) {
    var best = null, amount = 0;
    if (!Array.isArray(steps)) return 0;
    for (var i = 0; i < steps.length; i++) {
      if (!steps[i]) continue;
      var limit = byPrice ? P.minor(steps[i].v, d) : P.grams(steps[i].v);
      if (base > limit && (best === null || limit > best)) {
        best = limit;
        amount = Math.max(0, P.minor(steps[i].p, d));
      }
    }
    return amount;
  };

  function inList(list, country) {
    return Array.isArray(list) && country !== "" && list.indexOf(country) >= 0;
  }

  // lines: [{unit: minor units, weight: number, q: integer}]; promo: the
  // value of the promotion code (null for none). Every figure of an order
  // in minor units (the weight in thousandths), with the tax rate applied.
  P.totals = function (settings, lines, country, promo) {
    var s = settings || {};
    var d = P.decimals(s);
    var t = { subTotal: 0, weight: 0, discount: 0, products: 0, shipping: 0, tax: 0, total: 0, rate: 0 };
    country = typeof country === "string" ? country : "";
    for (var i = 0; i < lines.length; i++) {
      t.subTotal += lines[i].unit * lines[i].q;
      t.weight += P.grams(lines[i].weight) * lines[i].q;
    }
    t.discount = P.discount(s, promo, t.subTotal, d);
    t.products = t.subTotal - t.discount;
    var mode = s.shipping_type;
    if (lines.length > 0 && (mode === 1 || mode === 2)) {
      var base = mode === 1 ? t.subTotal : t.weight;
      t.shipping = P.step(s.shipping_intervals, base, mode === 1, d);
      var extra = s.list_extra_shipping_by_country_code;
      if (Array.isArray(extra)) {
        for (var e = 0; e < extra.length; e++) {
          if (extra[e] && inList(extra[e].c, country)) { t.shipping += P.step(extra[e].p, base, mode === 1, d); break; }
        }
      }
    }
    var rates = s.list_tva_by_country_code;
    if (Array.isArray(rates)) {
      for (var r = 0; r < rates.length; r++) {
        if (rates[r] && inList(rates[r].c, country)) { t.rate = Math.max(0, P.number(rates[r].p)); break; }
      }
    }
    var taxable = t.products + t.shipping;
    if (s.tva_type === 1) {
      t.tax = taxable - P.round(taxable * 100 / (100 + t.rate));
      t.total = taxable;
    } else if (s.tva_type === 2) {
      t.tax = P.round(taxable * t.rate / 100);
      t.total = taxable + t.tax;
    } else {
      t.rate = 0;
      t.total = taxable;
    }
    return t;
  };

  // An amount in minor units as the currency writes it: "1500", "12.50",
  // "1.250".
  P.money = function (minor, d) {
    var c = Math.round(Number(minor) || 0), sign = c < 0 ? "-" : "";
    c = Math.abs(c);
    if (!(d > 0)) return sign + c;
    var scale = Math.pow(10, d), rest = String(c % scale);
    while (rest.length < d) rest = "0" + rest;
    return sign + Math.floor(c / scale) + "." + rest;
  };

  return P;
})();

// ---------------------------------------------------------------------------
// Shared helpers of the shop scripts.

var PV_market = (function () {
  var M = {
    MAX_LINES: 200,
    MAX_QUANTITY: 999,
    STORE_KEY: "pv_market_cart",
    buttons: [],
    dialogLoading: false,
    dialogWaiting: []
  };

  M.settings = function () {
    var s = window.CONST_PV_GLOBAL_SETTINGS;
    return s && typeof s === "object" ? s : {};
  };

  // Text of the program's data: entities and "<br>" back to characters and
  // line feeds.
  M.text = function (s) {
    if (typeof s !== "string") return "";
    return PV_runtime.decodeEntities(s.replace(/<br\s*\/?>/gi, "\n"));
  };

  // Puts a text into an element as text nodes and line breaks.
  M.putText = function (element, s) {
    var parts = M.text(s).split("\n");
    for (var i = 0; i < parts.length; i++) {
      if (i > 0) element.appendChild(document.createElement("br"));
      element.appendChild(document.createTextNode(parts[i]));
    }
    return element;
  };

  // The number of decimals of the shop's currency.
  M.decimals = function () { return PV_marketPricing.decimals(M.settings()); };

  M.price = function (minor) {
    var mnemonic = M.text(M.settings().currency_mnemonic || "");
    return PV_marketPricing.money(minor, M.decimals()) + (mnemonic ? " " + mnemonic : "");
  };

  M.safeName = function (s) {
    return typeof s === "string" && /^[A-Za-z0-9_.-]{1,200}$/.test(s) && s.indexOf("..") < 0;
  };
  M.safeId = function (s) {
    return typeof s === "string" && /^[A-Za-z0-9_-]{1,100}$/.test(s);
  };

  M.market = function (id) {
    var all = pv_global_market.markets;
    return all && Object.prototype.hasOwnProperty.call(all, id) ? all[id] : null;
  };

  // On a password-protected page the shop's files were sealed with it: the
  // page's runtime gives the address of the opened copy.
  M.sealedAddress = function (url) {
    return window.PV_pageSeal && typeof PV_pageSeal.address === "function" ? PV_pageSeal.address(url) : url;
  };

  // The definition of a shop: loaded once per page, callbacks run when it
  // has arrived (or failed, with a null info).
  M.definitionUrl = function (folder, stamp) {
    var lang = typeof Translator === "object" && typeof Translator.m_lang_for_filename === "string"
      ? Translator.m_lang_for_filename : "";
    if (!/^[A-Za-z_-]{0,16}$/.test(lang)) lang = "";
    return M.sealedAddress(folder + "/market-definition" + (lang !== "" ? "_" + lang : "") + ".js?v=" + encodeURIComponent(stamp));
  };

  M.withDefinition = function (id, folder, stamp, done) {
    if (!M.safeId(id) || !M.safeName(folder)) { done(null); return; }
    var m = M.market(id);
    if (!m) {
      m = { id: id, folder: folder, stamp: String(stamp || ""), info: null, shown: false };
      pv_global_market.markets[id] = m;
    }
    if (m.info || m.failed) { done(m.info ? m : null); return; }
    m.waiting = m.waiting || [];
    m.waiting.push(done);
    if (m.loading) return;
    m.loading = true;
    var s = document.createElement("script");
    s.src = M.definitionUrl(m.folder, m.stamp);
    var finish = function (ok) {
      m.loading = false;
      if (!ok || !m.info || typeof m.info !== "object" || !Array.isArray(m.info.products)) {
        m.info = null;
        m.failed = true;
        PV_runtime.warnOnce("market-" + id, "the definition of shop " + id + " could not be loaded.");
      }
      var w = m.waiting.splice(0);
      for (var i = 0; i < w.length; i++) {
        try { w[i](m.info ? m : null); } catch (e) { if (window.console) console.error(e); }
      }
    };
    s.onload = function () { finish(true); };
    s.onerror = function () { finish(false); };
    document.head.appendChild(s);
  };

  // ---- The cart --------------------------------------------------------

  function intIn(v, low, high) {
    return typeof v === "number" && Math.floor(v) === v && v >= low && v <= high;
  }

  // One stored line, or null when it is not one the shop scripts wrote.
  M.cleanLine = function (l) {
    if (!l || typeof l !== "object") return null;
    if (!M.safeId(l.shop) || !M.safeName(l.folder)) return null;
    if (typeof l.crit !== "string" || !/^[A-Za-z0-9_.:-]{0,100}$/.test(l.crit)) return null;
    if (!intIn(l.idx, 0, 99999) || !intIn(l.q, 1, M.MAX_QUANTITY)) return null;
    if (!Array.isArray(l.o) || l.o.length !== 3) return null;
    for (var i = 0; i < 3; i++) if (!intIn(l.o[i], -1, 999)) return null;
    return { shop: l.shop, folder: l.folder, crit: l.crit, idx: l.idx, o: l.o.slice(), q: l.q };
  };

  M.readCart = function () {
    var raw = null;
    try { raw = window.localStorage ? localStorage.getItem(M.STORE_KEY) : null; } catch (e) { raw = null; }
    if (typeof raw !== "string" || raw.length > 200000) return [];
    var data;
    try { data = JSON.parse(raw); } catch (e) { return []; }
    var lines = data && Array.isArray(data.lines) ? data.lines : [];
    var out = [];
    for (var i = 0; i < lines.length && out.length < M.MAX_LINES; i++) {
      var l = M.cleanLine(lines[i]);
      if (l) out.push(l);
    }
    return out;
  };

  M.writeCart = function (lines) {
    try {
      localStorage.setItem(M.STORE_KEY, JSON.stringify({ lines: lines.slice(0, M.MAX_LINES) }));
      return true;
    } catch (e) {
      PV_showMessage(Translator.tr("You can't use shopping card\nYour browser doesnt accept cookies !"));
      return false;
    }
  };

  M.count = function (lines) {
    var n = 0;
    for (var i = 0; i < lines.length; i++) n += lines[i].q;
    return n;
  };

  // Lines of a shop whose product list changed since they were added point
  // at other products: they are dropped, and the visitor is told.
  M.dropStale = function (lines) {
    var kept = [], dropped = 0;
    for (var i = 0; i < lines.length; i++) {
      var m = M.market(lines[i].shop);
      if (m && m.info && (String(m.info.critical_id_modif) !== lines[i].crit
          || lines[i].idx >= m.info.products.length)) { dropped++; continue; }
      kept.push(lines[i]);
    }
    if (dropped > 0) {
      M.writeCart(kept);
      PV_showMessage(Translator.tr("Some articles of your cart are no longer sold and were removed from it."));
    }
    return kept;
  };

  M.addToCart = function (m, idx, chosen, quantity) {
    var lines = M.readCart();
    var q = Math.floor(Number(quantity));
    if (!(q >= 1)) q = 1;
    for (var i = 0; i < lines.length; i++) {
      var l = lines[i];
      if (l.shop === m.id && l.idx === idx && l.o[0] === chosen[0] && l.o[1] === chosen[1] && l.o[2] === chosen[2]) {
        l.q = Math.min(M.MAX_QUANTITY, l.q + q);
        l.crit = String(m.info.critical_id_modif);
        M.writeCart(lines);
        M.refreshButtons();
        return true;
      }
    }
    if (lines.length >= M.MAX_LINES) {
      PV_showMessage(Translator.tr("Your cookie session is full,you can't add more market items"));
      return false;
    }
    lines.push({ shop: m.id, folder: m.folder, crit: String(m.info.critical_id_modif), idx: idx,
      o: chosen.slice(), q: Math.min(M.MAX_QUANTITY, q) });
    var ok = M.writeCart(lines);
    M.refreshButtons();
    return ok;
  };

  // ---- Cart links: "%" in their text is the number of articles ----------

  function textNodes(element) {
    var out = [], walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    while (walker.nextNode()) out.push(walker.currentNode);
    return out;
  }

  M.declareButton = function (id) {
    var element = document.getElementById(id);
    if (!element) return;
    for (var i = 0; i < M.buttons.length; i++) if (M.buttons[i].element === element) return;
    // A button's label lies beside its drawing, in its two state layers.
    var holders = [element, document.getElementById(id + "-div0"), document.getElementById(id + "-div1")];
    var nodes = [];
    holders.forEach(function (h) { if (h) nodes = nodes.concat(textNodes(h)); });
    nodes = nodes.filter(function (n) { return n.nodeValue.indexOf("%") >= 0; });
    var entry = { element: element, nodes: nodes, templates: nodes.map(function (n) { return n.nodeValue; }) };
    M.buttons.push(entry);
    element.addEventListener("click", function (e) {
      e.preventDefault();
      PV_showMarketCart();
    });
    M.refreshButtons();
  };

  M.refreshButtons = function () {
    var n = String(M.count(M.readCart()));
    for (var i = 0; i < M.buttons.length; i++) {
      var b = M.buttons[i];
      for (var j = 0; j < b.nodes.length; j++) b.nodes[j].nodeValue = b.templates[j].split("%").join(n);
    }
  };

  return M;
})();

// ---------------------------------------------------------------------------
// The grid.

function PV_marketGradient(value) {
  if (typeof value !== "string") return "";
  var m = /^\((-?[0-9.]+);(-?[0-9.]+);(-?[0-9.]+);(-?[0-9.]+);([^;()]*(?:\([^)]*\))?);([^;()]*(?:\([^)]*\))?)\)$/.exec(value);
  if (!m) return PV_color(value) || "";
  var c1 = PV_color(m[5]), c2 = PV_color(m[6]);
  if (!c1 || !c2) return c1 || c2 || "";
  var dx = Number(m[3]) - Number(m[1]), dy = Number(m[4]) - Number(m[2]);
  var angle = (dx === 0 && dy === 0) ? 180 : Math.atan2(dx, -dy) * 180 / Math.PI;
  return "linear-gradient(" + angle.toFixed(1) + "deg," + c1 + "," + c2 + ")";
}

// Empty zones are written with a width or height of zero or less.
function PV_marketHasArea(r) {
  return !!r && r.w > 0 && r.h > 0;
}

function PV_marketBoxCss(r) {
  return "position:absolute;box-sizing:border-box;overflow:hidden;left:" + r.x + "px;top:" + r.y + "px;width:"
    + Math.max(0, r.w) + "px;height:" + Math.max(0, r.h) + "px;";
}

function PV_marketFill(d, kind) {
  var g = PV_marketGradient(d["prod_" + kind + "_gradient"]);
  var border = PV_color(d["prod_" + kind + "_border_col"]);
  return (g ? "background:" + g + ";" : "") + (border ? "border:1px solid " + border + ";" : "")
    + "border-radius:" + Math.max(0, Number(d["prod_" + kind + "_corner"]) || 0) + "px;";
}

function PV_marketFont(d) {
  var family = "";
  try { family = decodeURIComponent(PV_market.text(d.prod_desc_font_family || "")); } catch (e) { family = ""; }
  return family.replace(/[^\p{L}\p{N} ,_-]/gu, "");
}

// The look of a shop's cells is one style sheet; each cell is a copy of one
// prepared cell, so that a shop of a thousand products is quick to show.
function PV_marketSheet(m, key) {
  var d = m.info.design, r = d.r_prod, rules = [];
  var font = PV_marketFont(d);
  var rule = function (name, css) { rules.push("." + key + " ." + name + "{" + css + "}"); };
  rule("pv-market-cell", "position:absolute;cursor:pointer;width:" + r.w + "px;height:" + r.h + "px;");
  rule("pvm-inner", PV_marketBoxCss(d.r_prod_inner) + PV_marketFill(d, "global"));
  if (PV_marketHasArea(d.lay_rect_desc)) {
    rule("pvm-desc", PV_marketBoxCss(d.lay_rect_desc) + PV_marketFill(d, "desc"));
    rule("pv-market-desc", PV_marketBoxCss(d.lay_rect_desc_inner) + "color:" + (PV_color(d.prod_desc_col) || "#000")
      + ";font-size:" + (Number(d.prod_desc_font_size) || 11) + "px;" + (font ? "font-family:" + font + ";" : ""));
  }
  if (PV_marketHasArea(d.lay_rect_price)) {
    rule("pv-market-price", PV_marketBoxCss(d.lay_rect_price) + PV_marketFill(d, "price") + "display:flex;"
      + "align-items:center;justify-content:center;font-weight:bold;color:" + (PV_color(d.prod_price_col) || "#000")
      + ";font-size:" + (Number(d.prod_price_font_size) || 12) + "px;");
  }
  if (PV_marketHasArea(d.lay_rect_img)) {
    rule("pvm-img", PV_marketBoxCss(d.lay_rect_img) + "display:flex;align-items:center;justify-content:center;");
    rule("pvm-img img", "max-width:100%;max-height:100%;" + (d.crop_thumb ? "width:100%;height:100%;object-fit:cover;" : "")
      + (d.img_has_shadow ? "box-shadow:2px 2px 4px rgba(0,0,0,0.4);" : ""));
  }
  var a = d.prod_global_separator_pt1, b = d.prod_global_separator_pt2, sep = PV_color(d.prod_global_separator_col);
  if (a && b && sep && (a.x !== b.x || a.y !== b.y)) {
    rule("pvm-sep", PV_marketBoxCss(new Rect(Math.min(a.x, b.x), Math.min(a.y, b.y), Math.abs(b.x - a.x) + 1,
      Math.abs(b.y - a.y) + 1)) + "background:" + sep + ";");
  }
  var style = document.createElement("style");
  style.textContent = rules.join("\n");
  document.head.appendChild(style);
}

function PV_marketPrototype(d) {
  var cell = PV_runtime.el("div", { className: "pv-market-cell" });
  cell.appendChild(PV_runtime.el("div", { className: "pvm-inner" }));
  if (PV_marketHasArea(d.lay_rect_desc)) {
    cell.appendChild(PV_runtime.el("div", { className: "pvm-desc" }));
    var text = PV_runtime.el("div", { className: "pv-market-desc" });
    text.appendChild(PV_runtime.el("div", { style: "font-weight:bold" }));
    text.appendChild(PV_runtime.el("div", { style: "font-style:italic" }));
    text.appendChild(PV_runtime.el("div"));
    cell.appendChild(text);
  }
  if (PV_marketHasArea(d.lay_rect_price)) cell.appendChild(PV_runtime.el("div", { className: "pv-market-price" }));
  if (PV_marketHasArea(d.lay_rect_img)) {
    var box = PV_runtime.el("div", { className: "pvm-img" });
    box.appendChild(PV_runtime.el("img", { alt: "", loading: "lazy" }));
    cell.appendChild(box);
  }
  cell.appendChild(PV_runtime.el("div", { className: "pvm-sep" }));
  return cell;
}

// Plain texts go in as they are; others through the line-break reader.
function PV_marketSetText(element, s) {
  if (typeof s === "string" && s.indexOf("&") < 0 && s.indexOf("<") < 0) element.textContent = s;
  else PV_market.putText(element, s);
}

function PV_marketCell(m, prototype, index, cols) {
  var d = m.info.design, p = m.info.products[index];
  var cell = prototype.cloneNode(true);
  cell.style.left = (index % cols) * d.r_prod.w + "px";
  cell.style.top = Math.floor(index / cols) * d.r_prod.h + "px";
  cell.setAttribute("data-index", String(index));
  // A product is reached by Tab and opened by Enter or Space. It is named by
  // what the cell shows, its title first: a name of the title alone would
  // hide from a screen reader the price that a sighted visitor reads.
  cell.setAttribute("role", "button");
  cell.setAttribute("tabindex", "0");
  var text = cell.querySelector(".pv-market-desc");
  if (text) {
    PV_marketSetText(text.childNodes[0], p.title);
    PV_marketSetText(text.childNodes[1], p.sub_title);
    PV_marketSetText(text.childNodes[2], p.description);
  }
  var price = cell.querySelector(".pv-market-price");
  if (price) {
    price.textContent = p.unavail ? Translator.tr("Unavailable")
      : PV_market.price(PV_marketPricing.unitPrice(p, PV_marketDefaultChoice(p), PV_market.decimals()));
  }
  var img = cell.querySelector(".pvm-img img");
  var src = typeof p.img_thumb === "string" && p.img_thumb !== "" ? PV_market.pictureFile(p.img_thumb) : "";
  if (img && src) img.src = src;
  else if (img) img.parentNode.removeChild(img);
  return cell;
}

// The build publishes product pictures beside the pages, at the site's
// root, and the definition names them relative to the page; a name may only
// be one file there.
PV_market.pictureFile = function (name) {
  var file = String(name);
  var clean = file.split("?")[0];
  if (!/^[^/\\:]+$/.test(clean) || clean.indexOf("..") >= 0) return "";
  return PV_market.sealedAddress(file);
};

function PV_marketDefaultChoice(p) {
  var o = Array.isArray(p.options) ? p.options : [];
  var chosen = [];
  for (var i = 0; i < 3; i++) chosen.push(o[i] && Number(o[i].nb_vals) > 0 ? 0 : -1);
  return chosen;
}

// The cells the visitor sees come first; the others follow in slices, so
// that a long list never holds the page.
function PV_marketShow(m) {
  var host = document.getElementById("market-main-" + m.id);
  if (!host || m.shown) return;
  var d = m.info.design;
  if (!d || typeof d !== "object" || !d.r_prod || !(d.r_prod.w > 0) || !(d.r_prod.h > 0) || !d.r_prod_inner) return;
  m.shown = true;
  var key = "pvm-" + m.id;
  PV_marketSheet(m, key);
  var products = m.info.products, count = products.length;
  var cols = Math.max(1, Math.floor(Number(d.cols)) || 1);
  var grid = PV_runtime.el("div", { className: "pv-market-grid " + key, style: "position:relative;width:"
    + Math.min(count, cols) * d.r_prod.w + "px;height:" + Math.ceil(count / cols) * d.r_prod.h + "px;" });
  grid.addEventListener("click", function (e) {
    var cell = e.target.closest ? e.target.closest(".pv-market-cell") : null;
    if (cell) PV_marketProductView(m, Number(cell.getAttribute("data-index")));
  });
  grid.addEventListener("keydown", function (e) {
    if (e.key !== "Enter" && e.key !== " ") return;
    var cell = e.target.classList && e.target.classList.contains("pv-market-cell") ? e.target : null;
    if (!cell) return;
    e.preventDefault();
    PV_marketProductView(m, Number(cell.getAttribute("data-index")));
  });
  host.textContent = "";
  host.appendChild(grid);
  var prototype = PV_marketPrototype(d);
  var visible = (Math.ceil((host.clientHeight || 600) / d.r_prod.h) + 1) * cols;
  var next = 0;
  var slice = function (n) {
    var fragment = document.createDocumentFragment();
    for (var end = Math.min(count, next + n); next < end; next++) {
      if (products[next] && typeof products[next] === "object") fragment.appendChild(PV_marketCell(m, prototype, next, cols));
    }
    grid.appendChild(fragment);
  };
  slice(visible);
  PV_runtime.mark("pv-market-grid-" + m.id);
  var rest = function () {
    slice(300);
    if (next < count) setTimeout(rest, 0);
    else PV_runtime.mark("pv-market-grid-all-" + m.id);
  };
  if (next < count) setTimeout(rest, 0);
  else PV_runtime.mark("pv-market-grid-all-" + m.id);
}

// ---------------------------------------------------------------------------
// The product view.

function PV_marketProductView(m, index) {
  var p = m.info.products[index];
  if (!p) return;
  PV_emarketCloseDialog();
  var box = PV_runtime.el("div", { id: "pv-emarket-dialog", className: "pv-dialog pv-market-product", role: "dialog",
    style: "min-width:320px;max-width:640px;max-height:90vh;overflow:auto;padding:10px;border:1px solid;" });
  box.appendChild(PV_market.putText(PV_runtime.el("div", { className: "pv-dialog-title", style: "font-weight:bold" }), p.title));
  if (p.sub_title) box.appendChild(PV_market.putText(PV_runtime.el("div", { style: "font-style:italic" }), p.sub_title));
  if (typeof p.img_big === "string" && p.img_big !== "") {
    var src = PV_market.pictureFile(p.img_big);
    if (src) box.appendChild(PV_runtime.el("img", { src: src, alt: "", className: "pv-market-big",
      style: "display:block;max-width:100%;max-height:50vh;margin:6px auto;" }));
  }
  box.appendChild(PV_market.putText(PV_runtime.el("div", { className: "pv-market-description" }), p.description));
  var chosen = PV_marketDefaultChoice(p);
  var selects = [];
  var options = Array.isArray(p.options) ? p.options : [];
  for (var i = 0; i < 3; i++) {
    var o = options[i];
    if (!o || !(Number(o.nb_vals) > 0) || !Array.isArray(o.vals)) continue;
    var row = PV_runtime.el("label", { style: "display:block;margin:4px 0;" });
    row.appendChild(document.createTextNode(PV_market.text(o.title) + " "));
    var select = PV_runtime.el("select", { className: "pv-market-option" });
    for (var v = 0; v < Math.min(o.vals.length, Number(o.nb_vals)); v++) {
      select.appendChild(PV_runtime.el("option", { value: String(v) }, PV_market.text(o.vals[v])));
    }
    select.pvSlot = i;
    selects.push(select);
    row.appendChild(select);
    box.appendChild(row);
  }
  var price = PV_runtime.el("div", { className: "pv-market-view-price", style: "font-weight:bold;margin:6px 0;" });
  var refresh = function () {
    for (var s = 0; s < selects.length; s++) chosen[selects[s].pvSlot] = Number(selects[s].value);
    price.textContent = Translator.tr("Price") + ": " + (p.unavail ? Translator.tr("Unavailable")
      : PV_market.price(PV_marketPricing.unitPrice(p, chosen, PV_market.decimals())));
  };
  selects.forEach(function (s) { s.addEventListener("change", refresh); });
  refresh();
  box.appendChild(price);
  var qrow = PV_runtime.el("label", { style: "display:block;margin:4px 0;" }, Translator.tr("Quantity") + " ");
  var quantity = PV_runtime.el("input", { type: "number", min: "1", max: String(PV_market.MAX_QUANTITY), value: "1",
    className: "pv-market-quantity", style: "width:5em" });
  qrow.appendChild(quantity);
  box.appendChild(qrow);
  var buttons = PV_runtime.el("div", { style: "margin-top:8px;" });
  if (!p.unavail) {
    var add = PV_runtime.el("button", { type: "button", className: "pv-dialog-button pv-market-add" }, Translator.tr("Add to card"));
    add.addEventListener("click", function () {
      refresh();
      var q = Math.floor(Number(quantity.value));
      if (!(q >= 1 && q <= PV_market.MAX_QUANTITY)) { quantity.focus(); return; }
      if (PV_market.addToCart(m, index, chosen, q)) PV_emarketCloseDialog();
    });
    buttons.appendChild(add);
  }
  var link = p.more_info && typeof p.more_info === "object" ? PV_runtime.safeUrl(PV_market.text(p.more_info.url)) : "";
  if (link !== "") {
    var a = PV_runtime.el("a", { href: link, className: "pv-market-more", style: "margin:0 8px;" }, Translator.tr("More product info link"));
    if (Number(p.more_info.open) === 1) { a.target = "_blank"; a.rel = "noopener"; }
    buttons.appendChild(a);
  }
  var close = PV_runtime.el("button", { type: "button", className: "pv-dialog-button" }, Translator.tr("Close"));
  close.addEventListener("click", PV_emarketCloseDialog);
  buttons.appendChild(close);
  box.appendChild(buttons);
  PV_placeDialog(box);
  box.style.top = "5%";
  (document.getElementById("pv-dialog-container") || document.body).appendChild(box);
  PV_dialogShown(box);
}

function PV_emarketCloseDialog() {
  var box = document.getElementById("pv-emarket-dialog");
  if (box && box.parentNode) box.parentNode.removeChild(box);
}

// ---------------------------------------------------------------------------
// Functions the page calls.

function PV_declareMarket(id, folder, stamp) {
  if (!PV_market.safeId(id) || !PV_market.safeName(folder)) {
    PV_runtime.warnOnce("market-declare-" + id, "a shop was declared with an unusable name.");
    return;
  }
  if (!PV_market.market(id)) {
    pv_global_market.markets[id] = { id: id, folder: folder, stamp: String(stamp || ""), info: null, shown: false };
  }
  // The definition is asked for at once; the grid is shown once the page
  // has asked for it (PV_loadMarket, before or after) and it has arrived.
  PV_market.withDefinition(id, folder, stamp, function (loaded) {
    if (PV_market.loadAsked) PV_marketReady(loaded);
  });
}

function PV_marketReady(loaded) {
  if (!loaded || loaded.shown) return;
  PV_market.dropStale(PV_market.readCart());
  PV_marketShow(loaded);
  PV_market.refreshButtons();
}

function PV_loadMarket() {
  var all = pv_global_market.markets, n = 0;
  PV_market.loadAsked = true;
  for (var id in all) {
    if (!Object.prototype.hasOwnProperty.call(all, id) || !all[id] || typeof all[id] !== "object") continue;
    var m = all[id];
    n++;
    PV_market.withDefinition(id, m.folder, m.stamp, PV_marketReady);
  }
  return n;
}

// Both forms: (id) for a shop's cart link, (id, label) for a button whose
// link opens the cart.
function PV_button_market_declare(id) {
  var go = function () { PV_market.declareButton(id); };
  if (typeof PV_runtime === "object" && !PV_runtime.uiLoaded) PV_runtime.whenUiLoaded(go); else go();
}

// Buttons declared before this script arrived.
if (typeof PV_market_buttons === "object" && Array.isArray(PV_market_buttons)) {
  PV_market_buttons.splice(0).forEach(function (b) { PV_button_market_declare(b.id); });
}

function PV_showMarketCart() {
  if (typeof PV_emarketDialog === "function" && PV_emarketDialog.pvReady) {
    PV_emarketDialog();
    return false;
  }
  PV_market.dialogWaiting.push(true);
  if (PV_market.dialogLoading) return false;
  PV_market.dialogLoading = true;
  var s = document.createElement("script");
  s.src = "pv_dlg_emarket.js?v=" + encodeURIComponent(String(pv_global_market.id_modif_dlg_js || ""));
  s.onload = function () {
    PV_market.dialogLoading = false;
    if (PV_market.dialogWaiting.splice(0).length > 0 && typeof PV_emarketDialog === "function") PV_emarketDialog();
  };
  s.onerror = function () {
    PV_market.dialogLoading = false;
    PV_market.dialogWaiting.length = 0;
    PV_showMessage(Translator.tr("Error:Server connexion"));
  };
  document.head.appendChild(s);
  return false;
}
