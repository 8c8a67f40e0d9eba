// Cart and order dialog of the shop, loaded by pv_emarket.js the first time
// a visitor opens the cart. The cart lists the lines of every shop of the
// site; the order form posts them to the site's order script
// (tmsrl_market_print_form.php), which checks and prices them again from
// the published files: nothing this page computes is trusted there.
"use strict";

// promo: what the order script answered for a code's key (value null: no
// code of the shop).
var PV_emarketState = { code: "", promo: { key: "", value: null }, country: "", lines: [], products: [] };

// The buyer form's fields: "address" stands for the postal address lines.
var PV_emarketAddressFields = ["address1", "address2", "zip", "city", "state"];
var PV_emarketKnownFields = ["firstname", "lastname", "company", "tva", "fiscal_code", "address", "phone", "fax",
  "email", "comment"];

function PV_emarketDialog() {
  var lines = PV_market.readCart();
  var shops = {}, wanted = [];
  lines.forEach(function (l) {
    if (!shops[l.shop]) { shops[l.shop] = true; wanted.push(l); }
  });
  var pending = wanted.length;
  var ready = function () {
    PV_emarketState.lines = PV_emarketUsableLines(PV_market.readCart());
    PV_emarketShowCart();
  };
  if (pending === 0) { ready(); return; }
  wanted.forEach(function (l) {
    var m = PV_market.market(l.shop);
    PV_market.withDefinition(l.shop, m ? m.folder : l.folder, m ? m.stamp : l.crit, function () {
      if (--pending === 0) ready();
    });
  });
}
PV_emarketDialog.pvReady = true;

// The lines whose shop, product and options still exist as they were when
// the line was added; the others are dropped with one notice.
function PV_emarketUsableLines(lines) {
  var kept = [], dropped = 0;
  lines.forEach(function (l) {
    var m = PV_market.market(l.shop);
    var p = m && m.info && String(m.info.critical_id_modif) === l.crit ? m.info.products[l.idx] : null;
    if (!p || typeof p !== "object" || p.unavail || !PV_emarketOptionsFit(p, l.o)) { dropped++; return; }
    kept.push(l);
  });
  if (dropped > 0) {
    PV_market.writeCart(kept);
    PV_market.refreshButtons();
    PV_showMessage(Translator.tr("Some articles of your cart are no longer sold and were removed from it."));
  }
  return kept;
}

function PV_emarketOptionsFit(p, o) {
  var options = Array.isArray(p.options) ? p.options : [];
  for (var i = 0; i < 3; i++) {
    var n = options[i] && Number(options[i].nb_vals) > 0 ? Number(options[i].nb_vals) : 0;
    if (n === 0 ? o[i] !== -1 : (o[i] < 0 || o[i] >= n)) return false;
  }
  return true;
}

function PV_emarketProduct(l) {
  var m = PV_market.market(l.shop);
  return { market: m, product: m.info.products[l.idx] };
}

// Title of a line: the product, then its chosen option values.
function PV_emarketLineTitle(l) {
  var p = PV_emarketProduct(l).product;
  var text = PV_market.text(p.title);
  var options = Array.isArray(p.options) ? p.options : [];
  var chosen = [];
  for (var i = 0; i < 3; i++) {
    if (l.o[i] >= 0 && options[i] && Array.isArray(options[i].vals)) {
      chosen.push(PV_market.text(options[i].title) + ": " + PV_market.text(options[i].vals[l.o[i]] || ""));
    }
  }
  return chosen.length > 0 ? text + " (" + chosen.join(", ") + ")" : text;
}

function PV_emarketTotals() {
  var priced = PV_emarketState.lines.map(function (l) {
    var p = PV_emarketProduct(l).product;
    return { unit: PV_marketPricing.unitPrice(p, l.o, PV_market.decimals()), weight: p.weight, q: l.q };
  });
  var country = PV_emarketState.country || String(PV_market.text(PV_market.settings().default_selected_country || ""));
  var promo = PV_emarketState.promo;
  var key = PV_marketPricing.promoKey(PV_emarketState.code);
  return PV_marketPricing.totals(PV_market.settings(), priced, country, key !== "" && promo.key === key ? promo.value : null);
}

