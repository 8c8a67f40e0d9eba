// The embedding calls of the generated pages ("var so = new SWFObject(...);
// so.addVariable(...); so.write(id)"), answered without Flash, which no
// current browser plays:
// - the site's own player asked for one video or sound file (variable
//   pv_single_obj) gives a <video> or <audio> element when browsers play the
//   file's format, else a plain link to the file;
// - any other movie gives a plain link to the movie file;
// - on a Flash page that names its HTML version, the visitor goes there.
// Other runtimes (the photo album's galleries) may answer a movie first
// through SWFObject.handlers. Flash players written into the page by pasted
// online-video code become links to the service's watch page.
"use strict";

function SWFObject(movie, id, width, height, version, background) {
  this.movie = String(movie === undefined ? "" : movie);
  this.id = id;
  this.width = width;
  this.height = height;
  this.variables = {};
  this.params = {};
}

// Functions (so, element) tried in order by write(); one that returns true
// has filled the element itself. A runtime loaded after the page's movies
// were written registers through addHandler, which offers it those movies
// too (their elements then hold the link write() put there).
SWFObject.handlers = [];
SWFObject.unclaimed = [];

SWFObject.addHandler = function (handler) {
  if (typeof handler !== "function") return;
  SWFObject.handlers.push(handler);
  SWFObject.unclaimed = SWFObject.unclaimed.filter(function (w) {
    var host = document.getElementById(w.id);
    return !(host && handler(w.so, host) === true);
  });
};

SWFObject.prototype.addVariable = function (name, value) { this.variables[name] = String(value); };
SWFObject.prototype.addParam = function (name, value) { this.params[name] = String(value); };
SWFObject.prototype.getVariable = function (name) {
  return Object.prototype.hasOwnProperty.call(this.variables, name) ? this.variables[name] : "";
};

// Formats the browsers play in <video> and <audio>.
SWFObject.playableTypes = ["mp4", "m4v", "webm", "ogv", "ogg", "mp3", "oga", "wav", "m4a", "aac", "opus", "flac"];

// Only relative addresses and web addresses become links or sources.
SWFObject.safeUrl = function (url) {
  var text = String(url || "").replace(/^\s+|\s+$/g, "");
  if (text === "" || /[\u0000-\u001f]/.test(text)) return "";
  var scheme = /^([a-z][a-z0-9+.\-]*):/i.exec(text);
  if (scheme && !/^https?$/i.test(scheme[1])) return "";
  return text;
};

SWFObject.pathOf = function (url) { return String(url).split("#")[0].split("?")[0]; };

SWFObject.extensionOf = function (url) {
  var m = /\.([A-Za-z0-9]+)$/.exec(SWFObject.pathOf(url));
  return m ? m[1].toLowerCase() : "";
};

SWFObject.fileNameOf = function (url) {
  var path = SWFObject.pathOf(url);
  var name = path.substring(path.lastIndexOf("/") + 1);
  try { name = decodeURIComponent(name); } catch (e) { /* keep it encoded */ }
  return name === "" ? url : name;
};

// "key=value," lists of the player's options.
SWFObject.optionsOf = function (text) {
  var options = {};
  String(text || "").split(",").forEach(function (item) {
    var at = item.indexOf("=");
    if (at > 0) options[item.substring(0, at)] = item.substring(at + 1);
  });
  return options;
};

SWFObject.link = function (url, text) {
  var a = document.createElement("a");
  var safe = SWFObject.safeUrl(url);
  if (safe !== "") a.setAttribute("href", safe);
  a.textContent = text;
  return a;
};

SWFObject.clear = function (element) {
  while (element.firstChild) element.removeChild(element.firstChild);
};

SWFObject.prototype.mediaElement = function (kind, url) {
  var media = document.createElement(kind === "video" ? "video" : "audio");
  var width = parseInt(this.getVariable("lx"), 10);
  var height = parseInt(this.getVariable("ly"), 10);
  if (width > 0) media.style.width = width + "px";
  if (height > 0) media.style.height = height + "px";
  if (kind === "video") media.setAttribute("preload", "metadata");
  var bar = SWFObject.optionsOf(this.getVariable("tmsrl_graphic_options"));
  var play = SWFObject.optionsOf(this.getVariable("tmsrl_options"));
  if (bar.is_visible === "1") media.controls = true;
  if (play.loop_play === "1") media.loop = true;
  var volume = parseInt(this.getVariable("default_volume"), 10);
  if (!isNaN(volume)) media.volume = Math.max(0, Math.min(100, volume)) / 100;
  media.setAttribute("src", url);
  if (play.auto_startup === "1") {
    media.autoplay = true;
    try {
      var started = media.play();
      // Browsers may refuse to start a sound the visitor did not ask for.
      if (started && typeof started.catch === "function") started.catch(function () {});
    } catch (e) { /* refused */ }
  }
  return media;
};

