// Photo albums of the HTML rendering. The album component comes with a later
// version of this runtime: until then albums are declared and left as the
// page shows them, without failing.
"use strict";

var PV_photo_albums = [];

function PV_loadPhotoAlbum(id, definition, rect, stamp) {
  PV_photo_albums.push({ id: id, definition: definition, stamp: stamp });
}

function PV_loadPhotoAlbums() {
  return PV_photo_albums.length;
}

// The album layout rectangle the pages pass to PV_loadPhotoAlbum.
function Rect(x, y, w, h) {
  this.x = Number(x) || 0;
  this.y = Number(y) || 0;
  this.w = Number(w) || 0;
  this.h = Number(h) || 0;
}