// Asks the order script what the code typed is worth; the totals follow
// the answer. Only the last code typed counts.
var PV_emarketPromoTimer = null;
function PV_emarketCheckPromo(done) {
  if (PV_emarketPromoTimer !== null) clearTimeout(PV_emarketPromoTimer);
  var key = PV_marketPricing.promoKey(PV_emarketState.code);
  if (key === "" || key === PV_emarketState.promo.key || window.location.protocol === "file:") return;
  PV_emarketPromoTimer = setTimeout(function () {
    PV_emarketPromoTimer = null;
    fetch("tmsrl_market_print_form.php", { method: "POST", body: new URLSearchParams({ promo_check: key }) })
      .then(function (r) { return r.json(); })
      .then(function (answer) {
        if (PV_marketPricing.promoKey(PV_emarketState.code) !== key) return;
        var value = answer && typeof answer.v === "string" ? answer.v : null;
        PV_emarketState.promo = { key: key, value: value };
        done();
        PV_runtime.mark("pv-market-promo");
      })
      .catch(function () { PV_runtime.mark("pv-market-promo"); });
  }, 250);
}

function PV_emarketBox() {
  PV_emarketCloseDialog();
  var box = PV_runtime.el("div", { id: "pv-emarket-dialog", className: "pv-dialog pv-market-cart", role: "dialog",
    style: "min-width:420px;max-width:760px;max-height:90vh;overflow:auto;padding:10px;border:1px solid;" });
  PV_placeDialog(box);
  box.style.top = "5%";
  return box;
}

function PV_emarketButton(text, className, action) {
  var b = PV_runtime.el("button", { type: "button", className: "pv-dialog-button " + className,
    style: "margin:6px 6px 0 0;" }, text);
  b.addEventListener("click", action);
  return b;
}

function PV_emarketTotalRows(table) {
  var t = PV_emarketTotals();
  var rows = [["Sub total", t.subTotal, "pv-market-subtotal"]];
  if (t.discount > 0) rows.push(["Promotion", -t.discount, "pv-market-discount"]);
  if (t.shipping > 0) rows.push(["Shipping amount", t.shipping, "pv-market-shipping"]);
  var type = PV_market.settings().tva_type;
  if (type === 1 && t.tax > 0) rows.push(["Tax included", t.tax, "pv-market-tax"]);
  if (type === 2) rows.push(["Extra Tax", t.tax, "pv-market-tax"]);
  rows.push(["Total", t.total, "pv-market-total"]);
  table.textContent = "";
  rows.forEach(function (r) {
    var tr = PV_runtime.el("tr", { className: r[2] });
    tr.appendChild(PV_runtime.el("td", { style: "text-align:right;padding-right:8px;" }, Translator.tr(r[0])));
    tr.appendChild(PV_runtime.el("td", { style: "text-align:right;font-weight:bold;" }, PV_market.price(r[1])));
    table.appendChild(tr);
  });
  return t;
}

