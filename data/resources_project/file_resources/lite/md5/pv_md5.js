// MD5 of a text for the page passwords. The program hashes a password's
// Latin-1 bytes when all its characters are Latin-1 (the digests published
// sites already carry), else its UTF-8 bytes; the typed password is turned
// into the same bytes before hashing.
"use strict";

function PV_md5Bytes(text) {
  var s = String(text);
  var bytes = [];
  var latin1 = true;
  for (var i = 0; i < s.length; i++) {
    if (s.charCodeAt(i) > 0xff) { latin1 = false; break; }
  }
  if (latin1) {
    for (var j = 0; j < s.length; j++) bytes.push(s.charCodeAt(j));
    return bytes;
  }
  for (var k = 0; k < s.length; k++) {
    var c = s.charCodeAt(k);
    // A surrogate pair is one code point; a lone half is U+FFFD, as the
    // program's UTF-8 conversion writes it.
    if (c >= 0xd800 && c <= 0xdbff && k + 1 < s.length) {
      var low = s.charCodeAt(k + 1);
      if (low >= 0xdc00 && low <= 0xdfff) {
        c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
        k++;
      } else {
        c = 0xfffd;
      }
    } else if (c >= 0xd800 && c <= 0xdfff) {
      c = 0xfffd;
    }
    if (c < 0x80) bytes.push(c);
    else if (c < 0x800) bytes.push(0xc0 | (c >> 6), 0x80 | (c & 0x3f));
    else if (c < 0x10000) bytes.push(0xe0 | (c >> 12), 0x80 | ((c >> 6) & 0x3f), 0x80 | (c & 0x3f));
    else bytes.push(0xf0 | (c >> 18), 0x80 | ((c >> 12) & 0x3f), 0x80 | ((c >> 6) & 0x3f), 0x80 | (c & 0x3f));
  }
  return bytes;
}

function PV_md5Hex(text) {
  var bytes = PV_md5Bytes(text);
  var n = bytes.length;
  // Message padded to a multiple of 64 bytes: 0x80, zeros, then the bit
  // length as a little-endian 64-bit number.
  var words = new Array((((n + 8) >>> 6) + 1) * 16).fill(0);
  for (var i = 0; i < n; i++) words[i >>> 2] |= bytes[i] << ((i % 4) * 8);
  words[n >>> 2] |= 0x80 << ((n % 4) * 8);
  words[words.length - 2] = (n * 8) >>> 0;
  words[words.length - 1] = Math.floor(n / 0x20000000) >>> 0;

  var S = [7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21];
  var K = new Array(64);
  for (var k = 0; k < 64; k++) K[k] = Math.floor(Math.abs(Math.sin(k + 1)) * 4294967296) >>> 0;

  var a0 = 0x67452301, b0 = 0xefcdab89, c0 = 0x98badcfe, d0 = 0x10325476;
  for (var block = 0; block < words.length; block += 16) {
    var a = a0, b = b0, c = c0, d = d0;
    for (var j = 0; j < 64; j++) {
      var f, g;
      if (j < 16) { f = (b & c) | (~b & d); g = j; }
      else if (j < 32) { f = (d & b) | (~d & c); g = (5 * j + 1) % 16; }
      else if (j < 48) { f = b ^ c ^ d; g = (3 * j + 5) % 16; }
      else { f = c ^ (b | ~d); g = (7 * j) % 16; }
      var shift = S[(j >>> 4) * 4 + (j % 4)];
      var sum = (a + f + K[j] + words[block + g]) >>> 0;
      a = d; d = c; c = b;
      b = (b + ((sum << shift) | (sum >>> (32 - shift)))) >>> 0;
    }
    a0 = (a0 + a) >>> 0; b0 = (b0 + b) >>> 0; c0 = (c0 + c) >>> 0; d0 = (d0 + d) >>> 0;
  }
  var hex = "";
  [a0, b0, c0, d0].forEach(function (v) {
    for (var q = 0; q < 4; q++) hex += ((v >>> (q * 8)) & 0xff).toString(16).padStart(2, "0");
  });
  return hex;
}
