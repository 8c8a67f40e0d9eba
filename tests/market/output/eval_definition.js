// Evaluates a shop definition script with stand-ins for the site runtime and
// prints the shop's entry as JSON: node eval_definition.js <file> <html id>
'use strict';
const fs = require('fs');
const vm = require('vm');
const context = {
    pv_global_market: { markets: {} },
    Rect: function (x, y, w, h) { this.x = x; this.y = y; this.w = w; this.h = h; },
    Point: function (x, y) { this.x = x; this.y = y; },
    Size: function (w, h) { this.w = w; this.h = h; },
};
context.pv_global_market.markets[process.argv[3]] = {};
vm.createContext(context);
vm.runInContext(fs.readFileSync(process.argv[2], 'utf8'), context, { filename: process.argv[2] });
process.stdout.write(JSON.stringify(context.pv_global_market.markets[process.argv[3]].info));
