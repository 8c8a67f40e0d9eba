// Page runtime of a site's HTML rendering: page start, site
// messages, component boxes and their drawings (backgrounds, images, buttons)
// and contact forms. Generated pages call the functions below by name; their
// arguments are written by the program and must not change.
//
// Everything a visitor, a data file or the server sends reaches the page as
// text (textContent) or through DOM properties, never as markup, and every
// address taken from data is checked for its scheme before it is followed.
"use strict";

// ---------------------------------------------------------------------------
// Small shared helpers (also used by the menu, search and blog scripts).

var PV_runtime = (function () {
  var rt = {
    declared: [],          // ids of the component boxes of the page
    pendingDraws: 0,       // drawings waiting for a picture
    uiLoaded: false,       // the page's interface script has run
    afterUi: [],           // work to run once it has
    drawnReported: false
  };

  // Numeric and the few named character references that the generated data
  // files use, turned back into characters (the result is only ever shown
  // as text).
  rt.decodeEntities = function (s) {
    if (typeof s !== "string" || s.indexOf("&") < 0) return typeof s === "string" ? s : "";
    return s.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);/g, function (all, ref) {
      if (ref.charAt(0) === "#") {
        var code = ref.charAt(1) === "x" || ref.charAt(1) === "X"
          ? parseInt(ref.substring(2), 16) : parseInt(ref.substring(1), 10);
        if (!isFinite(code) || code < 0 || code > 0x10FFFF) return all;
        try { return String.fromCodePoint(code); } catch (e) { return all; }
      }
      var named = { amp: "&", lt: "<", gt: ">", quot: "\"", apos: "'", nbsp: "\u00a0",
        lsquo: "\u2018", rsquo: "\u2019", ldquo: "\u201c", rdquo: "\u201d" };
      return Object.prototype.hasOwnProperty.call(named, ref) ? named[ref] : all;
    });
  };

  // A link address from data is followed only when it is relative or uses a
  // web or mail scheme: "javascript:" and the like never reach an href.
  rt.safeUrl = function (url) {
    if (typeof url !== "string") return "";
    var u = url.trim();
    if (u === "") return "";
    var probe = u.replace(/[\u0000-\u0020\u007f]/g, "");
    var m = /^([a-zA-Z][a-zA-Z0-9+.-]*):/.exec(probe);
    if (!m) return u;
    var scheme = m[1].toLowerCase();
    return (scheme === "http" || scheme === "https" || scheme === "mailto" || scheme === "ftp") ? u : "";
  };

  rt.byId = function (id) { return document.getElementById(id); };

  rt.el = function (tag, props, text) {
    var e = document.createElement(tag);
    if (props) {
      for (var k in props) {
        if (!Object.prototype.hasOwnProperty.call(props, k)) continue;
        if (k === "style") e.style.cssText = props[k];
        else if (k === "className") e.className = props[k];
        else e.setAttribute(k, props[k]);
      }
    }
    if (text !== undefined && text !== null) e.textContent = String(text);
    return e;
  };

  rt.warnOnce = (function () {
    var said = {};
    return function (key, text) {
      if (said[key]) return;
      said[key] = true;
      if (window.console && console.warn) console.warn("Pavoline runtime: " + text);
    };
  })();

  // Runs f once the page's interface script has run (at once when it has).
  rt.whenUiLoaded = function (f) {
    if (rt.uiLoaded) f(); else rt.afterUi.push(f);
  };

  rt.drawStarted = function () { rt.pendingDraws++; };
  rt.drawDone = function () {
    rt.pendingDraws = Math.max(0, rt.pendingDraws - 1);
    rt.reportDrawn();
  };
  // The page marks the moment when every component is drawn, so that its
  // own timing can tell how long a visitor waits.
  rt.reportDrawn = function () {
    if (rt.drawnReported || !rt.uiLoaded || rt.pendingDraws > 0) return;
    rt.drawnReported = true;
    document.documentElement.setAttribute("data-pv-drawn", "1");
    rt.mark("pv-drawn");
  };

  rt.isPreview = function () { return document.pavoli_is_preview === true; };

  rt.mark = function (name) {
    if (window.performance && performance.mark) {
      try { performance.mark(name); } catch (e) { /* timing is optional */ }
    }
  };

  return rt;
})();

