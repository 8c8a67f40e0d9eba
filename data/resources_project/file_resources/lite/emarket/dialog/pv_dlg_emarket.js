// Dialogs of the shop (cart, order form). The shop comes with a later
// version of this runtime; this file only gives its entry points.
"use strict";

function PV_emarketDialog() {
  return null;
}

function PV_emarketCloseDialog() {
  var box = document.getElementById("pv-emarket-dialog");
  if (box && box.parentNode) box.parentNode.removeChild(box);
}