function PV_emarketShowCart() {
  var box = PV_emarketBox();
  box.appendChild(PV_runtime.el("div", { className: "pv-dialog-title", style: "font-weight:bold" }, Translator.tr("Go to my card")));
  var lines = PV_emarketState.lines;
  var totals = PV_runtime.el("table", { className: "pv-market-totals", style: "margin-left:auto;" });
  if (lines.length === 0) {
    box.appendChild(PV_runtime.el("p", { className: "pv-market-empty" }, Translator.tr("No articles in Card !")));
  } else {
    var table = PV_runtime.el("table", { className: "pv-market-lines", style: "width:100%;border-collapse:collapse;" });
    var head = PV_runtime.el("tr");
    ["", "Price", "Quantity", "Total", ""].forEach(function (h) {
      head.appendChild(PV_runtime.el("th", { style: "text-align:left" }, h ? Translator.tr(h) : ""));
    });
    table.appendChild(head);
    // One prepared row copied for every line; the table listens for all.
    var proto = PV_runtime.el("tr", { className: "pv-market-line" });
    proto.appendChild(PV_runtime.el("td"));
    proto.appendChild(PV_runtime.el("td"));
    var qcell = PV_runtime.el("td");
    qcell.appendChild(PV_runtime.el("input", { type: "number", min: "1", max: String(PV_market.MAX_QUANTITY),
      className: "pv-market-line-quantity", style: "width:4.5em" }));
    proto.appendChild(qcell);
    proto.appendChild(PV_runtime.el("td", { className: "pv-market-line-total" }));
    var rcell = PV_runtime.el("td");
    rcell.appendChild(PV_runtime.el("button", { type: "button", className: "pv-dialog-button pv-market-remove",
      title: Translator.tr("Remove card item") }, "\u00d7"));
    proto.appendChild(rcell);
    var units = [];
    var fragment = document.createDocumentFragment();
    lines.forEach(function (l, i) {
      var p = PV_emarketProduct(l).product;
      var unit = PV_marketPricing.unitPrice(p, l.o, PV_market.decimals());
      units.push(unit);
      var tr = proto.cloneNode(true);
      tr.setAttribute("data-line", String(i));
      tr.cells[0].textContent = PV_emarketLineTitle(l);
      tr.cells[1].textContent = PV_market.price(unit);
      tr.cells[2].firstChild.value = String(l.q);
      tr.cells[3].textContent = PV_market.price(unit * l.q);
      fragment.appendChild(tr);
    });
    var lineOf = function (e) {
      var tr = e.target.closest ? e.target.closest("tr.pv-market-line") : null;
      return tr ? Number(tr.getAttribute("data-line")) : -1;
    };
    table.addEventListener("click", function (e) {
      var i = lineOf(e);
      if (i < 0 || !e.target.classList.contains("pv-market-remove")) return;
      PV_emarketState.lines.splice(i, 1);
      PV_emarketSave();
      PV_emarketShowCart();
    });
    table.addEventListener("input", function (e) {
      var i = lineOf(e);
      if (i < 0) return;
      var n = Math.floor(Number(e.target.value));
      if (!(n >= 1 && n <= PV_market.MAX_QUANTITY)) return;
      PV_emarketState.lines[i].q = n;
      table.rows[i + 1].cells[3].textContent = PV_market.price(units[i] * n);
      PV_emarketSave();
      PV_emarketTotalRows(totals);
      PV_runtime.mark("pv-market-quantity");
    });
    table.appendChild(fragment);
    box.appendChild(table);
    if (PV_market.settings().list_promo_codes === true) {
      var promo = PV_runtime.el("label", { style: "display:block;margin:6px 0;" }, Translator.tr("form-label-code_promo") + " ");
      var code = PV_runtime.el("input", { type: "text", maxlength: "100", className: "pv-market-promo", value: PV_emarketState.code });
      code.addEventListener("input", function () {
        PV_emarketState.code = code.value;
        PV_emarketTotalRows(totals);
        PV_emarketCheckPromo(function () { PV_emarketTotalRows(totals); });
      });
      promo.appendChild(code);
      box.appendChild(promo);
    }
    box.appendChild(totals);
    PV_emarketTotalRows(totals);
  }
  var buttons = PV_runtime.el("div");
  if (lines.length > 0) {
    buttons.appendChild(PV_emarketButton(Translator.tr("Clear cart"), "pv-market-clear", function () {
      PV_emarketState.lines = [];
      PV_emarketSave();
      PV_emarketShowCart();
    }));
  }
  buttons.appendChild(PV_emarketButton(Translator.tr("Continue Shopping"), "pv-market-continue", PV_emarketCloseDialog));
  if (lines.length > 0) {
    buttons.appendChild(PV_emarketButton(Translator.tr("Checkout order"), "pv-market-checkout", PV_emarketShowForm));
  }
  box.appendChild(buttons);
  (document.getElementById("pv-dialog-container") || document.body).appendChild(box);
  PV_dialogShown(box);
  PV_runtime.mark("pv-market-cart");
}

function PV_emarketSave() {
  PV_market.writeCart(PV_emarketState.lines);
  PV_market.refreshButtons();
}