SWFObject.prototype.write = function (elementId) {
  var target = document.pavoli_html_version;
  if (typeof target === "string" && /^[A-Za-z0-9_.@-]+\.html$/.test(target)) {
    window.location.replace(target);
    return false;
  }
  var host = document.getElementById(elementId);
  if (!host) return false;
  for (var i = 0; i < SWFObject.handlers.length; i++) {
    if (SWFObject.handlers[i](this, host) === true) return true;
  }
  SWFObject.unclaimed.push({ so: this, id: elementId });
  SWFObject.clear(host);
  var kind = this.getVariable("pv_single_obj");
  if (kind === "video" || kind === "sound") {
    // A protected page's file is played from its opened copy (a "blob:"
    // address the page's runtime made), typed and named by the file's name.
    var given = String(this.getVariable("tmsrl_url") || "");
    var opened = window.PV_pageSeal && typeof PV_pageSeal.publishedName === "function" ? PV_pageSeal.publishedName(given) : "";
    var url = opened !== "" ? given : SWFObject.safeUrl(given);
    var named = opened !== "" ? opened : url;
    if (url !== "" && SWFObject.playableTypes.indexOf(SWFObject.extensionOf(named)) >= 0)
      host.appendChild(this.mediaElement(kind, url));
    else
      host.appendChild(SWFObject.link(url, SWFObject.fileNameOf(named)));
    return true;
  }
  host.appendChild(SWFObject.link(this.movie, SWFObject.fileNameOf(this.movie)));
  return true;
};

// Player addresses of the online video services back to their watch pages.
SWFObject.watchPages = [
  [/^https?:\/\/www\.youtube\.com\/v\/([A-Za-z0-9_-]+)/, "http://www.youtube.com/watch?v="],
  [/^https?:\/\/www\.dailymotion\.com\/swf\/([A-Za-z0-9_-]+)/, "http://www.dailymotion.com/video/"],
  [/^https?:\/\/vids\.myspace\.com\/services\/media\/embed\.aspx\/m=([A-Za-z0-9_-]+)/,
   "http://vids.myspace.com/index.cfm?fuseaction=vids.individual&videoid="]
];

SWFObject.watchPageOf = function (movie) {
  for (var i = 0; i < SWFObject.watchPages.length; i++) {
    var m = SWFObject.watchPages[i][0].exec(movie);
    if (m) return SWFObject.watchPages[i][1] + m[1];
  }
  return "";
};

// The movie a Flash <object> or <embed> plays, or "" for other elements.
SWFObject.flashMovieOf = function (element) {
  var tag = element.tagName.toLowerCase();
  var movie = "";
  if (tag === "embed") {
    movie = element.getAttribute("src") || "";
  } else {
    var params = element.getElementsByTagName("param");
    for (var i = 0; i < params.length; i++) {
      if ((params[i].getAttribute("name") || "").toLowerCase() === "movie") movie = params[i].getAttribute("value") || "";
    }
    if (movie === "") movie = element.getAttribute("data") || "";
    if (movie === "") {
      var inner = element.getElementsByTagName("embed");
      if (inner.length > 0) movie = inner[0].getAttribute("src") || "";
    }
  }
  var flash = /shockwave-flash/i.test(element.getAttribute("type") || "") || /\.swf$/i.test(SWFObject.pathOf(movie))
    || SWFObject.watchPageOf(movie) !== "";
  return flash ? movie : "";
};

SWFObject.replaceFlashPlayers = function (root) {
  var found = (root || document).querySelectorAll("object, embed");
  for (var i = 0; i < found.length; i++) {
    var element = found[i];
    if (!element.parentNode) continue;
    // An <embed> inside a Flash <object> goes with its object.
    if (element.parentNode.closest && element.parentNode.closest("object")) continue;
    var movie = SWFObject.flashMovieOf(element);
    if (movie === "") continue;
    var watch = SWFObject.watchPageOf(movie);
    var address = watch !== "" ? watch : movie;
    element.parentNode.replaceChild(SWFObject.link(address, watch !== "" ? watch : SWFObject.fileNameOf(movie)), element);
  }
};

if (typeof document !== "undefined" && typeof document.addEventListener === "function") {
  document.addEventListener("DOMContentLoaded", function () { SWFObject.replaceFlashPlayers(document); });
}
