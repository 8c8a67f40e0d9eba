// Runs an embedding script against a stand-in of SWFObject that records the
// movie, its variables and parameters and the element it is written into.
const fs = require('fs');
const script = fs.readFileSync(0, 'utf8');
const made = [];
globalThis.SWFObject = function (movie, id, w, h, version, colour) {
    this.record = { movie, id, w, h, version, colour, variables: [], params: [], target: null };
    this.addVariable = (name, value) => this.record.variables.push([name, value]);
    this.addParam = (name, value) => this.record.params.push([name, value]);
    this.write = (target) => { this.record.target = target; };
    made.push(this.record);
};
new Function(script)();
console.log(JSON.stringify(made));