// Countries: the priority ones first, then the others the shop serves.
function PV_emarketCountries() {
  var s = PV_market.settings();
  var codes = Translator.countries && Array.isArray(Translator.countries.codes) ? Translator.countries.codes : [];
  var labels = Translator.countries && Array.isArray(Translator.countries.labels) ? Translator.countries.labels : [];
  var label = function (c) { var i = codes.indexOf(c); return i >= 0 && labels[i] ? labels[i] : c; };
  var out = [], seen = {};
  var add = function (list) {
    (Array.isArray(list) ? list : []).forEach(function (c) {
      c = PV_market.text(c);
      if (/^[A-Z]{2}$/.test(c) && !seen[c]) { seen[c] = true; out.push({ code: c, label: label(c) }); }
    });
  };
  add(s.list_favorite_country);
  var rest = Array.isArray(s.list_country) ? s.list_country.slice() : [];
  rest.sort(function (a, b) { return label(PV_market.text(a)).localeCompare(label(PV_market.text(b))); });
  add(rest);
  return out;
}

function PV_emarketFieldNames() {
  var s = PV_market.settings();
  var listed = (Array.isArray(s.list_form_fields) ? s.list_form_fields : []).map(PV_market.text);
  var mandatory = (Array.isArray(s.list_mandatory_form_fields) ? s.list_mandatory_form_fields : []).map(PV_market.text);
  var fields = [];
  PV_emarketKnownFields.forEach(function (key) {
    if (key !== "firstname" && key !== "lastname" && listed.indexOf(key) < 0) return;
    var must = mandatory.indexOf(key) >= 0;
    if (key === "address") {
      PV_emarketAddressFields.forEach(function (a) {
        fields.push({ key: a, mandatory: must && a !== "address2" && a !== "state" });
      });
    } else {
      fields.push({ key: key, mandatory: must });
    }
  });
  return fields;
}

function PV_emarketFieldLabel(key) {
  if (key === "address1" || key === "address2") return Translator.tr("Address");
  return Translator.tr("form-label-" + key);
}

