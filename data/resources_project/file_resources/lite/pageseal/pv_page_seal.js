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
"use strict";

var PV_pageSeal = {
  // Set by tests to open a page through pv_page_cipher.js where Web Crypto exists.
  withoutWebCrypto: false,
  // What earlier versions kept: the typed password itself, which every page
  // of the site could read. It goes as soon as a protected page loads.
  oldStorageKey: "pv-page-password",
  // The key derived for one sealed text, under its salt: it opens that page
  // again in this visit and nothing else (every page has its own salt), and
  // tells nothing of the password.
  keyPrefix: "pv-page-key:",
  busy: false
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
      var plain = cipher.open(PV_pageSeal.utf8(password), seal.salt, seal.iterations, seal.iv, seal.data);
      if (!plain) throw new Error("wrong password");
      // The packaged cipher gives no key apart: nothing is kept.
      return { bytes: plain, key: null };
    });
  });
};

PV_pageSeal.open = function (password) {
  var seal = PV_pageSeal.read();
  if (!seal) return Promise.reject(new Error("no sealed page"));
  var subtle = PV_pageSeal.subtle();
  return subtle ? PV_pageSeal.openWithWebCrypto(subtle, password, seal)
                : PV_pageSeal.openWithBundle(password, seal);
};

PV_pageSeal.show = function (bytes) {
  var page = PV_pageSeal.text(bytes);
  document.open();
  document.write(page);
  document.close();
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

PV_pageSeal.remember = function (seal, rawKey) {
  var storage = PV_pageSeal.storage();
  if (!storage || !rawKey) return;
  try { storage.setItem(PV_pageSeal.keyName(seal), PV_pageSeal.base64(rawKey)); } catch (e) { /* ask again */ }
};

PV_pageSeal.forget = function (seal) {
  var storage = PV_pageSeal.storage();
  if (!storage) return;
  try {
    storage.removeItem(PV_pageSeal.oldStorageKey);
    if (seal) storage.removeItem(PV_pageSeal.keyName(seal));
  } catch (e) { /* nothing kept */ }
};

// The key kept for this sealed text in this visit, or null.
PV_pageSeal.rememberedKey = function (seal) {
  var storage = PV_pageSeal.storage();
  try {
    var text = storage ? storage.getItem(PV_pageSeal.keyName(seal)) : null;
    var key = text ? PV_pageSeal.bytesOfBase64(text) : null;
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

// On load: a key kept when this page was opened before in the visit opens
// it again; otherwise the form waits. Whatever an earlier version kept (the
// password) goes.
function PV_openSealedPage() {
  var input = PV_pageSeal.input();
  var seal = PV_pageSeal.read();
  var storage = PV_pageSeal.storage();
  try { if (storage) storage.removeItem(PV_pageSeal.oldStorageKey); } catch (e) { /* nothing kept */ }
  var subtle = PV_pageSeal.subtle();
  var key = seal && subtle ? PV_pageSeal.rememberedKey(seal) : null;
  if (!key) {
    if (input) input.focus();
    return;
  }
  PV_pageSeal.busy = true;
  PV_pageSeal.decryptWithWebCrypto(subtle, key, seal).then(PV_pageSeal.show, function () {
    // The page was sealed again since: the key opens nothing any more.
    PV_pageSeal.forget(seal);
    PV_pageSeal.busy = false;
    if (input) input.focus();
  });
}

function PV_submitSealedPage() {
  if (PV_pageSeal.busy) return false;
  var input = PV_pageSeal.input();
  var typed = input ? input.value : "";
  // The password is needed only until the key is derived.
  if (input) input.value = "";
  PV_pageSeal.busy = true;
  PV_pageSeal.message("\u2026");
  var seal = PV_pageSeal.read();
  PV_pageSeal.open(typed).then(function (opened) {
    PV_pageSeal.remember(seal, opened.key);
    PV_pageSeal.show(opened.bytes);
  }, function () {
    PV_pageSeal.busy = false;
    if (input) { input.value = ""; input.focus(); }
    PV_pageSeal.message();
  });
  return false;
}
