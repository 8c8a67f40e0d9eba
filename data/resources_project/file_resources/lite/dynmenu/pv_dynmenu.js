// Drop-down menus of the HTML rendering. The page writes the menu bar as a
// table whose cells call the mouse functions below, and declares each menu
// with its look (PV_declare_menu). Sub-menus open in the page's
// "dynmenu-container" layer; they work with the mouse, the keyboard (Tab to
// a bar entry, arrows, Enter, Escape) and touch (a first tap opens).
"use strict";

var PV_menus = {};
var PV_menuOpen = null;      // { id, cell, panels: [div...] }
var PV_menuCloseTimer = 0;
var PV_menuQuietFocus = false;  // focus given back by Escape opens nothing

function PV_menuText(s) {
  return PV_runtime.decodeEntities(typeof s === "string" ? s : "");
}

function PV_declare_menu(id, look) {
  if (!look || typeof look !== "object") {
    PV_runtime.warnOnce("menu-" + id, "menu " + id + " has no readable description.");
    return;
  }
  PV_menus[id] = look;
  var c = document.getElementById(id);
  if (c) {
    var ctx = PV_context(c);
    if (ctx) {
      var w = Number(look.root_lx) || c.pvWidth, h = Number(look.root_ly) || c.pvHeight;
      var path = function () { PV_roundRectPath(ctx, 0.5, 0.5, w - 1, h - 1, Number(look.root_corner) || 0); };
      var fill = PV_fillStyle(ctx, look.root_bg, 0, 0);
      path();
      if (fill) { ctx.fillStyle = fill; ctx.fill(); }
      var border = PV_color(look.root_col_border);
      if (Number(look.root_border) > 0 && border) { ctx.strokeStyle = border; ctx.lineWidth = 1; ctx.stroke(); }
    }
  }
  PV_menuPrepareCells(id);
}

