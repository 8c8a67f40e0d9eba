// Canvas shim for browsers without the canvas element. Every browser the
// site supports has canvas, so this only makes sure that pages which load
// it find what they expect, and draws nothing itself.
"use strict";

var G_vmlCanvasManager = {
  // Older pages ask the shim to prepare canvases made after the page loaded.
  initElement: function (canvas) { return canvas; },
  init: function () { return true; }
};
