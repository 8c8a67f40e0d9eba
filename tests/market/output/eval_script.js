// Runs a page script's lines against recording stand-ins and prints the
// calls as JSON: node eval_script.js < script
'use strict';
const vm = require('vm');
const calls = [];
const record = (name) => function () { calls.push([name].concat(Array.from(arguments))); };
const context = {
    PV_button_market_declare: record('PV_button_market_declare'),
    PV_declareMarket: record('PV_declareMarket'),
};
let source = '';
process.stdin.on('data', (d) => { source += d; });
process.stdin.on('end', () => {
    vm.createContext(context);
    vm.runInContext(source, context);
    process.stdout.write(JSON.stringify(calls));
});