// The site's data scripts (messages, global settings, search index) are
// written by the program; one that is damaged must not stop the page. Its
// error is reported as one console line instead of an uncaught exception.
window.addEventListener("error", function (event) {
  var file = typeof event.filename === "string" ? event.filename : "";
  var m = /(pv_common_messages_[^/?#]*|pv_site_global_settings[^/?#]*|pv_search_index_[^/?#]*)(\?|#|$)/.exec(file);
  if (!m) return;
  event.preventDefault();
  // One line per damaged file: the readers of the file use the same key.
  var key = m[1].indexOf("pv_common_messages_") === 0 ? "messages"
    : m[1].indexOf("pv_search_index_") === 0 ? "search-index" : "settings";
  PV_runtime.warnOnce(key, "the site data file " + m[1] + " is damaged and was skipped.");
}, true);

// The HTML version's head names no style sheet: the runtime's own is added.
(function () {
  if (document.querySelector && !document.querySelector("link[href^='quorvel.css']")) {
    var link = document.createElement("link");
    link.rel = "stylesheet";
    link.type = "text/css";
    link.href = "quorvel.css";
    (document.head || document.documentElement).appendChild(link);
  }
})();

// ---------------------------------------------------------------------------
// Geometry values that the program writes into page calls and definition
// scripts: "new Rect(left,top,width,height)", "new Size(width,height)" and
// "new Point(x,y)". Empty boxes are written with a width or height of zero
// or less and keep it; anything that is not a finite number reads as 0.

function PV_geometryNumber(v) {
  var n = Number(v);
  return isFinite(n) ? n : 0;
}

function Rect(x, y, w, h) {
  this.x = PV_geometryNumber(x);
  this.y = PV_geometryNumber(y);
  this.w = PV_geometryNumber(w);
  this.h = PV_geometryNumber(h);
}
Rect.prototype.isEmpty = function () { return !(this.w > 0 && this.h > 0); };
// Inclusive far edges, as the program counts them.
Rect.prototype.right = function () { return this.x + this.w - 1; };
Rect.prototype.bottom = function () { return this.y + this.h - 1; };
Rect.prototype.contains = function (px, py) {
  return !this.isEmpty() && px >= this.x && py >= this.y && px < this.x + this.w && py < this.y + this.h;
};
// The same box moved by (dx, dy): cells of a grid are one box moved.
Rect.prototype.translated = function (dx, dy) {
  return new Rect(this.x + PV_geometryNumber(dx), this.y + PV_geometryNumber(dy), this.w, this.h);
};

function Size(w, h) {
  this.w = PV_geometryNumber(w);
  this.h = PV_geometryNumber(h);
}
Size.prototype.isEmpty = function () { return !(this.w > 0 && this.h > 0); };

function Point(x, y) {
  this.x = PV_geometryNumber(x);
  this.y = PV_geometryNumber(y);
}

// ---------------------------------------------------------------------------
// Browser questions asked by the generated pages. Current browsers are all
// treated alike: none is the old Internet Explorer, none plays Flash.

function isMSIE() { return false; }
function isMSIE8() { return false; }
function flashPlayerIsAvailable() { return false; }
// False so that every page loads pv_swfobject.js, which answers the
// embedding calls with <video>, <audio> and links.
function isMobileWithoutFlash() { return false; }
function BrowserDetect_browser() { return "Other"; }
function getElementByKey(key) { return document.getElementById(key); }

// Suffix for the addresses of data files: a preview build (0) always reloads
// them, a published site relies on their version parameter.
function urlSuffixe(n) {
  return Number(n) === 0 ? "&pv=" + Date.now() : "";
}

// A Flash page whose visitor has no Flash goes to the page's HTML version.
function redirectWhenFlashPlayerNoAvailable() {
  var target = document.pavoli_html_version;
  if (typeof target === "string" && target !== "" && !flashPlayerIsAvailable()) {
    var safe = PV_runtime.safeUrl(target);
    if (safe !== "" && !/^[a-z][a-z0-9+.-]*:/i.test(safe)) window.location.replace(safe);
  }
}

function qv_onresize() { return true; }
function qv_onscroll() { return true; }
function qv_ondblclick() { return true; }
function qv_onkeydown() { return true; }
function qv_onkeypress() { return true; }
function PV_ondblclick() { return true; }
function PV_onkeydown() { return true; }
function PV_onkeypress() { return true; }

function QV_blockRightClick() {
  document.addEventListener("contextmenu", function (e) { e.preventDefault(); });
}

// ---------------------------------------------------------------------------
// Site messages (the script "pv_common_messages_<language>.js").

var Translator = {
  m_lang: "",
  m_lang_for_filename: "",
  messages: {},
  countries: { codes: [], labels: [] },
  // The text of a message key; the key itself when the site has none.
  tr: function (key) {
    return Object.prototype.hasOwnProperty.call(this.messages, key) ? this.messages[key] : key;
  }
};

function PV_loadMessages() {
  var rows = window.CONST_PV_TR;
  if (!Array.isArray(rows)) {
    PV_runtime.warnOnce("messages", "the site messages are missing or unreadable; keys are shown instead.");
    return false;
  }
  var bad = 0;
  for (var i = 0; i < rows.length; i++) {
    var row = rows[i];
    if (!Array.isArray(row) || typeof row[0] !== "string" || typeof row[1] !== "string") { bad++; continue; }
    Translator.messages[row[0]] = PV_runtime.decodeEntities(row[1]);
  }
  var c = window.CONST_PV_COUNTRIES;
  if (c && Array.isArray(c.codes) && Array.isArray(c.labels)) {
    Translator.countries = { codes: c.codes.slice(), labels: c.labels.map(PV_runtime.decodeEntities) };
  }
  if (bad > 0) PV_runtime.warnOnce("messages-rows", bad + " unreadable site message row(s) skipped.");
  return true;
}

// A small box in the middle of the window with a text and a Close button.
function PV_showMessage(text, title) {
  var host = document.getElementById("pv-dialog-container") || document.body;
  var old = document.getElementById("pv-message-box");
  if (old && old.parentNode) old.parentNode.removeChild(old);
  var box = PV_runtime.el("div", { id: "pv-message-box", className: "pv-dialog", role: "alertdialog" });
  if (title) box.appendChild(PV_runtime.el("div", { className: "pv-dialog-title" }, title));
  var body = PV_runtime.el("div", { id: "pv-message-box-text", className: "pv-dialog-text" }, text);
  box.appendChild(body);
  // The text is what the box tells: a screen reader reads it with the box,
  // and a box without a title is named by it.
  box.setAttribute("aria-describedby", body.id);
  if (!title) box.setAttribute("aria-labelledby", body.id);
  var close = PV_runtime.el("button", { type: "button", className: "pv-dialog-button pv-dialog-close" }, Translator.tr("Close"));
  close.addEventListener("click", function () { if (box.parentNode) box.parentNode.removeChild(box); });
  box.appendChild(close);
  PV_placeDialog(box);
  host.appendChild(box);
  PV_dialogShown(box, close);
  return box;
}

// Once a window of the site is shown: it is named by its title, the
// keyboard's focus goes into it (on "focus", or its first control) and
// Escape closes it; however it closes, the focus goes back where it was when
// it opened. A window that replaces another of the same id (the product
// window by the cart) gives the focus back where the first one found it.
var PV_dialogOpeners = {};
function PV_dialogShown(box, focus) {
  var title = box.querySelector(".pv-dialog-title");
  if (title && !box.hasAttribute("aria-labelledby")) {
    if (!title.id) title.id = (box.id || "pv-dialog") + "-title";
    box.setAttribute("aria-labelledby", title.id);
  }
  var active = document.activeElement;
  var opener = active && active !== document.body && !box.contains(active) ? active : PV_dialogOpeners[box.id] || null;
  if (box.id) PV_dialogOpeners[box.id] = opener;
  var parent = box.parentNode;
  if (parent && window.MutationObserver) {
    var watch = new MutationObserver(function () {
      if (box.parentNode === parent) return;
      watch.disconnect();
      // Closed, not replaced: the next window of that id starts afresh.
      if (box.id && !document.getElementById(box.id)) delete PV_dialogOpeners[box.id];
      // Another window took the focus meanwhile: it keeps it.
      var now = document.activeElement;
      if ((!now || now === document.body) && opener && document.contains(opener)) opener.focus();
    });
    watch.observe(parent, { childList: true });
  }
  box.addEventListener("keydown", function (e) {
    if (e.key !== "Escape" || !box.parentNode) return;
    e.preventDefault();
    e.stopPropagation();
    box.parentNode.removeChild(box);
  });
  var target = focus || box.querySelector("button, input, select, textarea, a[href]");
  if (target) target.focus();
}

// A dialog is opaque, whatever the theme's tool-tip translucency: the page
// under a form must not show through it. A colour of no opacity at all
// leaves the style sheet's background ("").
function PV_opaqueColor(color) {
  if (typeof color !== "string") return "";
  var m = /^rgba\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*([0-9.eE+-]+)\s*\)$/.exec(color);
  if (!m) return color;
  return Number(m[4]) > 0 ? "rgb(" + m[1] + "," + m[2] + "," + m[3] + ")" : "";
}

// A colour of the theme as the site's settings script lists it ("#rrggbb",
// "rgb(...)" or "rgba(...)"); anything else is "" and leaves the style
// sheet's own colour, so that no other text reaches a style rule.
function PV_themeColor(value) {
  return typeof value === "string" && /^(#[0-9a-fA-F]{3,8}|rgba?\(\s*[0-9.eE+-]+(\s*,\s*[0-9.eE+-]+){2,3}\s*\))$/.test(value)
    ? value : "";
}

// The theme's button and close-button colours, for every button of the
// site's dialogs (those made later too): a background turning from the
// second colour at the top to the first, the text colour and the gloss as a
// light along the top edge, as the theme editor's preview draws them.
// Added once per page.
function PV_themeStyle() {
  var theme = window.PV_GLOBAL_COLOR_THEME;
  if (!theme || typeof theme !== "object" || document.getElementById("pv-theme-style")) return;
  var rules = [];
  var button = function (selector, text, bg1, bg2, gloss) {
    var first = PV_opaqueColor(PV_themeColor(bg1)), second = PV_opaqueColor(PV_themeColor(bg2));
    var ink = PV_themeColor(text), light = PV_themeColor(gloss);
    var r = [];
    if (first !== "") r.push("background-color:" + first, "border:1px solid " + first);
    if (first !== "" && second !== "") r.push("background-image:linear-gradient(to bottom," + second + "," + first + ")");
    if (ink !== "") r.push("color:" + ink);
    if (light !== "") r.push("box-shadow:inset 0 1px 1px " + light);
    if (r.length) rules.push(selector + "{" + r.join(";") + "}");
  };
  button(".pv-dialog .pv-dialog-button", theme.button_text, theme.button_bg1, theme.button_bg2, theme.button_gloss);
  button(".pv-dialog .pv-dialog-button.pv-dialog-close", theme.button_close_text, theme.button_close_bg1,
         theme.button_close_bg2, theme.button_close_gloss);
  if (!rules.length) return;
  var style = document.createElement("style");
  style.id = "pv-theme-style";
  style.textContent = rules.join("\n");
  (document.head || document.documentElement).appendChild(style);
}

// Dialogs sit in the visible part of the window, whatever the page's scroll,
// in the theme's window colours: the frame, a background turning from the
// first background colour to the second in its top 30 pixels, the text.
function PV_placeDialog(box) {
  box.style.position = "fixed";
  box.style.left = "50%";
  box.style.top = "20%";
  box.style.transform = "translateX(-50%)";
  var theme = window.PV_GLOBAL_COLOR_THEME;
  if (theme && typeof theme === "object") {
    var top = PV_opaqueColor(PV_themeColor(theme.color1)), bottom = PV_opaqueColor(PV_themeColor(theme.color2));
    if (bottom !== "") box.style.backgroundColor = bottom;
    else if (top !== "") box.style.backgroundColor = top;
    if (top !== "" && bottom !== "") box.style.backgroundImage = "linear-gradient(to bottom," + top + " 0," + bottom + " 30px)";
    if (PV_themeColor(theme.color_text) !== "") box.style.color = theme.color_text;
    if (PV_themeColor(theme.color0) !== "") box.style.borderColor = theme.color0;
  }
  PV_themeStyle();
}

// ---------------------------------------------------------------------------
// Page start.

// The page calls this while it is parsed; the interface script it defines
// (QV_onload_ui) needs every component box and the runtime scripts that the
// page loads after it, so it runs once the document is parsed.
function QV_onload_PV() {
  var run = function () {
    if (PV_runtime.uiLoaded) return;
    try {
      PV_runtime.mark("pv-ui-start");
      if (typeof window.QV_onload_ui === "function") window.QV_onload_ui();
      PV_runtime.mark("pv-ui-end");
    } finally {
      PV_runtime.uiLoaded = true;
      var queued = PV_runtime.afterUi.splice(0);
      for (var i = 0; i < queued.length; i++) {
        try { queued[i](); } catch (e) { if (window.console) console.error(e); }
      }
      PV_runtime.reportDrawn();
    }
  };
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", run);
  else run();
}

// Stand-in for pages that do not define their own start function.
function QV_onload() { return true; }

// ---------------------------------------------------------------------------
// Component boxes.

function PV_declare(id) {
  PV_runtime.declared.push(id);
}

// Where a rotated box goes in a browser that turns it with the old filter,
// which grows the box from its top-left corner. Browsers that apply the CSS
// rotation of the box leave it where it is.
function PV_div_offset(id, left, top) {
  var e = document.getElementById(id);
  if (!e) return;
  var t = window.getComputedStyle ? getComputedStyle(e).transform : "";
  if (t && t !== "none") return;
  e.style.left = Number(left) + "px";
  e.style.top = Number(top) + "px";
}

// ---------------------------------------------------------------------------
// Drawing surfaces.

// Puts a canvas of the given size where the calling script stands. Its
// backing store follows the screen's pixel ratio so drawings stay sharp.
function PV_canvas(id, w, h) {
  var c = document.createElement("canvas");
  c.id = id;
  PV_sizeCanvas(c, w, h);
  c.style.position = "absolute";
  c.style.left = "0px";
  c.style.top = "0px";
  var here = document.currentScript;
  if (here && here.parentNode) here.parentNode.insertBefore(c, here);
  else document.body.appendChild(c);
  return c;
}

function PV_sizeCanvas(c, w, h) {
  w = Math.max(0, Math.floor(Number(w) || 0));
  h = Math.max(0, Math.floor(Number(h) || 0));
  var ratio = Math.min(Math.max(window.devicePixelRatio || 1, 1), 3);
  c.width = Math.round(w * ratio);
  c.height = Math.round(h * ratio);
  c.style.width = w + "px";
  c.style.height = h + "px";
  c.pvRatio = ratio;
  c.pvWidth = w;
  c.pvHeight = h;
}

// A fresh, scaled drawing context of a canvas (null without one).
function PV_context(c) {
  if (!c || !c.getContext) return null;
  var ctx = c.getContext("2d");
  if (!ctx) return null;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, c.width, c.height);
  var r = c.pvRatio || 1;
  ctx.setTransform(r, 0, 0, r, 0, 0);
  return ctx;
}

function PV_roundRectPath(ctx, x, y, w, h, r) {
  r = Math.max(0, Math.min(Number(r) || 0, w / 2, h / 2));
  ctx.beginPath();
  if (r <= 0) { ctx.rect(x, y, w, h); return; }
  ctx.moveTo(x + r, y);
  ctx.lineTo(x + w - r, y);
  ctx.arcTo(x + w, y, x + w, y + r, r);
  ctx.lineTo(x + w, y + h - r);
  ctx.arcTo(x + w, y + h, x + w - r, y + h, r);
  ctx.lineTo(x + r, y + h);
  ctx.arcTo(x, y + h, x, y + h - r, r);
  ctx.lineTo(x, y + r);
  ctx.arcTo(x, y, x + r, y, r);
  ctx.closePath();
}

function PV_ellipsePath(ctx, x, y, w, h) {
  ctx.beginPath();
  ctx.ellipse(x + w / 2, y + h / 2, Math.max(0, w / 2), Math.max(0, h / 2), 0, 0, Math.PI * 2);
  ctx.closePath();
}

// A colour written by the program: "#rrggbb" or "rgba(r,g,b,a)". The lone
// "#" of an unset colour, and anything else, gives null.
function PV_color(text) {
  if (typeof text !== "string") return null;
  var t = text.trim();
  if (/^#[0-9a-fA-F]{6}$/.test(t) || /^#[0-9a-fA-F]{3}$/.test(t)) return t;
  if (/^rgba?\(\s*[0-9.]+\s*,\s*[0-9.]+\s*,\s*[0-9.]+\s*(,\s*[0-9.eE+-]+\s*)?\)$/.test(t)) return t;
  return null;
}

// A fill of the background: a colour, or "(x1;y1;x2;y2;colour1;colour2)"
// for a linear gradient between two points of the box.
function PV_fillStyle(ctx, text, dx, dy) {
  if (typeof text !== "string") return null;
  var t = text.trim();
  var g = /^\(([^;]*);([^;]*);([^;]*);([^;]*);([^;]*);([^;]*)\)$/.exec(t);
  if (g) {
    var n = [Number(g[1]), Number(g[2]), Number(g[3]), Number(g[4])];
    var c1 = PV_color(g[5]), c2 = PV_color(g[6]);
    if (n.some(function (v) { return !isFinite(v); }) || !c1 || !c2) return null;
    if (n[0] === n[2] && n[1] === n[3]) return c1;
    var lg = ctx.createLinearGradient(n[0] + dx, n[1] + dy, n[2] + dx, n[3] + dy);
    lg.addColorStop(0, c1);
    lg.addColorStop(1, c2);
    return lg;
  }
  return PV_color(t);
}

// Pictures are loaded once per address and shared by every drawing.
var PV_pictures = {};
function PV_picture(url, done) {
  var safe = PV_runtime.safeUrl(url);
  if (safe === "") { done(null); return; }
  var entry = PV_pictures[safe];
  if (!entry) {
    entry = PV_pictures[safe] = { img: new Image(), state: 0, waiting: [] };
    entry.img.onload = function () {
      entry.state = 1;
      entry.waiting.splice(0).forEach(function (f) { f(entry.img); });
    };
    entry.img.onerror = function () {
      entry.state = 2;
      entry.waiting.splice(0).forEach(function (f) { f(null); });
    };
    entry.img.src = safe;
  }
  if (entry.state === 1) done(entry.img);
  else if (entry.state === 2) done(null);
  else entry.waiting.push(done);
}

// Draws a shadow of the current path alone (the shape itself is drawn away
// from the canvas), so that a half-transparent fill does not show it twice.
function PV_dropShadow(ctx, pathFn) {
  ctx.save();
  var far = 10000;
  ctx.translate(-far, 0);
  pathFn();
  var r = ctx.getTransform ? ctx.getTransform().a : 1;
  ctx.shadowColor = "rgba(0,0,0,0.45)";
  ctx.shadowBlur = 6 * r;
  ctx.shadowOffsetX = (far + 2) * r;
  ctx.shadowOffsetY = 2 * r;
  ctx.fillStyle = "#000";
  ctx.fill();
  ctx.restore();
}

// Draws a picture so that it covers the box, clipped by the current path.
function PV_drawCover(ctx, img, x, y, w, h) {
  if (!img || !img.naturalWidth || !img.naturalHeight) return;
  ctx.drawImage(img, x, y, w, h);
}

// ---------------------------------------------------------------------------
// Backgrounds.

// PV_bg(canvas id, w, h, corner, border, border colour, [fill, picture],
//       shadow, rotation[, opacity]). The rotation is the box's own CSS.
function PV_bg(id, w, h, corner, border, borderColor, fills, shadow, rotation, opacity) {
  var c = document.getElementById(id);
  if (!c) return;
  w = Number(w) || 0; h = Number(h) || 0;
  var pad = shadow ? 6 : 0;
  var fill = Array.isArray(fills) ? fills[0] : null;
  var picture = Array.isArray(fills) && fills.length > 1 ? fills[1] : "";
  var alpha = opacity === undefined ? 1 : Math.max(0, Math.min(1, Number(opacity)));
  if (!isFinite(alpha)) alpha = 1;
  var b = Math.max(0, Number(border) || 0);
  var r = Math.max(0, Number(corner) || 0);
  var paint = function (img) {
    var ctx = PV_context(c);
    if (!ctx) return;
    var path = function () { PV_roundRectPath(ctx, pad, pad, w, h, r); };
    if (shadow) PV_dropShadow(ctx, path);
    var style = PV_fillStyle(ctx, fill, pad, pad);
    path();
    if (style) { ctx.fillStyle = style; ctx.fill(); }
    if (img) {
      ctx.save();
      path();
      ctx.clip();
      ctx.globalAlpha = alpha;
      PV_drawCover(ctx, img, pad, pad, w, h);
      ctx.restore();
    }
    var bc = PV_color(borderColor);
    if (b > 0 && bc) {
      PV_roundRectPath(ctx, pad + b / 2, pad + b / 2, w - b, h - b, Math.max(0, r - b / 2));
      ctx.lineWidth = b;
      ctx.strokeStyle = bc;
      ctx.stroke();
    }
    c.pvPainted = true;
  };
  if (typeof picture === "string" && picture !== "") {
    paint(null);
    PV_runtime.drawStarted();
    PV_picture(picture, function (img) { paint(img); PV_runtime.drawDone(); });
  } else {
    paint(null);
  }
}

// ---------------------------------------------------------------------------
// Images.

var PV_images = {};

// PV_img(box id, w, h, radius, border, border colour, [picture, picture
// under the mouse], shadow, rotation, reflecting edge).
function PV_img(id, w, h, radius, border, borderColor, urls, shadow, rotation, edge) {
  var state = {
    id: id, w: Number(w) || 0, h: Number(h) || 0, r: Math.max(0, Number(radius) || 0),
    b: Math.max(0, Number(border) || 0), bc: PV_color(borderColor),
    urls: Array.isArray(urls) ? urls : [], shadow: !!shadow, edge: Number(edge),
    pictures: [null, null], over: false
  };
  PV_images[id] = state;
  PV_runtime.drawStarted();
  PV_picture(state.urls[0] || "", function (img) {
    state.pictures[0] = img;
    PV_paintImage(state);
    PV_runtime.drawDone();
  });
  if (state.urls[1]) PV_picture(state.urls[1], function (img) { state.pictures[1] = img; });
}

function PV_paintImage(state) {
  var img = state.over && state.pictures[1] ? state.pictures[1] : state.pictures[0];
  var c = document.getElementById(state.id + "-canvas");
  var ctx = PV_context(c);
  if (ctx) {
    var m = state.shadow ? 6 : 0;
    PV_paintFramedPicture(ctx, img, state, m, m);
  }
  if (state.edge >= 0 && state.edge <= 3) PV_paintReflection(state, img);
}

// The picture with its border and rounded corners, its top-left at (x, y).
function PV_paintFramedPicture(ctx, img, state, x, y) {
  var w = state.w, h = state.h, b = state.b;
  var outer = function () { PV_roundRectPath(ctx, x, y, w, h, state.r + (state.r > 0 ? b : 0)); };
  if (state.shadow) PV_dropShadow(ctx, outer);
  if (b > 0 && state.bc) {
    outer();
    ctx.fillStyle = state.bc;
    ctx.fill();
  }
  ctx.save();
  PV_roundRectPath(ctx, x + b, y + b, w - 2 * b, h - 2 * b, state.r);
  ctx.clip();
  PV_drawCover(ctx, img, x + b, y + b, w - 2 * b, h - 2 * b);
  ctx.restore();
}

// The reflection strip: its box is the image's box mirrored across the line
// of the lowest edge (turned by the page, 180 degrees less the rotation), so
// the strip shows the picture flipped left to right, fading away from the
// reflecting edge (0 top, 1 right, 2 bottom, 3 left of the picture).
function PV_paintReflection(state, img) {
  var c = document.getElementById(state.id + "-canvas-reflex");
  var ctx = PV_context(c);
  if (!ctx) return;
  var cw = c.pvWidth, ch = c.pvHeight, w = state.w, h = state.h;
  var ox = 0, oy = 0;
  if (state.edge === 2) oy = h - ch;
  if (state.edge === 3) ox = w - cw;
  ctx.save();
  ctx.translate(-ox, -oy);
  ctx.translate(w, 0);
  ctx.scale(-1, 1);
  var plain = { w: w, h: h, r: state.r, b: state.b, bc: state.bc, shadow: false };
  PV_paintFramedPicture(ctx, img, plain, 0, 0);
  ctx.restore();
  // Fade: strong next to the picture, gone at the far side.
  var g;
  if (state.edge === 2) g = ctx.createLinearGradient(0, ch, 0, 0);
  else if (state.edge === 0) g = ctx.createLinearGradient(0, 0, 0, ch);
  else if (state.edge === 1) g = ctx.createLinearGradient(0, 0, cw, 0);
  else g = ctx.createLinearGradient(cw, 0, 0, 0);
  g.addColorStop(0, "rgba(0,0,0,0.45)");
  g.addColorStop(1, "rgba(0,0,0,0)");
  ctx.globalCompositeOperation = "destination-in";
  ctx.fillStyle = g;
  ctx.fillRect(0, 0, cw, ch);
  ctx.globalCompositeOperation = "source-over";
}

function PV_over_img(id, over) {
  var state = PV_images[id];
  if (!state || !state.pictures[1]) return;
  state.over = !!over;
  PV_paintImage(state);
}

// Roll-over of a plain picture element (or of the picture inside a link).
function PV_over_img_html(element, url, over) {
  if (!element) return;
  var img = element.tagName === "IMG" ? element : element.querySelector("img");
  if (!img) return;
  if (over && typeof url === "string") {
    var safe = PV_runtime.safeUrl(url);
    if (safe === "") return;
    if (img.pvNormalSrc === undefined) img.pvNormalSrc = img.getAttribute("src");
    img.setAttribute("src", safe);
  } else if (img.pvNormalSrc !== undefined) {
    img.setAttribute("src", img.pvNormalSrc);
  }
}

// ---------------------------------------------------------------------------
// Buttons.

var PV_buttons = {};

// PV_but(id, shape, w, h, radius, background, highlight, glow, shadow,
//        rotation). The background is a colour or "(picture address)"; the
// two effect boxes are [x,y,w,h,r] and [x,y,w,h,r,'colour'], or false.
function PV_but(id, shape, w, h, radius, background, highlight, glow, shadow, rotation) {
  var state = {
    id: id, shape: Number(shape), w: Number(w) || 0, h: Number(h) || 0,
    r: Math.max(0, Number(radius) || 0), shadow: !!shadow,
    normal: { bg: background, glow: Array.isArray(glow) ? glow[5] : null },
    highlight: Array.isArray(highlight) ? highlight : null,
    glow: Array.isArray(glow) ? glow : null,
    current: null
  };
  state.current = state.normal;
  PV_buttons[id] = state;
  PV_paintButton(state, true);
}

function PV_buttonPath(ctx, state, x, y) {
  if (state.shape === 1) PV_ellipsePath(ctx, x, y, state.w, state.h);
  else PV_roundRectPath(ctx, x, y, state.w, state.h, state.shape === 2 ? 0 : state.r);
}

function PV_paintButton(state, counted) {
  var look = state.current;
  var picture = /^\((.*)\)$/.exec(typeof look.bg === "string" ? look.bg : "");
  var paint = function (img) {
    var c = document.getElementById(state.id);
    var ctx = PV_context(c);
    if (!ctx) return;
    var m = state.shadow ? 6 : 0;
    var path = function () { PV_buttonPath(ctx, state, m, m); };
    if (state.shadow) PV_dropShadow(ctx, path);
    ctx.save();
    path();
    ctx.clip();
    var colour = picture ? null : PV_color(look.bg);
    if (colour) { ctx.fillStyle = colour; ctx.fillRect(m, m, state.w, state.h); }
    if (img) PV_drawCover(ctx, img, m, m, state.w, state.h);
    if (state.glow) {
      var gl = state.glow, gc = PV_color(look.glow) || PV_color(gl[5]);
      if (gc) {
        var gg = ctx.createLinearGradient(0, m + gl[1], 0, m + gl[1] + gl[3]);
        gg.addColorStop(0, "rgba(255,255,255,0)");
        gg.addColorStop(1, gc);
        ctx.fillStyle = gg;
        PV_roundRectPath(ctx, m + gl[0], m + gl[1], gl[2], gl[3], gl[4]);
        ctx.globalAlpha = 0.8;
        ctx.fill();
        ctx.globalAlpha = 1;
      }
    }
    if (state.highlight) {
      var hl = state.highlight;
      var hg = ctx.createLinearGradient(0, m + hl[1], 0, m + hl[1] + hl[3]);
      hg.addColorStop(0, "rgba(255,255,255,0.6)");
      hg.addColorStop(1, "rgba(255,255,255,0.05)");
      ctx.fillStyle = hg;
      PV_roundRectPath(ctx, m + hl[0], m + hl[1], hl[2], hl[3], hl[4]);
      ctx.fill();
    }
    ctx.restore();
  };
  if (picture) {
    paint(null);
    if (counted) PV_runtime.drawStarted();
    PV_picture(picture[1], function (img) {
      if (state.current === look) paint(img);
      if (counted) PV_runtime.drawDone();
    });
  } else {
    paint(null);
  }
}

function PV_buttonLayers(id, over) {
  var normal = document.getElementById(id + "-div0");
  var hover = document.getElementById(id + "-div1");
  if (!hover) return;
  if (normal) normal.style.visibility = over ? "hidden" : "visible";
  hover.style.visibility = over ? "visible" : "hidden";
}

function PV_but_over(id, background, glow) {
  var state = PV_buttons[id];
  if (!state) return;
  state.current = { bg: background, glow: glow };
  PV_paintButton(state, false);
  PV_buttonLayers(id, true);
}

function PV_but_out(id) {
  var state = PV_buttons[id];
  if (!state) return;
  state.current = state.normal;
  PV_paintButton(state, false);
  PV_buttonLayers(id, false);
}

// Shop buttons: the shop script takes them over when the page loads it.
var PV_market_buttons = [];
function PV_button_market_declare(id, label) {
  PV_market_buttons.push({ id: id, label: PV_runtime.decodeEntities(String(label)) });
}

// ---------------------------------------------------------------------------
// Contact forms. The form's script answers "BEGIN_QV_PHP=1", then
// "mail_sended=1" or "error_string=...", then "END_QV_PHP".

var PV_forms = {};

function PV_formElement(formId) {
  var f = document.getElementById(formId);
  return f && f.tagName === "FORM" ? f : null;
}

// The arguments of the form's action, written by the program in its ACTION.
function PV_formActionArguments(form) {
  var action = form.getAttribute("action") || "";
  try { action = decodeURIComponent(action); } catch (e) { /* keep it as written */ }
  var m = /PV_form_action\(\s*'([^']*)'\s*,\s*'([^']*)'\s*,\s*(true|false)\s*\)/.exec(action);
  return m ? { formId: m[1], script: m[2], hasEmail: m[3] === "true" } : null;
}

function PV_addFormDeclaration(htmlId) {
  var formId = htmlId + "-form";
  var form = PV_formElement(formId);
  if (!form) return;
  PV_forms[formId] = { busy: false };
  // Enter in a field, or the form's own submission, goes through the
  // runtime instead of the browser's navigation to the action.
  form.addEventListener("submit", function (e) {
    e.preventDefault();
    PV_form_submit(formId);
  });
  var fields = form.querySelectorAll("input,select,textarea");
  for (var i = 0; i < fields.length; i++) {
    fields[i].style.backgroundColor = "transparent";
    fields[i].style.borderStyle = "none";
    fields[i].style.outlineOffset = "-2px";
  }
}

function PV_form_submit(formId) {
  var form = PV_formElement(formId);
  if (!form) return;
  var args = PV_formActionArguments(form);
  if (!args) { PV_runtime.warnOnce("form-" + formId, "form " + formId + " has no readable action."); return; }
  PV_form_action(args.formId, args.script, args.hasEmail);
}

function PV_form_reset(formId) {
  var form = PV_formElement(formId);
  if (!form) return;
  form.reset();
  var marked = form.querySelectorAll(".pv-field-missing");
  for (var i = 0; i < marked.length; i++) marked[i].classList.remove("pv-field-missing");
}

// The posted fields: field i under "field<i>", whatever its mandatory mark.
function PV_formFields(form) {
  var out = [];
  var fields = form.querySelectorAll("input,select,textarea");
  for (var i = 0; i < fields.length; i++) {
    var m = /^field([0-9]+)(_mandatory)?$/.exec(fields[i].name || "");
    if (!m) continue;
    out.push({ element: fields[i], index: Number(m[1]), mandatory: !!m[2] });
  }
  return out;
}

function PV_form_action(formId, script, hasEmail) {
  var form = PV_formElement(formId);
  if (!form) return;
  var state = PV_forms[formId] || (PV_forms[formId] = { busy: false });
  if (state.busy) return;
  if (!hasEmail) {
    PV_showMessage(Translator.tr("Email have to be filled in order to the form works correctly"));
    return;
  }
  var fields = PV_formFields(form);
  var missing = null;
  for (var i = 0; i < fields.length; i++) {
    var empty = String(fields[i].element.value || "").trim() === "";
    fields[i].element.classList.toggle("pv-field-missing", fields[i].mandatory && empty);
    if (fields[i].mandatory && empty && !missing) missing = fields[i].element;
  }
  if (missing) {
    missing.focus();
    PV_showMessage(Translator.tr("Please fill in every mandatory field"));
    return;
  }
  if (PV_formScriptIsUnsafe(script)) {
    PV_runtime.warnOnce("form-script-" + formId, "form " + formId + " names no usable script.");
    return;
  }
  if (window.location.protocol === "file:") {
    PV_showMessage(Translator.tr("Operation not allowed in preview mode"));
    return;
  }
  var body = new URLSearchParams();
  for (var j = 0; j < fields.length; j++) body.append("field" + fields[j].index, fields[j].element.value);
  state.busy = true;
  fetch(script, { method: "POST", body: body, credentials: "same-origin" })
    .then(function (response) { return response.text(); })
    .then(function (text) {
      state.busy = false;
      var answer = PV_readFormAnswer(text);
      if (answer.kind === "sent") PV_form_reset(formId);
      // The server's own words are for the site's owner, not the visitor.
      if (answer.kind === "error" && answer.text !== "")
        PV_runtime.warnOnce("form-mail-" + formId, "form " + formId + ": " + answer.text);
      PV_showMessage(PV_formAnswerMessage(answer));
    })
    .catch(function () {
      state.busy = false;
      PV_showMessage(Translator.tr("Error:Server connexion"));
    });
}

// What the visitor reads after the form's script answered: the server was
// reached, so a failure is the mail that could not be sent.
function PV_formAnswerMessage(answer) {
  if (answer.kind === "sent") return Translator.tr("Success:Mail sended");
  if (answer.kind === "error") return Translator.tr("Error:Mail not sent");
  return Translator.tr("Error:No php on server");
}

// The form's script lies next to the page: a bare file name (page names
// may hold any letter), never a path or another site's address.
function PV_formScriptIsUnsafe(script) {
  return typeof script !== "string" || !/^[\p{L}\p{N}_.-]+\.php$/u.test(script) || script.indexOf("..") >= 0;
}

// A script the server did not run (sent back as text) is no answer either.
function PV_readFormAnswer(text) {
  if (typeof text !== "string") return { kind: "none" };
  var lines = text.split(/\r?\n/);
  var started = lines.some(function (line) { return line.indexOf("BEGIN_QV_PHP=") === 0; });
  if (!started) return { kind: "none" };
  for (var i = 0; i < lines.length; i++) {
    if (lines[i] === "mail_sended=1") return { kind: "sent" };
    if (lines[i].indexOf("error_string=") === 0) return { kind: "error", text: lines[i].substring(13) };
  }
  return { kind: "error", text: "" };
}

// PV_form_bg(the background's drawing arguments..., the field cells): the
// background, then a box in the field colours behind each input.
function PV_form_bg() {
  var args = Array.prototype.slice.call(arguments);
  var cells = args.length > 0 ? args.pop() : null;
  PV_bg.apply(null, args);
  var c = document.getElementById(args[0]);
  if (!c || !cells || !Array.isArray(cells.cells)) return;
  var form = c.closest ? c.closest("form") : null;
  var tops = {};
  if (form) {
    var inputs = form.querySelectorAll("input,select,textarea");
    for (var i = 0; i < inputs.length; i++) {
      var holder = inputs[i].parentNode;
      if (holder && holder.style) tops[parseInt(holder.style.top, 10)] = true;
    }
  }
  var ctx = c.getContext("2d");
  if (!ctx) return;
  var r = c.pvRatio || 1;
  ctx.setTransform(r, 0, 0, r, 0, 0);
  var bg = PV_color(cells.bg), border = PV_color(cells.border);
  var x0 = Number(cells.x) || 0, width = Number(cells.w) || 0;
  cells.cells.forEach(function (cell) {
    if (!cell || !tops[Number(cell.y)]) return;
    var cw = Number(cell.w) || 0, chh = Number(cell.h) || 0;
    if (cw <= 0 || chh <= 0) return;
    var x = x0 + width - cw;
    PV_roundRectPath(ctx, x + 0.5, Number(cell.y) + 0.5, cw - 1, chh - 1, 3);
    if (bg) { ctx.fillStyle = bg; ctx.fill(); }
    if (border) { ctx.strokeStyle = border; ctx.lineWidth = 1; ctx.stroke(); }
  });
}

// ---------------------------------------------------------------------------
// Search box: the field is made while the page is parsed; the search itself
// (pv_search.js) and the site's index are loaded when the page declares them.

function Pv_search_input(id, w, h) {
  var input = document.createElement("input");
  input.type = "search";
  input.id = id;
  input.setAttribute("aria-label", Translator.tr("Search"));
  input.style.width = Math.max(10, Number(w) || 0) + "px";
  input.style.height = Math.max(10, Number(h) || 0) + "px";
  input.style.boxSizing = "border-box";
  var here = document.currentScript;
  if (here && here.parentNode) here.parentNode.insertBefore(input, here);
  return input;
}

var PV_searchSetup = { scriptUrl: "", indexUrl: "", handlers: [], pendingQuery: null };

function PV_declareSearchIndex(scriptUrl, indexUrl) {
  PV_searchSetup.scriptUrl = scriptUrl;
  PV_searchSetup.indexUrl = indexUrl;
  var s = document.createElement("script");
  s.src = scriptUrl;
  s.onerror = function () { PV_runtime.warnOnce("search-script", "the search script could not be loaded."); };
  document.head.appendChild(s);
}

// Until the search script has arrived, its two entry points only take note.
if (typeof window.PV_addSearchHandler !== "function") {
  window.PV_addSearchHandler = function (htmlId) { PV_searchSetup.handlers.push(htmlId); };
}
if (typeof window.PV_onSearch !== "function") {
  window.PV_onSearch = function (inputId) { PV_searchSetup.pendingQuery = inputId; };
}
