// Script of the Flash rendering's page. The Flash player movie is not part
// of this runtime: no current browser plays Flash. The page still asks the
// questions below; it then shows its HTML version when the site has one,
// and its install notice otherwise.
"use strict";

function getElementByKey(key) { return document.getElementById(key); }
function flashPlayerIsAvailable() { return false; }
function BrowserDetect_browser() { return "Other"; }
function isMobileWithoutFlash() { return true; }

function redirectWhenFlashPlayerNoAvailable() {
  var target = document.pavoli_html_version;
  if (typeof target === "string" && /^[A-Za-z0-9_.@-]+\.html$/.test(target)) window.location.replace(target);
}

function qv_onresize() { return true; }
function qv_onscroll() { return true; }
function qv_ondblclick() { return true; }
function qv_onkeydown() { return true; }
function qv_onkeypress() { return true; }

function QV_blockRightClick() {
  document.addEventListener("contextmenu", function (e) { e.preventDefault(); });
}