function PV_emarketShowForm() {
  var s = PV_market.settings();
  var box = PV_emarketBox();
  box.appendChild(PV_runtime.el("div", { className: "pv-dialog-title", style: "font-weight:bold" },
    Translator.tr("Shipping information")));
  var form = PV_runtime.el("div", { className: "pv-market-form" });
  var inputs = {};
  var row = function (labelText, control, mandatory) {
    var r = PV_runtime.el("label", { style: "display:block;margin:3px 0;" });
    r.appendChild(PV_runtime.el("span", { style: "display:inline-block;width:12em;" }, labelText + (mandatory ? " *" : "")));
    r.appendChild(control);
    form.appendChild(r);
  };
  var country = PV_runtime.el("select", { name: "country", className: "pv-market-country" });
  var wanted = PV_emarketState.country || PV_market.text(s.default_selected_country || "");
  country.appendChild(PV_runtime.el("option", { value: "" }, Translator.tr("Please choose a country to deliver your order")));
  PV_emarketCountries().forEach(function (c) {
    var o = PV_runtime.el("option", { value: c.code }, c.label);
    if (c.code === wanted) o.selected = true;
    country.appendChild(o);
  });
  row(Translator.tr("form-label-country"), country, true);
  PV_emarketFieldNames().forEach(function (f) {
    var control = f.key === "comment"
      ? PV_runtime.el("textarea", { maxlength: "1000", rows: "3", style: "width:20em" })
      : PV_runtime.el("input", { type: f.key === "email" ? "email" : "text", maxlength: "200", style: "width:20em" });
    control.name = "f_" + f.key;
    control.pvMandatory = f.mandatory;
    inputs[f.key] = control;
    row(PV_emarketFieldLabel(f.key), control, f.mandatory);
  });
  var terms = null;
  var link = s.link_sale_condition && typeof s.link_sale_condition === "object"
    ? PV_runtime.safeUrl(PV_market.text(s.link_sale_condition.url)) : "";
  if (link !== "") {
    var t = PV_runtime.el("label", { style: "display:block;margin:6px 0;" });
    terms = PV_runtime.el("input", { type: "checkbox", className: "pv-market-terms" });
    t.appendChild(terms);
    t.appendChild(document.createTextNode(" " + Translator.tr("label_market_accept_terms") + " "));
    t.appendChild(PV_runtime.el("a", { href: link, target: "_blank", rel: "noopener" }, Translator.tr("Read terms")));
    form.appendChild(t);
  }
  var types = (Array.isArray(s.list_type_payment) ? s.list_type_payment : []).map(PV_market.text)
    .filter(function (p) { return ["paypal", "check", "wire", "custom"].indexOf(p) >= 0; });
  form.appendChild(PV_runtime.el("div", { style: "margin-top:6px;font-weight:bold" }, Translator.tr("Choose a type of payment")));
  var payments = [];
  types.forEach(function (type, i) {
    var p = PV_runtime.el("label", { style: "display:block;" });
    var radio = PV_runtime.el("input", { type: "radio", name: "pv_market_payment", value: type, className: "pv-market-payment" });
    if (i === 0) radio.checked = true;
    payments.push(radio);
    p.appendChild(radio);
    p.appendChild(document.createTextNode(" " + Translator.tr("label_market_" + type)));
    form.appendChild(p);
  });
  box.appendChild(form);
  var totals = PV_runtime.el("table", { className: "pv-market-totals", style: "margin-left:auto;" });
  box.appendChild(totals);
  var showTotals = function () { PV_emarketState.country = country.value; PV_emarketTotalRows(totals); };
  country.addEventListener("change", showTotals);
  showTotals();
  var buttons = PV_runtime.el("div");
  buttons.appendChild(PV_emarketButton(Translator.tr("Back"), "pv-market-back", PV_emarketShowCart));
  buttons.appendChild(PV_emarketButton(Translator.tr("Order"), "pv-market-order", function () {
    var missing = country.value === "" ? country : null;
    Object.keys(inputs).forEach(function (k) {
      var empty = String(inputs[k].value).trim() === "";
      inputs[k].classList.toggle("pv-field-missing", inputs[k].pvMandatory && empty);
      if (!missing && inputs[k].pvMandatory && empty) missing = inputs[k];
    });
    if (missing) { missing.focus(); PV_showMessage(Translator.tr("Please fill in every mandatory field")); return; }
    if (inputs.email && inputs.email.value !== "" && !/^[^@\s<>"']+@[^@\s<>"']+\.[^@\s<>"']+$/.test(inputs.email.value)) {
      inputs.email.focus();
      PV_showMessage(Translator.tr("form-label-email"));
      return;
    }
    if (terms && !terms.checked) { terms.focus(); PV_showMessage(Translator.tr("label_market_no_accept_terms")); return; }
    var payment = payments.filter(function (r) { return r.checked; })[0];
    if (!payment) { PV_showMessage(Translator.tr("Choose a type of payment")); return; }
    var fields = {};
    Object.keys(inputs).forEach(function (k) { fields[k] = inputs[k].value; });
    PV_emarketPost(payment.value, country.value, fields);
  }));
  box.appendChild(buttons);
  (document.getElementById("pv-dialog-container") || document.body).appendChild(box);
  PV_dialogShown(box);
}

// The order goes to the site's order script as a plain form submission,
// which opens the printable order in this window.
function PV_emarketPost(payment, country, fields) {
  if (window.location.protocol === "file:") {
    PV_showMessage(Translator.tr("Operation not allowed in preview mode"));
    return;
  }
  var form = PV_runtime.el("form", { method: "post", action: "tmsrl_market_print_form.php", style: "display:none" });
  var put = function (name, value) {
    var input = document.createElement("input");
    input.type = "hidden";
    input.name = name;
    input.value = String(value);
    form.appendChild(input);
  };
  put("lang", Translator.m_lang || "");
  put("lang_file", Translator.m_lang_for_filename || "");
  put("payment", payment);
  put("country", country);
  // The code as compared: the order script may lack Unicode lower-casing.
  put("promo", PV_marketPricing.promoKey(PV_emarketState.code));
  Object.keys(fields).forEach(function (k) { put("f_" + k, fields[k]); });
  put("nb_lines", PV_emarketState.lines.length);
  // One field per line: shop|folder|stamp|product|options|quantity.
  PV_emarketState.lines.forEach(function (l, i) {
    put("l" + i, [l.shop, l.folder, l.crit, l.idx, l.o.join("/"), l.q].join("|"));
  });
  document.body.appendChild(form);
  form.submit();
}
