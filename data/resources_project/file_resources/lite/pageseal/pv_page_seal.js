// Password-protected pages. The page arrives as its password form and a
// sealed text: the whole page enciphered with AES-256-GCM under a key derived
// from the site's access password with PBKDF2-SHA-256 (salt, iteration count
// and IV beside it). The typed password derives the key here, in the
// browser; the GCM tag tells a wrong password from the right one, and the
// opened page replaces the form. Nothing published lets a password be checked
// faster than by deriving the key.
//
// The browser's Web Crypto does the work where it exists (pages served over
// HTTPS or from the visitor's own machine). Elsewhere pv_page_cipher.js, a
// bundle of packaged implementations of the same algorithms, is loaded.
//
// What only the page shows (its pictures, its album's and shop's data) is
// published sealed with the same key, each file under its own IV (the first
// 12 bytes) and a name that tells nothing. The opened page's first line
// lists them; they are fetched and opened here before the page is shown,
// the page's addresses of them become addresses of what was opened, and
// the album's and shop's scripts ask PV_pageSeal.address for theirs.
"use strict";

var PV_pageSeal = {
  // Set by tests to open a page through pv_page_cipher.js where Web Crypto exists.
  withoutWebCrypto: false,
  // What earlier versions kept: the typed password itself, which every page
  // of the site could read. It goes as soon as a protected page loads.
  oldStorageKey: "pv-page-password",
  // The key derived for one sealed text, under its salt: it opens that page
  // again when the visitor reloads it or comes back to it in the tab's
  // history, and nothing else (every page has its own salt); it tells
  // nothing of the password. It is kept in the state of the page's own entry
  // of the tab's history, which no other page reads: a script of another
  // page of the site (which could read the session's storage, where earlier
  // versions kept it) cannot open the page with it. A new visit to the page
  // asks for the password again.
  keyPrefix: "pv-page-key:",
  busy: false
};

// The password as the site's properties keep it: without blanks at either
// end (spaces, tabs, line ends, no-break and other Unicode spaces), which a
// password pasted from a mail often brings. The editor strips the same set.
PV_pageSeal.typedPassword = function (text) {
  return String(text).replace(/^[\t\n\v\f\r\u0085\p{Z}]+|[\t\n\v\f\r\u0085\p{Z}]+$/gu, "");
};

PV_pageSeal.element = function () {
  return document.getElementById("pv-sealed-page");
};

PV_pageSeal.read = function () {
  var element = PV_pageSeal.element();
  if (!element) return null;
  try {
    var seal = JSON.parse(element.text || element.textContent || "");
    if (seal.kdf !== "PBKDF2-SHA-256" || seal.cipher !== "AES-256-GCM") return null;
    return {
      iterations: seal.iterations,
      salt: PV_pageSeal.bytesOfBase64(seal.salt),
      iv: PV_pageSeal.bytesOfBase64(seal.iv),
      data: PV_pageSeal.bytesOfBase64(seal.data),
      cipherScript: element.getAttribute("data-cipher-script") || "pv_page_cipher.js"
    };
  } catch (e) {
    return null;
  }
};

PV_pageSeal.bytesOfBase64 = function (text) {
  var binary = window.atob(text || "");
  var bytes = new Uint8Array(binary.length);
  for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
};

PV_pageSeal.utf8 = function (text) {
  if (window.TextEncoder) return new TextEncoder().encode(text);
  var escaped = unescape(encodeURIComponent(text));
  var bytes = new Uint8Array(escaped.length);
  for (var i = 0; i < escaped.length; i++) bytes[i] = escaped.charCodeAt(i);
  return bytes;
};

PV_pageSeal.text = function (bytes) {
  if (window.TextDecoder) return new TextDecoder("utf-8").decode(bytes);
  var binary = "";
  for (var i = 0; i < bytes.length; i++) binary += String.fromCharCode(bytes[i]);
  return decodeURIComponent(escape(binary));
};

PV_pageSeal.subtle = function () {
  if (PV_pageSeal.withoutWebCrypto || window.isSecureContext === false) return null;
  var crypto = window.crypto;
  return crypto && crypto.subtle ? crypto.subtle : null;
};

