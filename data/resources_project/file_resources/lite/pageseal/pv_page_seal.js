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
  storageKey: "pv-page-password",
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

// Resolves with the page's bytes; rejects on a wrong password.
PV_pageSeal.openWithWebCrypto = function (subtle, password, seal) {
  return subtle.importKey("raw", PV_pageSeal.utf8(password), "PBKDF2", false, ["deriveKey"])
    .then(function (secret) {
      return subtle.deriveKey({ name: "PBKDF2", hash: "SHA-256", salt: seal.salt, iterations: seal.iterations },
                              secret, { name: "AES-GCM", length: 256 }, false, ["decrypt"]);
    })
    .then(function (key) {
      return subtle.decrypt({ name: "AES-GCM", iv: seal.iv, tagLength: 128 }, key, seal.data);
    })
    .then(function (plain) { return new Uint8Array(plain); });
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
      return plain;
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

PV_pageSeal.remember = function (password) {
  try { if (window.sessionStorage) sessionStorage.setItem(PV_pageSeal.storageKey, password); } catch (e) { /* ask again */ }
};

PV_pageSeal.remembered = function () {
  try { return window.sessionStorage ? sessionStorage.getItem(PV_pageSeal.storageKey) : null; } catch (e) { return null; }
};

PV_pageSeal.message = function (text) {
  var box = document.getElementById("qv-password-form-message");
  if (!box) return;
  box.textContent = text === undefined ? (box.getAttribute("data-wrong") || "") : text;
};

PV_pageSeal.input = function () {
  return document.querySelector("#qv-password-form-layer input[name=qv_page_password]");
};

// On load: the password typed on another protected page of this visit opens
// this one too; otherwise the form waits.
function PV_openSealedPage() {
  var input = PV_pageSeal.input();
  var known = PV_pageSeal.remembered();
  if (known === null || known === "") {
    if (input) input.focus();
    return;
  }
  PV_pageSeal.busy = true;
  PV_pageSeal.open(known).then(PV_pageSeal.show, function () {
    PV_pageSeal.busy = false;
    if (input) input.focus();
  });
}

function PV_submitSealedPage() {
  if (PV_pageSeal.busy) return false;
  var input = PV_pageSeal.input();
  var typed = input ? input.value : "";
  PV_pageSeal.busy = true;
  PV_pageSeal.message("\u2026");
  PV_pageSeal.open(typed).then(function (bytes) {
    PV_pageSeal.remember(typed);
    PV_pageSeal.show(bytes);
  }, function () {
    PV_pageSeal.busy = false;
    if (input) { input.value = ""; input.focus(); }
    PV_pageSeal.message();
  });
  return false;
}
