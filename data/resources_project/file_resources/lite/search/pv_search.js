// Site search of the HTML rendering. The page loads this script when it
// holds a search box (PV_declareSearchIndex, in quorvel_m.js); the script
// then loads the site's index "pv_search_index_<language>.js", which defines
// CONST_PV_SEARCH_INDEX = { index: [word, postings, ...], page_info: [...] }.
// Index words are lower-case and folded with the program's accent table, so
// a query is folded with exactly the same table before it is looked up.
"use strict";

var PV_search = { index: null, info: null, state: 0, waiting: [] };

// The program's accent folding: lower case, then these letters only.
// U+00F0 belongs to the "n" group, which the program applies before "o".
var PV_SEARCH_FOLD = (function () {
  var groups = [
    ["e", "\u00e8\u00e9\u00ea\u00eb"],
    ["a", "\u00e0\u00e1\u00e2\u00e3\u00e4\u00e5"],
    ["u", "\u00f9\u00fa\u00fb\u00fc"],
    ["i", "\u00ec\u00ed\u00ef"],
    ["c", "\u00e7"],
    ["n", "\u00f0"],
    ["o", "\u00f0\u00f2\u00f3\u00f4\u00f5\u00f6\u00f8"]
  ];
  var map = {};
  groups.forEach(function (g) {
    for (var i = 0; i < g[1].length; i++) {
      if (!Object.prototype.hasOwnProperty.call(map, g[1].charAt(i))) map[g[1].charAt(i)] = g[0];
    }
  });
  return map;
})();

function PV_removeAccents(text) {
  var lower = String(text).toLowerCase();
  var out = "";
  for (var i = 0; i < lower.length; i++) {
    var ch = lower.charAt(i);
    out += Object.prototype.hasOwnProperty.call(PV_SEARCH_FOLD, ch) ? PV_SEARCH_FOLD[ch] : ch;
  }
  return out;
}

// Words of a query as the program splits page texts: runs of letters,
// digits, marks and underscores.
function PV_searchWords(text) {
  return String(text).split(/[^\p{L}\p{N}\p{M}_]+/u).filter(function (w) { return w !== ""; })
    .map(PV_removeAccents);
}

// Reads the index script's object; a missing or malformed index leaves the
// search answering "No results" and says so once on the console.
function PV_searchAdopt() {
  var data = window.CONST_PV_SEARCH_INDEX;
  if (!data || !Array.isArray(data.index) || !Array.isArray(data.page_info) || data.index.length % 2 !== 0) {
    PV_runtime.warnOnce("search-index", "the site's search index is missing or unreadable.");
    PV_search.index = {};
    PV_search.info = {};
    return;
  }
  var index = {};
  for (var i = 0; i + 1 < data.index.length; i += 2) {
    var word = data.index[i], postings = data.index[i + 1];
    if (typeof word !== "string" || typeof postings !== "string") continue;
    var key = PV_removeAccents(PV_runtime.decodeEntities(word));
    index[key] = index[key] ? index[key] + "," + postings : postings;
  }
  var info = {};
  data.page_info.forEach(function (entry) {
    if (!entry || typeof entry.ref !== "string") return;
    info[entry.ref + "\u0000" + (typeof entry.lng === "string" ? entry.lng : "")] = entry;
  });
  PV_search.index = index;
  PV_search.info = info;
}

function PV_searchLoad(done) {
  if (PV_search.state === 2) { done(); return; }
  PV_search.waiting.push(done);
  if (PV_search.state === 1) return;
  PV_search.state = 1;
  var finish = function () {
    PV_searchAdopt();
    PV_search.state = 2;
    PV_search.waiting.splice(0).forEach(function (f) { f(); });
  };
  var url = PV_searchSetup.indexUrl;
  if (typeof url !== "string" || url === "" || window.CONST_PV_SEARCH_INDEX) { finish(); return; }
  // Pages do not name the index's version, so that a changed word rebuilds
  // no page: the index is asked for afresh, once per page view.
  var s = document.createElement("script");
  s.src = url + (url.indexOf("?") < 0 ? "?" : "&") + "pv=" + Date.now();
  s.onload = finish;
  s.onerror = finish;
  document.head.appendChild(s);
}