// The AES key of the seal from the password, as raw bytes.
PV_pageSeal.deriveWithWebCrypto = function (subtle, password, seal) {
  return subtle.importKey("raw", PV_pageSeal.utf8(password), "PBKDF2", false, ["deriveBits"])
    .then(function (secret) {
      return subtle.deriveBits({ name: "PBKDF2", hash: "SHA-256", salt: seal.salt, iterations: seal.iterations },
                               secret, 256);
    })
    .then(function (bits) { return new Uint8Array(bits); });
};

// Resolves with the page's bytes; rejects on a wrong key.
PV_pageSeal.decryptWithWebCrypto = function (subtle, rawKey, seal) {
  return subtle.importKey("raw", rawKey, { name: "AES-GCM" }, false, ["decrypt"])
    .then(function (key) {
      return subtle.decrypt({ name: "AES-GCM", iv: seal.iv, tagLength: 128 }, key, seal.data);
    })
    .then(function (plain) { return new Uint8Array(plain); });
};

// Resolves with the page's bytes and the key that opened it; rejects on a
// wrong password.
PV_pageSeal.openWithWebCrypto = function (subtle, password, seal) {
  return PV_pageSeal.deriveWithWebCrypto(subtle, password, seal).then(function (rawKey) {
    return PV_pageSeal.decryptWithWebCrypto(subtle, rawKey, seal).then(function (bytes) {
      return { bytes: bytes, key: rawKey };
    });
  });
};

PV_pageSeal.loadCipherScript = function (address) {
  return new Promise(function (resolve, reject) {
    if (window.PV_pageCipher) { resolve(window.PV_pageCipher); return; }
    var script = document.createElement("script");
    script.type = "text/javascript";
    script.src = address;
    script.onload = function () {
      if (window.PV_pageCipher) resolve(window.PV_pageCipher);
      else reject(new Error("no cipher"));
    };
    script.onerror = function () { reject(new Error("no cipher")); };
    document.getElementsByTagName("head")[0].appendChild(script);
  });
};

PV_pageSeal.openWithBundle = function (password, seal) {
  return PV_pageSeal.loadCipherScript(seal.cipherScript).then(function (cipher) {
    // Let the page show that it works before the derivation holds the thread.
    return new Promise(function (resolve) { setTimeout(resolve, 20); }).then(function () {
      var key = cipher.derive(PV_pageSeal.utf8(password), seal.salt, seal.iterations);
      var plain = cipher.decrypt(key, seal.iv, seal.data);
      if (!plain) throw new Error("wrong password");
      // The key opens the page's files; it is not kept beyond them.
      return { bytes: plain, key: key, keep: false };
    });
  });
};

// A sealed file's clear bytes are padded so that its size tells nothing:
// zero bytes, the mark and the number of bytes added (4, big-endian) end
// them. A file without the mark (sealed by an earlier version) is whole.
PV_pageSeal.paddingMark = [0, 112, 118, 45, 112, 97, 100, 1];
PV_pageSeal.unpadded = function (plain) {
  var n = plain.length, mark = PV_pageSeal.paddingMark;
  if (n < 12) return plain;
  for (var i = 0; i < 8; i++) if (plain[n - 12 + i] !== mark[i]) return plain;
  var added = ((plain[n - 4] << 24) >>> 0) + (plain[n - 3] << 16) + (plain[n - 2] << 8) + plain[n - 1];
  return added >= 12 && added <= n ? plain.subarray(0, n - added) : plain;
};

// Resolves with a sealed file's bytes (IV first), opened with the page's key.
PV_pageSeal.openFile = function (bytes, rawKey) {
  var sealed = { iv: bytes.subarray(0, 12), data: bytes.subarray(12) };
  var subtle = PV_pageSeal.subtle();
  if (subtle) return PV_pageSeal.decryptWithWebCrypto(subtle, rawKey, sealed).then(PV_pageSeal.unpadded);
  var plain = window.PV_pageCipher ? PV_pageCipher.decrypt(rawKey, sealed.iv, sealed.data) : null;
  return plain ? Promise.resolve(PV_pageSeal.unpadded(plain)) : Promise.reject(new Error("altered file"));
};

