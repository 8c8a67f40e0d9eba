// Evaluates an album definition script as the site's album script would
// (the global table holds the album's entry) and prints what it defined.
const fs = require('fs');
const input = JSON.parse(fs.readFileSync(0, 'utf8'));
globalThis.pv_global_photo_album = {};
globalThis.pv_global_photo_album[input.id] = {};
new Function(input.script)();
console.log(JSON.stringify(globalThis.pv_global_photo_album[input.id]));