// Bar entries reachable by keyboard and touch.
function PV_menuPrepareCells(id) {
  var c = document.getElementById(id);
  var box = c && c.parentNode ? c.parentNode.parentNode : null;
  if (!box) return;
  var cells = box.querySelectorAll("td[onmouseover]");
  for (var i = 0; i < cells.length; i++) {
    var cell = cells[i];
    var focusable = cell.querySelector("a[href]") || cell;
    if (focusable === cell && /PV_dynmenu_onmouseover\(/.test(cell.getAttribute("onmouseover") || "")) cell.tabIndex = 0;
    focusable.addEventListener("focus", (function (td) {
      return function () { if (!PV_menuQuietFocus && td.onmouseover) td.onmouseover(); };
    })(cell));
    cell.addEventListener("keydown", PV_menuBarKey);
    cell.addEventListener("pointerdown", PV_menuTouch, true);
  }
}

// A first tap on an entry with a sub-menu opens it instead of following the
// entry's link.
function PV_menuTouch(event) {
  if (event.pointerType !== "touch") return;
  var cell = event.currentTarget;
  if (PV_menuOpen && PV_menuOpen.cell === cell) return;
  var handler = cell.getAttribute("onmouseover") || "";
  if (!/PV_dynmenu_onmouseover\(/.test(handler)) return;
  var once = function (e) { e.preventDefault(); cell.removeEventListener("click", once, true); };
  cell.addEventListener("click", once, true);
  if (cell.onmouseover) cell.onmouseover();
}

function PV_menuBarKey(event) {
  var cell = event.currentTarget;
  if (event.key === "ArrowDown" || ((event.key === "Enter" || event.key === " ") && !event.target.href)) {
    if (!PV_menuOpen || PV_menuOpen.cell !== cell) { if (cell.onmouseover) cell.onmouseover(); }
    if (PV_menuOpen && PV_menuOpen.panels.length > 0) {
      var first = PV_menuOpen.panels[0].querySelector("a");
      if (first) first.focus();
      event.preventDefault();
    }
  } else if (event.key === "Escape") {
    PV_menuCloseAll();
  }
}

function PV_menuHighlight(cell, id, on) {
  var look = PV_menus[id];
  if (!cell || !look) return;
  if (on) {
    if (cell.pvNormal === undefined) cell.pvNormal = { bg: cell.style.backgroundColor, color: cell.style.color };
    var bg = PV_color(look.root_col_bg_over), fg = PV_color(look.root_col_text_over);
    if (bg) cell.style.backgroundColor = bg;
    var links = cell.querySelectorAll("a");
    if (fg) {
      cell.style.color = fg;
      for (var i = 0; i < links.length; i++) links[i].style.color = fg;
    }
    if (look.root_text_u_over) for (var j = 0; j < links.length; j++) links[j].style.textDecoration = "underline";
  } else if (cell.pvNormal !== undefined) {
    cell.style.backgroundColor = cell.pvNormal.bg;
    cell.style.color = cell.pvNormal.color;
    var all = cell.querySelectorAll("a");
    for (var k = 0; k < all.length; k++) { all[k].style.color = ""; all[k].style.textDecoration = look.root_text_u ? "underline" : "none"; }
  }
}

function PV_menuCloseAll() {
  clearTimeout(PV_menuCloseTimer);
  if (!PV_menuOpen) return;
  PV_menuOpen.panels.forEach(function (p) { if (p.parentNode) p.parentNode.removeChild(p); });
  PV_menuHighlight(PV_menuOpen.cell, PV_menuOpen.id, false);
  PV_menuOpen = null;
}

function PV_menuKeepOpen() { clearTimeout(PV_menuCloseTimer); }
function PV_menuCloseSoon() {
  clearTimeout(PV_menuCloseTimer);
  PV_menuCloseTimer = setTimeout(PV_menuCloseAll, 400);
}

// Closes the sub-menus deeper than the given level.
function PV_menuTrim(level) {
  if (!PV_menuOpen) return;
  while (PV_menuOpen.panels.length > level) {
    var p = PV_menuOpen.panels.pop();
    if (p.parentNode) p.parentNode.removeChild(p);
  }
}

// One sub-menu: nodes are [['label','url','target',child width],[children]]
// and the list ends with the widest label among its entries.
function PV_menuPanel(id, list, x, y, level) {
  var look = PV_menus[id] || {};
  var host = document.getElementById("dynmenu-container") || document.body;
  var nodes = list.slice(0, list.length - 1).filter(Array.isArray);
  var measured = Number(list[list.length - 1]) || 0;
  var itemHeight = Math.max(16, Number(look.sub_menu_height) || 22);
  var width = Math.max(100, measured + 30);
  var panel = PV_runtime.el("div", { className: "pv-submenu", role: "menu" });
  panel.style.cssText = "position:absolute;z-index:" + (51000 + level) + ";";
  panel.style.left = Math.round(Number(x) || 0) + "px";
  panel.style.top = Math.round(Number(y) || 0) + "px";
  panel.style.width = width + "px";
  var border = PV_color(look.sub_col_border);
  if (border) panel.style.border = "1px solid " + border;
  var corner = Math.max(0, Number(look.sub_corner) || 0);
  if (corner) panel.style.borderRadius = corner + "px";
  if (look.sub_menu_shadow) panel.style.boxShadow = "2px 2px 6px rgba(0,0,0,0.45)";
  var bg = look.sub_col_bg;
  if (bg && typeof bg === "object") {
    var c1 = PV_color(bg.col1), c2 = PV_color(bg.col2);
    if (bg.has_gradient && c1 && c2) {
      var angle = Math.atan2((Number(bg.pt2 && bg.pt2.y) || 0) - (Number(bg.pt1 && bg.pt1.y) || 0),
        (Number(bg.pt2 && bg.pt2.x) || 0) - (Number(bg.pt1 && bg.pt1.x) || 0)) * 180 / Math.PI + 90;
      panel.style.backgroundImage = "linear-gradient(" + angle + "deg," + c1 + "," + c2 + ")";
    } else if (c1) {
      panel.style.backgroundColor = c1;
    }
  }
  nodes.forEach(function (node, index) {
    var head = Array.isArray(node[0]) ? node[0] : [];
    var children = Array.isArray(node[1]) ? node[1] : null;
    var item = PV_runtime.el("a", { role: "menuitem", className: "pv-submenu-item" });
    if (typeof look.sub_style_text === "string") item.style.cssText = look.sub_style_text;
    item.style.display = "block";
    item.style.height = itemHeight + "px";
    item.style.lineHeight = itemHeight + "px";
    item.style.padding = "0 6px";
    item.style.whiteSpace = "nowrap";
    item.style.overflow = "hidden";
    item.style.textAlign = typeof look.sub_align_text === "string" ? look.sub_align_text : "left";
    item.style.textDecoration = look.sub_text_u ? "underline" : "none";
    var color = PV_color(look.sub_col_text);
    if (color) item.style.color = color;
    item.textContent = PV_menuText(head[0]) + (children ? "  \u25b8" : "");
    var url = PV_runtime.safeUrl(PV_menuText(head[1]));
    if (url !== "") {
      item.href = url;
      var target = PV_menuText(head[2]);
      if (/^_?[A-Za-z0-9_-]+$/.test(target)) item.target = target;
      if (target === "_blank") item.rel = "noopener";
    } else {
      item.tabIndex = -1;
      item.href = "#";
      item.addEventListener("click", function (e) { e.preventDefault(); });
    }
    var enter = function () {
      PV_menuKeepOpen();
      PV_menuTrim(level + 1);
      var over = PV_color(look.sub_col_bg_over), overText = PV_color(look.sub_col_text_over);
      Array.prototype.forEach.call(panel.children, function (other) {
        other.style.backgroundColor = "";
        other.style.color = color || "";
      });
      if (over) item.style.backgroundColor = over;
      if (overText) item.style.color = overText;
      if (look.sub_text_u_over) item.style.textDecoration = "underline";
      if (children && children.length > 0) {
        var sub = children.concat([Number(head[3]) || 0]);
        PV_menuOpenPanel(id, sub, panel.offsetLeft + panel.offsetWidth - 2, panel.offsetTop + index * itemHeight, level + 1);
      }
    };
    item.addEventListener("mouseenter", enter);
    item.addEventListener("focus", enter);
    item.addEventListener("mouseleave", function () { item.style.textDecoration = look.sub_text_u ? "underline" : "none"; });
    item.addEventListener("keydown", function (e) { PV_menuItemKey(e, panel, level); });
    panel.appendChild(item);
  });
  panel.addEventListener("mouseenter", PV_menuKeepOpen);
  panel.addEventListener("mouseleave", PV_menuCloseSoon);
  host.appendChild(panel);
  return panel;
}

function PV_menuOpenPanel(id, list, x, y, level) {
  if (!PV_menuOpen) return;
  PV_menuTrim(level);
  PV_menuOpen.panels.push(PV_menuPanel(id, list, x, y, level));
}

function PV_menuItemKey(event, panel, level) {
  var items = Array.prototype.slice.call(panel.children);
  var at = items.indexOf(event.target);
  if (event.key === "ArrowDown" && at + 1 < items.length) { items[at + 1].focus(); event.preventDefault(); }
  else if (event.key === "ArrowUp" && at > 0) { items[at - 1].focus(); event.preventDefault(); }
  else if (event.key === "ArrowRight" && PV_menuOpen && PV_menuOpen.panels[level + 1]) {
    var first = PV_menuOpen.panels[level + 1].querySelector("a");
    if (first) { first.focus(); event.preventDefault(); }
  } else if (event.key === "ArrowLeft" && level > 0 && PV_menuOpen) {
    PV_menuTrim(level);
    var parent = PV_menuOpen.panels[level - 1].querySelector("a");
    if (parent) parent.focus();
    event.preventDefault();
  } else if (event.key === "Escape") {
    var cell = PV_menuOpen ? PV_menuOpen.cell : null;
    PV_menuCloseAll();
    if (cell) {
      var target = cell.querySelector("a[href]") || cell;
      PV_menuQuietFocus = true;
      target.focus();
      PV_menuQuietFocus = false;
    }
    event.preventDefault();
  }
}

// Bar entry with a sub-menu: list of its entries, and where the sub-menu goes.
function PV_dynmenu_onmouseover(cell, id, list, at) {
  PV_menuKeepOpen();
  if (PV_menuOpen && PV_menuOpen.cell === cell) return;
  PV_menuCloseAll();
  PV_menuOpen = { id: id, cell: cell, panels: [] };
  PV_menuHighlight(cell, id, true);
  if (!Array.isArray(list) || list.length < 2) return;
  var pos = at && typeof at === "object" ? at : { x: 0, y: 0 };
  PV_menuOpenPanel(id, list, pos.x, pos.y, 0);
}

// Bar entry without a sub-menu.
function PV_dynmenu_onmouseover_off(cell, id) {
  PV_menuKeepOpen();
  if (PV_menuOpen && PV_menuOpen.cell === cell) return;
  PV_menuCloseAll();
  PV_menuOpen = { id: id, cell: cell, panels: [] };
  PV_menuHighlight(cell, id, true);
}

function PV_dynmenu_onmouseout(cell) {
  PV_menuCloseSoon();
}

document.addEventListener("click", function (e) {
  if (!PV_menuOpen) return;
  var inside = PV_menuOpen.cell.contains(e.target) ||
    PV_menuOpen.panels.some(function (p) { return p.contains(e.target); });
  if (!inside) PV_menuCloseAll();
});
