// Entry of pv_page_cipher.js (scripts/make-page-cipher-bundle): opens a
// password-protected page where the browser has no Web Crypto, with the
// packaged PBKDF2 and AES-GCM implementations. open() returns the page's
// bytes, or null when the password is wrong or the text was altered.
// derive() gives the key alone and decrypt() opens with it: the files
// sealed with the page are opened with the key derived once.
var Buffer = require("buffer").Buffer;
var pbkdf2 = require("pbkdf2");
var aes = require("browserify-aes");

var tagSize = 16;

function derive(password, salt, iterations) {
  return new Uint8Array(pbkdf2.pbkdf2Sync(Buffer.from(password), Buffer.from(salt), iterations, 32, "sha256"));
}

function decrypt(key, iv, data) {
  if (!data || data.length < tagSize) return null;
  try {
    var decipher = aes.createDecipheriv("aes-256-gcm", Buffer.from(key), Buffer.from(iv));
    decipher.setAuthTag(Buffer.from(data.subarray(data.length - tagSize)));
    var head = decipher.update(Buffer.from(data.subarray(0, data.length - tagSize)));
    var tail = decipher.final();
    return new Uint8Array(Buffer.concat([head, tail]));
  } catch (e) {
    return null;
  }
}

window.PV_pageCipher = {
  open: function (password, salt, iterations, iv, data) {
    if (!data || data.length < tagSize) return null;
    try {
      return decrypt(derive(password, salt, iterations), iv, data);
    } catch (e) {
      return null;
    }
  },
  derive: derive,
  decrypt: decrypt
};
