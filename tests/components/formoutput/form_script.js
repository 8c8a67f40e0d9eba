// Runs a form's start-up lines and the call of its action address with
// stand-ins of the site's form functions; prints every call as JSON.
const fs = require('fs');
const input = JSON.parse(fs.readFileSync(0, 'utf8'));
const calls = [];
const recorded = ['PV_addFormDeclaration', 'PV_form_bg', 'PV_form_action', 'PV_form_submit', 'PV_form_reset'];
for (const name of recorded)
    globalThis[name] = (...args) => calls.push([name, ...args]);
// The other writers' calls (element declarations, buttons) run as no-ops.
for (const name of input.script.match(/\bPV_\w+/g) || []) {
    if (!recorded.includes(name))
        globalThis[name] = () => {};
}
new Function(input.script)();
for (const address of input.links)
    new Function(decodeURIComponent(address.replace(/^javascript:/, '')))();
console.log(JSON.stringify(calls));