// Postings "page|language@item:count" of the words of a query, scored by
// the number of query words found, then by the counts.
function PV_searchFind(query) {
  var words = PV_searchWords(query);
  var hits = {};
  words.forEach(function (w, wi) {
    var postings = PV_search.index[w];
    if (!postings) return;
    postings.split(",").forEach(function (p) {
      var colon = p.lastIndexOf(":");
      if (colon <= 0) return;
      var key = p.substring(0, colon), count = parseInt(p.substring(colon + 1), 10) || 0;
      var hit = hits[key] || (hits[key] = { key: key, words: {}, count: 0 });
      hit.words[wi] = true;
      hit.count += count;
    });
  });
  var out = [], seen = {};
  Object.keys(hits).forEach(function (key) {
    var hit = hits[key];
    var at = key.indexOf("@");
    var main = at >= 0 ? key.substring(0, at) : key;
    var suffix = at >= 0 ? key.substring(at + 1) : "";
    var bar = main.indexOf("|");
    var page = bar >= 0 ? main.substring(0, bar) : main;
    var lng = bar >= 0 ? main.substring(bar + 1) : "";
    var entry = PV_search.info[page + (suffix ? "@" + suffix : "") + "\u0000" + lng];
    if (!entry) return;
    var url = PV_searchUrl(entry.url);
    if (url === "" || seen[url]) return;
    seen[url] = true;
    out.push({ entry: entry, url: url, score: Object.keys(hit.words).length * 100000 + hit.count });
  });
  out.sort(function (a, b) { return b.score - a.score; });
  return out;
}

// Addresses for every language carry "@lng@", the page's file-name language.
function PV_searchUrl(url) {
  if (typeof url !== "string") return "";
  var lang = typeof Translator === "object" && Translator.m_lang_for_filename ? "_" + Translator.m_lang_for_filename : "";
  var u = url.split("@lng@").join(lang);
  var safe = PV_runtime.safeUrl(u);
  return /^javascript:/i.test(safe) ? "" : safe;
}

function PV_searchShow(query, results) {
  var host = document.getElementById("pv-dialog-container") || document.body;
  var old = document.getElementById("pv-search-results");
  if (old && old.parentNode) old.parentNode.removeChild(old);
  var box = PV_runtime.el("div", { id: "pv-search-results", className: "pv-dialog pv-search", role: "dialog" });
  box.appendChild(PV_runtime.el("div", { className: "pv-dialog-title" }, Translator.tr("Search result") + " : " + query));
  var list = PV_runtime.el("ol", { className: "pv-search-list" });
  results.forEach(function (r) {
    var li = PV_runtime.el("li");
    var title = PV_runtime.decodeEntities(r.entry.title || "") || r.url;
    var a = PV_runtime.el("a", { href: r.url }, title);
    li.appendChild(a);
    var kind = r.entry.type === "1" ? Translator.tr("Articles results") : r.entry.type === "2" ? Translator.tr("Photos results") : "";
    if (kind) li.appendChild(PV_runtime.el("span", { className: "pv-search-kind" }, " (" + kind + ")"));
    var desc = PV_runtime.decodeEntities(r.entry.desc || "");
    if (desc) li.appendChild(PV_runtime.el("div", { className: "pv-search-desc" }, desc));
    list.appendChild(li);
  });
  if (results.length === 0) box.appendChild(PV_runtime.el("div", { className: "pv-dialog-text" }, Translator.tr("No results")));
  else box.appendChild(list);
  var close = PV_runtime.el("button", { type: "button", className: "pv-dialog-button" }, Translator.tr("Close"));
  close.addEventListener("click", function () { if (box.parentNode) box.parentNode.removeChild(box); });
  box.appendChild(close);
  PV_placeDialog(box);
  host.appendChild(box);
  PV_dialogShown(box);
  return box;
}

function PV_onSearch(inputId) {
  var input = document.getElementById(inputId);
  var query = input ? String(input.value || "").trim() : "";
  if (query === "") return;
  PV_searchLoad(function () { PV_searchShow(query, PV_searchFind(query)); });
}

// Enter in a search field runs the search.
function PV_addSearchHandler(htmlId) {
  var input = document.getElementById(htmlId + "-search-input");
  if (!input) return;
  input.addEventListener("keydown", function (e) {
    if (e.key === "Enter") { e.preventDefault(); PV_onSearch(input.id); }
  });
}

// Calls the page made before this script arrived.
(function () {
  var early = PV_searchSetup.handlers.splice(0);
  early.forEach(PV_addSearchHandler);
  if (PV_searchSetup.pendingQuery) {
    var q = PV_searchSetup.pendingQuery;
    PV_searchSetup.pendingQuery = null;
    PV_onSearch(q);
  }
  PV_searchLoad(function () {});
})();
