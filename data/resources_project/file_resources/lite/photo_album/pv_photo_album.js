// Photo albums of the HTML rendering. A page declares each album with
// PV_loadPhotoAlbum(id, folder, rect, stamp) and calls PV_loadPhotoAlbums()
// once loaded, in either order; each album then loads its definition script
// ("photo-album-definition[_lang].js" in its folder), which fills
// pv_global_photo_album[id].layout and .def, and its viewer is built in the
// element "photo-album-main-<id>": a thumbnail selector paged by arrows, a
// preview with the picture's comment, a slideshow and a full-page window.
//
// Texts from the definition (comments, tool tips) reach the page as text
// nodes only; picture links are followed only when http, https or relative.
"use strict";

var PV_photoAlbum = (function () {
  var pa = {
    albums: {},          // id -> album state, in declaration order in 'order'
    order: [],
    loadAsked: false,    // PV_loadPhotoAlbums was called
    active: null,        // the album the keys act on
    bandSize: 35,        // the navigation band of a selector
    glyph: 25            // side of a navigation button
  };

  // ---------------------------------------------------------------------------
  // Zones: a measure is pixels or a percentage of the container's extent,
  // clamped by optional bounds; a zone has four measures and a 3 x 3 alignment.

  // Reads the script form of a measure: "90%", "50%(100|400)", "12".
  pa.parseMeasure = function (text) {
    var m = { value: 0, percent: false, min: -1, max: -1 };
    var s = String(text === undefined || text === null ? "" : text);
    var open = s.indexOf("(");
    if (open >= 0) {
      var rest = s.substring(open + 1);
      s = s.substring(0, open);
      var close = rest.indexOf(")");
      if (close >= 0) {
        var parts = rest.substring(0, close).split("|");
        if (parts.length === 2) {
          m.min = parseInt(parts[0], 10) || 0;
          m.max = parseInt(parts[1], 10) || 0;
        }
      }
    }
    var pc = s.indexOf("%");
    if (pc >= 0) {
      m.percent = true;
      s = s.substring(0, pc);
    }
    var v = parseFloat(s);
    m.value = isFinite(v) ? v : 0;
    return m;
  };

  pa.resolve = function (m, length) {
    var r = m.percent ? m.value * length / 100 : m.value;
    if (m.min > 0) r = Math.max(r, m.min);
    if (m.max > 0) r = Math.min(r, m.max);
    return r;
  };

  // Halves round upward, as the program rounds zone rectangles.
  function roundHalfUp(x) { return Math.floor(x + 0.5); }

  // The pixel rectangle of a zone {x, y, lx, ly, align} in a container
  // {left, top, width, height}.
  pa.zoneRect = function (zone, container) {
    var x = pa.parseMeasure(zone.x), y = pa.parseMeasure(zone.y);
    var lx = pa.parseMeasure(zone.lx), ly = pa.parseMeasure(zone.ly);
    var align = Number(zone.align);
    var b = container.width, d = container.height;
    var column = (align >= 0 && align <= 8 && align === Math.floor(align)) ? align % 3 : -1;
    var row = column >= 0 ? Math.floor(align / 3) : -1;
    var W = pa.resolve(lx, b), H = pa.resolve(ly, d);
    var L = container.left, T = container.top;
    if (!x.percent) {
      if (lx.percent) {
        if (column === 0) W = pa.resolve(lx, Math.trunc(b - pa.resolve(x, b)));
        else if (column === 2) W = pa.resolve(lx, Math.trunc(b + pa.resolve(x, b)));
      }
      if (column === 1) L = container.left + Math.trunc(b / 2) - W / 2;
      else if (column === 2) L = container.left + b - W;
    }
    if (!y.percent) {
      if (ly.percent) {
        if (row === 0) H = pa.resolve(ly, Math.trunc(d - pa.resolve(y, d)));
        else if (row === 2) H = pa.resolve(ly, Math.trunc(d + pa.resolve(y, d)));
      }
      if (row === 1) T = container.top + Math.trunc(d / 2) - H / 2;
      else if (row === 2) T = container.top + d - H;
    }
    return {
      left: roundHalfUp(pa.resolve(x, b) + L),
      top: roundHalfUp(pa.resolve(y, d) + T),
      width: roundHalfUp(W),
      height: roundHalfUp(H)
    };
  };

  // The thumbnail area of a selector rectangle (the navigation band taken
  // from the side its orientation names: 1 top, 3 left, 5 right, 7 bottom),
  // the band itself, the cell side and the grid of cells that fit.
  pa.selectorGrid = function (selector, r) {
    var s = pa.bandSize, area = { left: r.left, top: r.top, width: r.width, height: r.height }, band = null;
    switch (Number(selector.nav_but_orient)) {
      case 1: band = { left: r.left, top: r.top, width: r.width, height: s }; area.top += s; area.height -= s; break;
      case 7: band = { left: r.left, top: r.top + r.height - s, width: r.width, height: s }; area.height -= s; break;
      case 3: band = { left: r.left, top: r.top, width: s, height: r.height }; area.left += s; area.width -= s; break;
      case 5: band = { left: r.left + r.width - s, top: r.top, width: s, height: r.height }; area.width -= s; break;
      default: break;
    }
    area.width = Math.max(0, area.width);
    area.height = Math.max(0, area.height);
    var th = selector.th_size || {};
    var side = th.percent ? Math.min(area.width, area.height) * Number(th.size || 0) / 100 : Number(th.size || 0);
    if (!isFinite(side) || side <= 0) {
      // A thumbnail side of 0 never divides: one cell, nothing shown.
      return { area: area, band: band, side: 0, pitch: 0, columns: 1, rows: 1 };
    }
    var pitch = side + side * Number(selector.th_spacing || 0) / 100;
    return {
      area: area, band: band, side: side, pitch: pitch,
      columns: Math.max(1, Math.floor(area.width / pitch)),
      rows: Math.max(1, Math.floor(area.height / pitch))
    };
  };

  // ---------------------------------------------------------------------------
  // Helpers.

  function el(tag, css, className) {
    var e = document.createElement(tag);
    if (css) e.style.cssText = css;
    if (className) e.className = className;
    return e;
  }

  function place(e, r) {
    e.style.position = "absolute";
    e.style.left = r.left + "px";
    e.style.top = r.top + "px";
    e.style.width = Math.max(0, r.width) + "px";
    e.style.height = Math.max(0, r.height) + "px";
  }

  // A colour from the definition, used only when it looks like one.
  function colour(c, fallback) {
    return (typeof c === "string" && /^(#[0-9a-fA-F]{3,8}|rgba?\([0-9., ]+\))$/.test(c)) ? c : fallback;
  }

  function warn(text) {
    if (typeof PV_runtime === "object" && PV_runtime.warnOnce) PV_runtime.warnOnce("album:" + text, text);
    else if (typeof console !== "undefined") console.warn("Pavoline runtime: " + text);
  }

  function mark(name) {
    if (typeof PV_runtime === "object" && PV_runtime.mark) PV_runtime.mark(name);
  }

  // Characters from the few named and every numeric reference; "<br>" as a
  // line break. The result is only ever inserted as text nodes.
  pa.textLines = function (s) {
    if (typeof s !== "string" || s === "") return [];
    var decode = (typeof PV_runtime === "object" && PV_runtime.decodeEntities)
      ? PV_runtime.decodeEntities : function (t) { return t; };
    return s.split(/<br\s*\/?>/i).map(decode);
  };

  function appendLines(parent, lines) {
    for (var i = 0; i < lines.length; i++) {
      if (i > 0) parent.appendChild(document.createElement("br"));
      parent.appendChild(document.createTextNode(lines[i]));
    }
  }

  // Picture links: relative, http or https only.
  pa.linkUrl = function (url) {
    if (typeof url !== "string") return "";
    var u = url.trim();
    if (u === "") return "";
    var probe = u.replace(/[\u0000-\u0020\u007f]/g, "");
    var m = /^([a-zA-Z][a-zA-Z0-9+.-]*):/.exec(probe);
    if (!m) return u;
    var scheme = m[1].toLowerCase();
    return (scheme === "http" || scheme === "https") ? u : "";
  };

  // On a password-protected page the album's files were sealed with it:
  // the page's runtime gives the address of the opened copy.
  function sealedAddress(url) {
    return window.PV_pageSeal && typeof PV_pageSeal.address === "function" ? PV_pageSeal.address(url) : url;
  }

  function fileUrl(album, name, stamp) {
    return sealedAddress(album.folder + "/" + encodeURIComponent(String(name)) + (stamp ? "?t=" + encodeURIComponent(String(stamp)) : ""));
  }

  function gradientCss(g) {
    if (!g || typeof g !== "object") return "";
    var c1 = colour(g.col1, "transparent");
    if (!g.has_gradient) return c1;
    var p1 = g.pt1 || { x: 0, y: 0 }, p2 = g.pt2 || { x: 0, y: 100 };
    var angle = Math.atan2(Number(p2.x) - Number(p1.x), -(Number(p2.y) - Number(p1.y))) * 180 / Math.PI;
    if (!isFinite(angle)) angle = 180;
    return "linear-gradient(" + angle.toFixed(1) + "deg," + c1 + "," + colour(g.col2, "transparent") + ")";
  }

  // ---------------------------------------------------------------------------
  // One viewer: a selector and a preview laid out in a host element.

  function Viewer(album, host, box, selector, preview, fullPage) {
    this.album = album;
    this.host = host;
    this.box = box;
    this.selectorLayout = selector || null;
    this.previewLayout = preview || null;
    this.fullPage = fullPage;
    this.page = 0;
    this.cells = [];
    this.build();
  }

  Viewer.prototype.build = function () {
    var layout = this.album.layout, self = this;
    if (this.selectorLayout && this.selectorLayout.rect) {
      var s = this.selectorLayout;
      var r = pa.zoneRect(s.rect, this.box);
      this.grid = pa.selectorGrid(s, r);
      var frame = el("div", "border:1px solid " + colour(s.bg_border_col, "transparent") + ";background:" +
        colour(s.bg_col, "transparent") + ";box-sizing:border-box;" + (s.bg_shadow ? "box-shadow:3px 3px 6px rgba(0,0,0,.45);" : ""),
        "pv-album-selector");
      place(frame, r);
      this.host.appendChild(frame);
      this.thumbs = el("div", "", "pv-album-thumbs");
      place(this.thumbs, { left: this.grid.area.left - r.left, top: this.grid.area.top - r.top,
        width: this.grid.area.width, height: this.grid.area.height });
      frame.appendChild(this.thumbs);
      if (this.grid.band) this.buildToolbar(frame, s, r);
    }
    if (this.previewLayout && this.previewLayout.rect) {
      var p = this.previewLayout;
      var pr = pa.zoneRect(p.rect, this.box);
      var bs = Math.max(0, Number(p.border_size) || 0);
      this.preview = el("div", "overflow:hidden;box-sizing:border-box;border:" + bs + "px solid " +
        colour(p.border_col, "transparent") + ";" + (p.shadow ? "box-shadow:3px 3px 8px rgba(0,0,0,.5);" : ""), "pv-album-preview");
      place(this.preview, pr);
      this.previewImage = el("img", "position:absolute;display:none;", "pv-album-picture");
      this.previewImage.alt = "";
      this.previewImage.addEventListener("click", function () { self.follow(); });
      this.preview.appendChild(this.previewImage);
      this.comment = el("div", "position:absolute;left:0;right:0;bottom:0;padding:4px 8px;background:rgba(0,0,0,.55);" +
        "color:#fff;font:13px Arial,sans-serif;display:none;", "pv-album-comment");
      this.preview.appendChild(this.comment);
      this.host.appendChild(this.preview);
    }
    this.host.addEventListener("mousedown", function () { pa.active = self; });
    this.showPage(0);
  };

  Viewer.prototype.buildToolbar = function (frame, s, r) {
    var self = this, b = this.grid.band, vertical = b.width < b.height && b.height > pa.bandSize;
    var bar = el("div", "background:linear-gradient(" + (vertical ? "90deg," : "") + colour(s.toolbar_bg_col1, "#666") + "," +
      colour(s.toolbar_bg_col2, "#333") + ");border:1px solid " + colour(s.toolbar_border_col, "transparent") +
      ";box-sizing:border-box;display:flex;align-items:center;justify-content:center;gap:4px;" +
      (vertical ? "flex-direction:column;" : "") + (s.toolbar_shadow ? "box-shadow:2px 2px 4px rgba(0,0,0,.4);" : ""),
      "pv-album-toolbar");
    place(bar, { left: b.left - r.left, top: b.top - r.top, width: b.width, height: b.height });
    frame.appendChild(bar);
    var normal = colour(s.toolbar_but_col1, "#ddd"), over = colour(s.toolbar_but_col2, "#fff");
    var button = function (name, label, title, action) {
      var e = el("button", "width:" + pa.glyph + "px;height:" + pa.glyph + "px;padding:0;border:0;background:none;cursor:pointer;" +
        "color:" + normal + ";font:bold 16px Arial,sans-serif;line-height:" + pa.glyph + "px;", "pv-album-" + name);
      e.type = "button";
      e.textContent = label;
      e.title = title;
      e.addEventListener("mouseover", function () { e.style.color = over; });
      e.addEventListener("mouseout", function () { e.style.color = normal; });
      e.addEventListener("click", function (ev) { ev.preventDefault(); pa.active = self; action(); });
      bar.appendChild(e);
      return e;
    };
    var tr = function (key) { return (typeof Translator === "object" && Translator.tr) ? Translator.tr(key) : key; };
    this.prevButton = button("previous", vertical ? "\u25b2" : "\u25c0", tr("Previous"), function () { self.showPage(self.page - 1); });
    this.nextButton = button("next", vertical ? "\u25bc" : "\u25b6", tr("Next"), function () { self.showPage(self.page + 1); });
    if (this.album.layout.diaporama && typeof this.album.layout.diaporama === "object") {
      this.playButton = button("slideshow", "\u25b7", tr("Slideshow"), function () { self.album.toggleSlideshow(self); });
    }
    if (this.album.layout.has_full_page_config && !this.fullPage) {
      button("fullpage", "\u25a1", tr("Full page"), function () { self.album.openFullPage(); });
    }
    if (this.fullPage) this.closeButton = button("close", "\u2715", tr("Close"), function () { self.album.closeFullPage(); });
  };

  Viewer.prototype.perPage = function () {
    return this.grid ? this.grid.columns * this.grid.rows : 1;
  };

  Viewer.prototype.pageCount = function () {
    return Math.max(1, Math.ceil(this.album.pictures.length / this.perPage()));
  };

  // Shows one page of thumbnails: only its cells exist and load pictures.
  Viewer.prototype.showPage = function (page) {
    if (!this.thumbs) return;
    var count = this.pageCount();
    this.page = Math.max(0, Math.min(count - 1, page));
    while (this.thumbs.firstChild) this.thumbs.removeChild(this.thumbs.firstChild);
    this.cells = [];
    if (this.prevButton) this.prevButton.disabled = this.page === 0;
    if (this.nextButton) this.nextButton.disabled = this.page >= count - 1;
    var g = this.grid, s = this.selectorLayout;
    if (g.side <= 0) return;
    var first = this.page * this.perPage(), self = this;
    var offsetX = Math.max(0, (g.area.width - g.columns * g.pitch + (g.pitch - g.side)) / 2);
    var offsetY = Math.max(0, (g.area.height - g.rows * g.pitch + (g.pitch - g.side)) / 2);
    for (var k = 0; k < this.perPage() && first + k < this.album.pictures.length; k++) {
      var column, row;
      if (s.nav_has_horz_flow) { column = k % g.columns; row = Math.floor(k / g.columns); }
      else { row = k % g.rows; column = Math.floor(k / g.rows); }
      var index = first + k, picture = this.album.pictures[index];
      var cell = el("div", "position:absolute;box-sizing:border-box;overflow:hidden;cursor:pointer;display:flex;" +
        "align-items:center;justify-content:center;border:2px solid " + colour(s.selector_img_border_color, "transparent") + ";",
        "pv-album-cell");
      place(cell, { left: Math.floor(offsetX + column * g.pitch), top: Math.floor(offsetY + row * g.pitch),
        width: Math.floor(g.side), height: Math.floor(g.side) });
      var img = el("img", "max-width:100%;max-height:100%;");
      img.alt = "";
      img.title = picture.tooltipText;
      img.src = fileUrl(this.album, "th_" + picture.th, picture.mod_th);
      cell.appendChild(img);
      cell.setAttribute("data-index", String(index));
      cell.addEventListener("click", (function (i) { return function () { pa.active = self; self.album.show(i); }; })(index));
      this.thumbs.appendChild(cell);
      this.cells.push({ index: index, cell: cell, img: img });
    }
    this.markSelection();
  };

  Viewer.prototype.markSelection = function () {
    var s = this.selectorLayout;
    for (var i = 0; i < this.cells.length; i++) {
      var on = this.cells[i].index === this.album.current;
      this.cells[i].cell.style.borderColor = on ? colour(s.selector_selection_color, "#fff")
        : colour(s.selector_img_border_color, "transparent");
      this.cells[i].cell.classList.toggle("pv-album-selected", on);
    }
  };

  // Shows picture i in the preview and brings its thumbnail page into view.
  Viewer.prototype.show = function (i) {
    var picture = this.album.pictures[i];
    if (!picture) return;
    if (this.thumbs && this.grid.side > 0) {
      var page = Math.floor(i / this.perPage());
      if (page !== this.page) this.showPage(page); else this.markSelection();
    }
    if (!this.preview) return;
    var box = this.preview.getBoundingClientRect();
    var border = Number(this.previewLayout.border_size) || 0;
    var w = Math.max(0, Math.round(box.width) - 2 * border), h = Math.max(0, Math.round(box.height) - 2 * border);
    var pw = Number(picture.size && picture.size.w) || w, ph = Number(picture.size && picture.size.h) || h;
    var scale = Math.min(w / pw, h / ph, 1);
    if (!isFinite(scale) || scale <= 0) scale = 1;
    var iw = Math.round(pw * scale), ih = Math.round(ph * scale);
    var img = this.previewImage;
    img.style.width = iw + "px";
    img.style.height = ih + "px";
    img.style.left = Math.floor((w - iw) / 2) + "px";
    img.style.top = Math.floor((h - ih) / 2) + "px";
    img.style.display = "block";
    img.style.cursor = picture.link ? "pointer" : "default";
    img.title = picture.tooltipText;
    img.src = fileUrl(this.album, picture.fn, picture.mod);
    var layout = this.album.layout, lines = [];
    if (layout.disp_comment_img_number) lines.push((i + 1) + " / " + this.album.pictures.length);
    if (layout.disp_comment_img_fn) lines.push(String(picture.fn));
    if (layout.disp_comment) lines = lines.concat(picture.commentLines);
    while (this.comment.firstChild) this.comment.removeChild(this.comment.firstChild);
    appendLines(this.comment, lines);
    this.comment.style.display = lines.length ? "block" : "none";
  };

  Viewer.prototype.follow = function () {
    var picture = this.album.pictures[this.album.current];
    if (picture && picture.link) window.location.href = picture.link;
  };

  // ---------------------------------------------------------------------------
  // One album: its definition, its viewers, slideshow and full page.

  function Album(id, folder, rect, stamp) {
    this.id = id;
    this.folder = String(folder || "").replace(/\/+$/, "");
    this.rect = rect || {};
    this.stamp = stamp;
    this.state = "declared";
    this.viewers = [];
    this.current = -1;
    this.timer = null;
  }

  Album.prototype.definitionUrl = function () {
    var lang = (typeof Translator === "object" && Translator.m_lang_for_filename) ? "_" + Translator.m_lang_for_filename : "";
    return sealedAddress(this.folder + "/photo-album-definition" + lang + ".js?t=" + encodeURIComponent(String(this.stamp || "")));
  };

  Album.prototype.load = function () {
    if (this.state !== "declared") return;
    this.state = "loading";
    var self = this, url = this.definitionUrl();
    var script = document.createElement("script");
    script.src = url;
    script.addEventListener("load", function () { self.start(url); });
    script.addEventListener("error", function () {
      self.state = "failed";
      warn("the album definition " + url + " could not be loaded.");
    });
    (document.head || document.documentElement).appendChild(script);
  };

  Album.prototype.start = function (url) {
    var data = globalThis.pv_global_photo_album && globalThis.pv_global_photo_album[this.id];
    if (!data || !data.layout || typeof data.layout !== "object" || !Array.isArray(data.def)) {
      this.state = "failed";
      warn("the album definition " + url + " is damaged; the album is left empty.");
      return;
    }
    this.layout = data.layout;
    this.pictures = data.def.filter(function (p) { return p && typeof p === "object"; }).map(function (p) {
      return {
        th: String(p.th || ""), fn: String(p.fn || ""), mod_th: p.mod_th, mod: p.mod, size: p.size || {},
        commentLines: pa.textLines(p.comment),
        tooltipText: pa.textLines(p.tooltip).join("\n"),
        link: pa.linkUrl(p.url)
      };
    });
    var host = document.getElementById("photo-album-main-" + this.id) || pa.galleryHosts[this.id] || null;
    if (!host) {
      this.state = "failed";
      warn("no element for the album " + this.id + ".");
      return;
    }
    this.state = "ready";
    this.host = host;
    var box = { left: 0, top: 0, width: host.clientWidth || Number(this.rect.w) || 0,
      height: host.clientHeight || Number(this.rect.h) || 0 };
    this.viewers = [new Viewer(this, host, box, this.layout.selector, this.layout.preview, false)];
    if (!pa.active) pa.active = this.viewers[0];
    var d = this.layout.diaporama;
    var first = (d && typeof d === "object" && d.startup && d.random && this.pictures.length)
      ? Math.floor(Math.random() * this.pictures.length) : 0;
    if (this.pictures.length) this.show(first);
    if (d && typeof d === "object" && d.startup) this.startSlideshow();
    mark("pv-album-ready-" + this.id);
  };

  Album.prototype.show = function (i) {
    if (!this.pictures || !this.pictures.length) return;
    var n = this.pictures.length;
    this.current = ((i % n) + n) % n;
    for (var k = 0; k < this.viewers.length; k++) this.viewers[k].show(this.current);
  };

  Album.prototype.next = function () {
    var d = this.layout.diaporama;
    if (this.timer && d && d.random && this.pictures.length > 1) {
      var r = Math.floor(Math.random() * (this.pictures.length - 1));
      this.show(r >= this.current ? r + 1 : r);
    } else {
      this.show(this.current + 1);
    }
  };

  Album.prototype.startSlideshow = function () {
    var d = this.layout.diaporama, self = this;
    if (!d || typeof d !== "object" || this.timer) return;
    var seconds = Number(d.time);
    if (!isFinite(seconds) || seconds <= 0) seconds = 3;
    this.timer = setInterval(function () { self.next(); }, seconds * 1000);
    this.viewers.forEach(function (v) { if (v.playButton) v.playButton.textContent = "\u275a\u275a"; });
  };

  Album.prototype.stopSlideshow = function () {
    if (!this.timer) return;
    clearInterval(this.timer);
    this.timer = null;
    this.viewers.forEach(function (v) { if (v.playButton) v.playButton.textContent = "\u25b7"; });
  };

  Album.prototype.toggleSlideshow = function () {
    if (this.timer) this.stopSlideshow(); else this.startSlideshow();
  };

  // The full page: a layer over the window with the full-page layout.
  Album.prototype.openFullPage = function () {
    if (this.fullLayer || !this.layout.has_full_page_config) return;
    var l = this.layout;
    var layer = el("div", "position:fixed;left:0;top:0;right:0;bottom:0;z-index:60000;", "pv-album-fullpage");
    layer.id = "pv-album-fullpage-" + this.id;
    layer.style.background = gradientCss(l.bg_fullpage_grad) || "rgba(0,0,0,.9)";
    if (typeof l.bg_fullpage_img === "string" && l.bg_fullpage_img !== "" && !/^[a-z][a-z0-9+.-]*:/i.test(l.bg_fullpage_img)) {
      layer.style.backgroundImage = "url(\"" + sealedAddress(l.bg_fullpage_img).replace(/["\\\n\r]/g, "") + "\")";
      layer.style.backgroundRepeat = Number(l.bg_fullpage_img_type) === 0 ? "repeat" : "no-repeat";
      layer.style.backgroundSize = Number(l.bg_fullpage_img_type) === 0 ? "auto" : "100% 100%";
    }
    document.body.appendChild(layer);
    this.fullLayer = layer;
    var box = { left: 0, top: 0, width: window.innerWidth, height: window.innerHeight };
    var viewer = new Viewer(this, layer, box, l.selector_fullpage, l.preview_fullpage, true);
    this.viewers.push(viewer);
    pa.active = viewer;
    // Whatever the layout shows, the page can be left without a keyboard:
    // a close control of its own when the layout has no tool bar, and a
    // click on the backdrop (outside the picture and the thumbnails).
    var self = this;
    if (!viewer.closeButton) {
      var tr = (typeof Translator === "object" && Translator.tr) ? Translator.tr("Close") : "Close";
      var close = el("button", "position:absolute;right:12px;top:12px;z-index:2;width:36px;height:36px;padding:0;" +
        "border:1px solid rgba(255,255,255,.7);border-radius:18px;background:rgba(0,0,0,.6);color:#fff;cursor:pointer;" +
        "font:bold 18px Arial,sans-serif;line-height:34px;", "pv-album-close");
      close.type = "button";
      close.textContent = "\u2715";
      close.title = tr;
      close.setAttribute("aria-label", tr);
      close.addEventListener("click", function (ev) { ev.preventDefault(); self.closeFullPage(); });
      layer.appendChild(close);
      viewer.closeButton = close;
    }
    layer.addEventListener("click", function (ev) {
      if (ev.target === layer || ev.target === viewer.preview) self.closeFullPage();
    });
    if (this.current >= 0) viewer.show(this.current);
  };

  Album.prototype.closeFullPage = function () {
    if (!this.fullLayer) return;
    if (this.fullLayer.parentNode) this.fullLayer.parentNode.removeChild(this.fullLayer);
    this.fullLayer = null;
    this.viewers = this.viewers.filter(function (v) { return !v.fullPage; });
    pa.active = this.viewers[0] || null;
  };

  pa.Album = Album;

  // An album shown through a gallery plug-in ("flash-comp-<unid>", with the
  // plug-in's gallery file as its variable) is shown by this viewer instead:
  // no browser plays the plug-in's movie. The page declares the album as
  // usual; its element is the plug-in's.
  pa.galleryHosts = {};
  pa.galleryHandler = function (so, host) {
    var m = /^flash-comp-([A-Za-z0-9_-]+)$/.exec(host && host.id ? host.id : "");
    if (!m || !so || typeof so.getVariable !== "function") return false;
    if (so.getVariable("xmlDataPath") === "" && so.getVariable("xmlURL") === "") return false;
    while (host.firstChild) host.removeChild(host.firstChild);
    if (!host.style.position) host.style.position = "relative";
    pa.galleryHosts["pv-id-" + m[1]] = host;
    return true;
  };
  if (typeof SWFObject === "function") {
    if (typeof SWFObject.addHandler === "function") SWFObject.addHandler(pa.galleryHandler);
    else if (Array.isArray(SWFObject.handlers)) SWFObject.handlers.push(pa.galleryHandler);
  }

  // Keys: arrows move through the pictures of the album last used (or the
  // first), Escape closes a full page.
  if (typeof document !== "undefined") document.addEventListener("keydown", function (e) {
    var target = e.target;
    if (target && /^(INPUT|TEXTAREA|SELECT)$/.test(target.tagName)) return;
    var viewer = pa.active;
    if (!viewer || viewer.album.state !== "ready") return;
    var album = viewer.album;
    if (e.key === "Escape" && album.fullLayer) { album.closeFullPage(); e.preventDefault(); }
    else if (e.key === "ArrowRight" || e.key === "ArrowDown") { album.show(album.current + 1); e.preventDefault(); }
    else if (e.key === "ArrowLeft" || e.key === "ArrowUp") { album.show(album.current - 1); e.preventDefault(); }
  });

  return pa;
})();

// The album layout rectangle the pages pass to PV_loadPhotoAlbum, unless the
// page runtime already defines it.
if (typeof globalThis.Rect !== "function") {
  globalThis.Rect = function (x, y, w, h) {
    this.x = Number(x) || 0;
    this.y = Number(y) || 0;
    this.w = Number(w) || 0;
    this.h = Number(h) || 0;
  };
}

function PV_loadPhotoAlbum(id, folder, rect, stamp) {
  id = String(id);
  if (!globalThis.pv_global_photo_album || typeof globalThis.pv_global_photo_album !== "object") globalThis.pv_global_photo_album = {};
  if (!globalThis.pv_global_photo_album[id]) globalThis.pv_global_photo_album[id] = {};
  if (!PV_photoAlbum.albums[id]) {
    var r = rect || {};
    PV_photoAlbum.albums[id] = new PV_photoAlbum.Album(id, folder,
      { x: r.x !== undefined ? r.x : r.left, y: r.y !== undefined ? r.y : r.top,
        w: r.w !== undefined ? r.w : r.width, h: r.h !== undefined ? r.h : r.height }, stamp);
    PV_photoAlbum.order.push(id);
  }
  if (PV_photoAlbum.loadAsked) PV_photoAlbum.albums[id].load();
  return PV_photoAlbum.albums[id];
}

function PV_loadPhotoAlbums() {
  PV_photoAlbum.loadAsked = true;
  for (var i = 0; i < PV_photoAlbum.order.length; i++) PV_photoAlbum.albums[PV_photoAlbum.order[i]].load();
  return PV_photoAlbum.order.length;
}

// Under node (the tests), the zone code is offered as a module.
if (typeof module === "object" && module && module.exports) module.exports = PV_photoAlbum;