// The page's first line names its sealed files: {published name: {file, type}}.
PV_pageSeal.sealedFiles = function (page) {
  var match = /^<!--pv-sealed-files (\{[^\n]*\})-->\n/.exec(page);
  if (!match) return { page: page, files: {} };
  var files = {};
  try { files = JSON.parse(match[1]) || {}; } catch (e) { files = {}; }
  return { page: page.slice(match[0].length), files: files };
};

PV_pageSeal.fetchBytes = function (address) {
  return fetch(address, { credentials: "same-origin" }).then(function (answer) {
    if (!answer.ok) throw new Error(address + ": " + answer.status);
    return answer.arrayBuffer();
  }).then(function (buffer) { return new Uint8Array(buffer); });
};

// Resolves with {published name: address of the opened file}; a file that
// cannot be had is left out (the page shows without it).
PV_pageSeal.openFiles = function (files, rawKey) {
  var names = Object.keys(files);
  var opened = {};
  if (!rawKey || !names.length || !window.fetch || !window.URL || !URL.createObjectURL) return Promise.resolve(opened);
  return Promise.all(names.map(function (name) {
    var entry = files[name] || {};
    return PV_pageSeal.fetchBytes(String(entry.file || "")).then(function (bytes) {
      return PV_pageSeal.openFile(bytes, rawKey);
    }).then(function (plain) {
      opened[name] = URL.createObjectURL(new Blob([plain], { type: String(entry.type || "") }));
    }, function (e) {
      if (window.console) console.warn("pv_page_seal: " + name + " could not be opened (" + e.message + ")");
    });
  })).then(function () { return opened; });
};

// An address as the page writes it (HTML's "&amp;", percent-encoded in any
// case, "./" before it) as the published name it stands for.
PV_pageSeal.nameOf = function (written) {
  var text = written.replace(/&amp;/g, "&").replace(/^\.\//, "");
  try { return decodeURIComponent(text); } catch (e) { return text; }
};

// The page's addresses of its sealed files, with or without a query,
// become the addresses of the opened files.
PV_pageSeal.substitute = function (page, opened) {
  if (!Object.keys(opened).length) return page;
  return page.replace(/(["'(=\s])([^"'()\s<>?#=]+)(\?[^"'()\s<>]*)?(?=["')\s>#])/g,
                      function (all, before, address) {
    var name = PV_pageSeal.nameOf(address);
    return Object.prototype.hasOwnProperty.call(opened, name) ? before + opened[name] : all;
  });
};

// The address of a file the page names, or of its opened copy when it was
// sealed with the page.
PV_pageSeal.address = function (url) {
  var opened = PV_pageSeal.opened;
  if (!opened) return url;
  var text = String(url);
  var cut = text.search(/[?#]/);
  var path = (cut < 0 ? text : text.slice(0, cut)).replace(/^\.\//, "");
  var name = path;
  try { name = decodeURIComponent(path); } catch (e) { name = path; }
  return opened[name] || opened[path] || url;
};

// The published name an opened copy stands for ("" for any other address):
// the players choose <video>, <audio> or a link by the file's own name.
PV_pageSeal.publishedName = function (url) {
  var opened = PV_pageSeal.opened || {};
  var text = String(url);
  for (var name in opened) {
    if (Object.prototype.hasOwnProperty.call(opened, name) && opened[name] === text) return name;
  }
  return "";
};

PV_pageSeal.open = function (password) {
  var seal = PV_pageSeal.read();
  if (!seal) return Promise.reject(new Error("no sealed page"));
  var subtle = PV_pageSeal.subtle();
  return subtle ? PV_pageSeal.openWithWebCrypto(subtle, password, seal)
                : PV_pageSeal.openWithBundle(password, seal);
};

// Opens the page's files with the key, then shows the page.
PV_pageSeal.show = function (bytes, rawKey) {
  var sealed = PV_pageSeal.sealedFiles(PV_pageSeal.text(bytes));
  return PV_pageSeal.openFiles(sealed.files, rawKey).then(function (opened) {
    PV_pageSeal.opened = opened;
    var page = PV_pageSeal.substitute(sealed.page, opened);
    document.open();
    document.write(page);
    document.close();
  });
};

PV_pageSeal.base64 = function (bytes) {
  var binary = "";
  for (var i = 0; i < bytes.length; i++) binary += String.fromCharCode(bytes[i]);
  return window.btoa(binary);
};

PV_pageSeal.keyName = function (seal) {
  return PV_pageSeal.keyPrefix + PV_pageSeal.base64(seal.salt);
};

PV_pageSeal.storage = function () {
  try { return window.sessionStorage || null; } catch (e) { return null; }
};

// What earlier versions kept in the session's storage (the password, the
// page's keys), which every page of the site could read, goes.
PV_pageSeal.forgetStored = function () {
  var storage = PV_pageSeal.storage();
  if (!storage) return;
  try {
    storage.removeItem(PV_pageSeal.oldStorageKey);
    for (var i = storage.length - 1; i >= 0; i--) {
      var name = storage.key(i);
      if (name && name.indexOf(PV_pageSeal.keyPrefix) === 0) storage.removeItem(name);
    }
  } catch (e) { /* nothing kept */ }
};

// The state of this page's entry of the history, as an object of its own.
PV_pageSeal.entryState = function () {
  var state = {};
  try {
    var current = window.history ? history.state : null;
    if (current && typeof current === "object") for (var k in current) state[k] = current[k];
  } catch (e) { /* none */ }
  return state;
};

PV_pageSeal.keepEntryState = function (state) {
  try { if (window.history && history.replaceState) history.replaceState(state, ""); } catch (e) { /* ask again */ }
};

PV_pageSeal.remember = function (seal, rawKey) {
  if (!rawKey) return;
  var state = PV_pageSeal.entryState();
  state[PV_pageSeal.keyName(seal)] = PV_pageSeal.base64(rawKey);
  PV_pageSeal.keepEntryState(state);
};

PV_pageSeal.forget = function (seal) {
  PV_pageSeal.forgetStored();
  if (!seal) return;
  var state = PV_pageSeal.entryState();
  delete state[PV_pageSeal.keyName(seal)];
  PV_pageSeal.keepEntryState(state);
};

// The key kept for this sealed text in this entry of the history, or null.
PV_pageSeal.rememberedKey = function (seal) {
  try {
    var text = PV_pageSeal.entryState()[PV_pageSeal.keyName(seal)];
    var key = typeof text === "string" ? PV_pageSeal.bytesOfBase64(text) : null;
    return key && key.length === 32 ? key : null;
  } catch (e) {
    return null;
  }
};

PV_pageSeal.message = function (text) {
  var box = document.getElementById("qv-password-form-message");
  if (!box) return;
  box.textContent = text === undefined ? (box.getAttribute("data-wrong") || "") : text;
};

PV_pageSeal.input = function () {
  return document.querySelector("#qv-password-form-layer input[name=qv_page_password]");
};

// On load: a key kept when this entry of the history was opened (a reload,
// a return to it) opens it again; otherwise the form waits. Whatever an
// earlier version kept (the password, the keys) goes.
function PV_openSealedPage() {
  var input = PV_pageSeal.input();
  var seal = PV_pageSeal.read();
  PV_pageSeal.forgetStored();
  var subtle = PV_pageSeal.subtle();
  var key = seal && subtle ? PV_pageSeal.rememberedKey(seal) : null;
  if (!key) {
    if (input) input.focus();
    return;
  }
  PV_pageSeal.busy = true;
  PV_pageSeal.decryptWithWebCrypto(subtle, key, seal).then(function (bytes) {
    return PV_pageSeal.show(bytes, key);
  }, function () {
    // The page was sealed again since: the key opens nothing any more.
    PV_pageSeal.forget(seal);
    PV_pageSeal.busy = false;
    if (input) input.focus();
  });
}

function PV_submitSealedPage() {
  if (PV_pageSeal.busy) return false;
  var input = PV_pageSeal.input();
  var typed = PV_pageSeal.typedPassword(input ? input.value : "");
  // The password is needed only until the key is derived.
  if (input) input.value = "";
  PV_pageSeal.busy = true;
  PV_pageSeal.message("\u2026");
  var seal = PV_pageSeal.read();
  PV_pageSeal.open(typed).then(function (opened) {
    if (opened.keep !== false) PV_pageSeal.remember(seal, opened.key);
    return PV_pageSeal.show(opened.bytes, opened.key);
  }).then(null, function () {
    PV_pageSeal.busy = false;
    if (input) { input.value = ""; input.focus(); }
    PV_pageSeal.message();
  });
  return false;
}
