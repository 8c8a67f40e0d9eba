// Drives headless Chromium through the DevTools protocol over a pipe (no
// network port, no package beyond node itself) for the runtime tests.
//   node cdp_driver.js CHROMIUM PROFILE_DIR STEPS.json
//   node cdp_driver.js CHROMIUM PROFILE_DIR --serve
// STEPS.json is a list of steps; the result on stdout is one JSON object:
//   { steps: [ {ok, value?, error?}... ], console: [ {level, text} ... ] }
// With --serve, one browser answers many runs: each line on stdin is a list of
// steps, each answer one line on stdout; the browser ends with stdin. Starting
// Chromium costs seconds on a busy machine, a run usually less.
// Every run has a browser context of its own (cookies, storage, cache), as a
// fresh profile would, and sees only its own console lines.
// Steps: {goto:url} loads a page and waits for its load event and for the
// runtime's "drawn" mark; {eval:expr} evaluates (promises awaited);
// {waitFor:expr, timeout:ms}; {hover:sel}; {click:sel}; {focus:sel};
// {type:text}; {key:name}; {sleep:ms}; {screenshot:path}; {clearConsole:true};
// {accessible:sel} answers "role|name" of the element as Chromium's
// accessibility tree holds it (what a screen reader is told); {script:path}
// runs a script file in the page shown, as a <script> of its own would (an
// oracle brought into the page: axe-core).
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");

const [chromium, profile, stepsFile] = process.argv.slice(2);
const serving = stepsFile === "--serve";

const browser = spawn(chromium, [
  "--headless=new", "--remote-debugging-pipe", "--no-sandbox", "--disable-gpu",
  "--no-first-run", "--no-default-browser-check", "--disable-extensions",
  "--disable-background-networking", "--disable-sync", "--hide-scrollbars",
  "--font-render-hinting=none", "--user-data-dir=" + profile, "about:blank"
], { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });

const toBrowser = browser.stdio[3];
const fromBrowser = browser.stdio[4];
let nextId = 1;
const pending = new Map();
const listeners = [];
// The console lines of the run under way, from its own page only.
let consoleLines = [];
let runSession = null;
let buffer = Buffer.alloc(0);

fromBrowser.on("data", (chunk) => {
  buffer = Buffer.concat([buffer, chunk]);
  let end;
  while ((end = buffer.indexOf(0)) >= 0) {
    const message = JSON.parse(buffer.subarray(0, end).toString("utf8"));
    buffer = buffer.subarray(end + 1);
    if (message.id && pending.has(message.id)) {
      const { resolve, reject } = pending.get(message.id);
      pending.delete(message.id);
      if (message.error) reject(new Error(message.error.message)); else resolve(message.result);
    } else if (message.method) {
      onEvent(message);
      listeners.slice().forEach((l) => l(message));
    }
  }
});

function send(method, params, sessionId) {
  const id = nextId++;
  const message = { id, method, params: params || {} };
  if (sessionId) message.sessionId = sessionId;
  toBrowser.write(JSON.stringify(message) + "\0");
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
}

function waitEvent(method, sessionId, timeout) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => { remove(); reject(new Error("timeout waiting for " + method)); }, timeout);
    const listener = (m) => {
      if (m.method === method && m.sessionId === sessionId) { clearTimeout(timer); remove(); resolve(m.params); }
    };
    const remove = () => { const i = listeners.indexOf(listener); if (i >= 0) listeners.splice(i, 1); };
    listeners.push(listener);
  });
}

function onEvent(m) {
  if (!runSession || m.sessionId !== runSession) return;
  if (m.method === "Runtime.consoleAPICalled") {
    const text = (m.params.args || []).map((a) => a.value !== undefined ? String(a.value) : (a.description || "")).join(" ");
    consoleLines.push({ level: m.params.type, text });
  } else if (m.method === "Runtime.exceptionThrown") {
    const d = m.params.exceptionDetails || {};
    consoleLines.push({ level: "exception", text: (d.exception && d.exception.description) || d.text || "exception" });
  } else if (m.method === "Log.entryAdded") {
    consoleLines.push({ level: m.params.entry.level, text: m.params.entry.text + " " + (m.params.entry.url || "") });
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// The files of {script} steps, read once for every run.
const scripts = new Map();

// Runs one list of steps in a new browser context: {steps, console}.
async function runSteps(steps) {
  const { browserContextId } = await send("Target.createBrowserContext");
  try {
    const { targetId } = await send("Target.createTarget", { url: "about:blank", browserContextId });
    const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
    consoleLines = [];
    runSession = sessionId;
    const results = await runInPage(steps, sessionId);
    return { steps: results, console: consoleLines };
  } finally {
    runSession = null;
    await send("Target.disposeBrowserContext", { browserContextId });
  }
}

async function runInPage(steps, sessionId) {
  const s = (method, params) => send(method, params, sessionId);
  await s("Page.enable");
  await s("Runtime.enable");
  await s("Log.enable");
  await s("Emulation.setDeviceMetricsOverride", { width: 1000, height: 760, deviceScaleFactor: 1, mobile: false });

  const evaluate = async (expression) => {
    const r = await s("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error((r.exceptionDetails.exception && r.exceptionDetails.exception.description) || r.exceptionDetails.text);
    return r.result.value;
  };
  // A wait ends when what it waits for is there; its limit only ends a wait
  // for what never comes. A step's own limit is what an idle machine needs;
  // a busy one may take many seconds to run a page's scripts, so no limit is
  // under a minute (the run's watchdog still ends a run that hangs).
  const waitFor = async (expression, timeout) => {
    const until = Date.now() + Math.max(timeout || 0, 60000);
    for (;;) {
      // A page that is being replaced cannot answer yet: ask again.
      let met = false;
      try { met = await evaluate("!!(" + expression + ")"); } catch (e) { met = false; }
      if (met) return true;
      if (Date.now() > until) throw new Error("timeout waiting for " + expression);
      await sleep(50);
    }
  };
  // A click is aimed at the element's centre once its place holds still:
  // pictures still arriving, or a grid still being filled, move what is
  // below them, and a click aimed before lands beside the element (seen on
  // a busy machine: the cart's "add" button missed, the cart left empty).
  const centre = async (selector) => {
    const where = "(function(){var e=document.querySelector(" + JSON.stringify(selector) +
      ");if(!e)return null;e.scrollIntoView({block:'center'});var r=e.getBoundingClientRect();" +
      "var loading=Array.from(document.images).some(function(i){return !i.complete&&i.loading!=='lazy'});" +
      "return {x:r.left+r.width/2,y:r.top+r.height/2,loading:loading};})()";
    const until = Date.now() + 5000;
    let p = await evaluate(where);
    for (;;) {
      if (!p) throw new Error("no element " + selector);
      await evaluate("new Promise(function(done){requestAnimationFrame(function(){requestAnimationFrame(done)});setTimeout(done,100)})");
      const q = await evaluate(where);
      if (q && !q.loading && q.x === p.x && q.y === p.y) return q;
      if (q && Date.now() > until) return q;
      p = q;
    }
  };

  const results = [];
  for (const step of steps) {
    try {
      let value;
      if (step.goto !== undefined) {
        // A page of 300 components took 15 s to parse on a busy two-core
        // machine: the limit only ends a load that never comes.
        const loaded = waitEvent("Page.loadEventFired", sessionId, 120000);
        await s("Page.navigate", { url: step.goto });
        await loaded;
        await waitFor("document.documentElement.getAttribute('data-pv-drawn')==='1' || document.readyState==='complete'", 5000);
        await sleep(50);
      } else if (step.reload !== undefined) {
        // The visitor's reload: the same entry of the tab's history.
        const loaded = waitEvent("Page.loadEventFired", sessionId, 120000);
        await s("Page.reload", {});
        await loaded;
        await waitFor("document.documentElement.getAttribute('data-pv-drawn')==='1' || document.readyState==='complete'", 5000);
        await sleep(50);
      } else if (step.eval !== undefined) {
        value = await evaluate(step.eval);
      } else if (step.script !== undefined) {
        if (!scripts.has(step.script)) scripts.set(step.script, fs.readFileSync(step.script, "utf8"));
        await evaluate(scripts.get(step.script) + "\n;undefined");
      } else if (step.waitFor !== undefined) {
        value = await waitFor(step.waitFor, step.timeout);
      } else if (step.hover !== undefined) {
        const p = await centre(step.hover);
        await s("Input.dispatchMouseEvent", { type: "mouseMoved", x: p.x, y: p.y });
      } else if (step.click !== undefined) {
        const p = await centre(step.click);
        await s("Input.dispatchMouseEvent", { type: "mouseMoved", x: p.x, y: p.y });
        await s("Input.dispatchMouseEvent", { type: "mousePressed", x: p.x, y: p.y, button: "left", clickCount: 1 });
        await s("Input.dispatchMouseEvent", { type: "mouseReleased", x: p.x, y: p.y, button: "left", clickCount: 1 });
      } else if (step.focus !== undefined) {
        await evaluate("document.querySelector(" + JSON.stringify(step.focus) + ").focus()");
      } else if (step.type !== undefined) {
        await s("Input.insertText", { text: step.type });
      } else if (step.key !== undefined) {
        const codes = { Enter: 13, Escape: 27, Tab: 9, ArrowDown: 40, ArrowUp: 38, ArrowRight: 39, ArrowLeft: 37 };
        const base = { key: step.key, code: step.key, windowsVirtualKeyCode: codes[step.key] || 0 };
        await s("Input.dispatchKeyEvent", Object.assign({ type: "rawKeyDown" }, base));
        if (step.key === "Enter") await s("Input.dispatchKeyEvent", Object.assign({ type: "char", text: "\r" }, base));
        await s("Input.dispatchKeyEvent", Object.assign({ type: "keyUp" }, base));
      } else if (step.accessible !== undefined) {
        const { root } = await s("DOM.getDocument", { depth: 0 });
        const { nodeId } = await s("DOM.querySelector", { nodeId: root.nodeId, selector: step.accessible });
        if (!nodeId) throw new Error("no element " + step.accessible);
        const { nodes } = await s("Accessibility.getPartialAXTree", { nodeId, fetchRelatives: false });
        const node = nodes && nodes[0];
        const text = (v) => (v && v.value !== undefined ? String(v.value) : "");
        value = node ? text(node.role) + "|" + text(node.name) : "|";
      } else if (step.sleep !== undefined) {
        await sleep(step.sleep);
      } else if (step.screenshot !== undefined) {
        const shot = await s("Page.captureScreenshot", { format: "png" });
        fs.writeFileSync(step.screenshot, Buffer.from(shot.data, "base64"));
      } else if (step.clearConsole !== undefined) {
        consoleLines.length = 0;
      }
      results.push({ ok: true, value });
    } catch (e) {
      results.push({ ok: false, error: String(e && e.message || e) });
    }
  }
  return results;
}

// Ends the browser, then this process. The caller removes the profile folder:
// the browser must be gone first.
let ending = false;
function finish(code) {
  ending = true;
  const force = setTimeout(() => browser.kill("SIGKILL"), 3000);
  browser.on("exit", () => { clearTimeout(force); process.exit(code); });
  browser.kill("SIGTERM");
}

// One run, its answer on one line. A run that hangs ends the browser: the
// caller sees the answer and starts another browser for the next run.
async function answer(readSteps) {
  consoleLines = [];
  const watchdog = setTimeout(() => {
    process.stdout.write(JSON.stringify({ steps: [], console: consoleLines, fatal: "the run took over 120 s" }) + "\n",
      () => { browser.kill("SIGKILL"); process.exit(3); });
  }, 120000);
  let out;
  try {
    out = await runSteps(readSteps());
  } catch (e) {
    out = { steps: [], console: consoleLines, fatal: String(e) };
  }
  clearTimeout(watchdog);
  await new Promise((resolve) => process.stdout.write(JSON.stringify(out) + "\n", resolve));
}

// A browser that ends by itself leaves nothing to answer with.
browser.on("exit", () => {
  if (serving && !ending) process.exit(4);
});

if (!serving) {
  answer(() => JSON.parse(fs.readFileSync(stepsFile, "utf8"))).then(() => finish(0));
} else {
  // Runs one after the other, in the order they came.
  let queue = Promise.resolve();
  let input = "";
  process.stdin.setEncoding("utf8");
  process.stdin.on("data", (chunk) => {
    input += chunk;
    let end;
    while ((end = input.indexOf("\n")) >= 0) {
      const line = input.slice(0, end);
      input = input.slice(end + 1);
      if (line.trim() === "") continue;
      queue = queue.then(() => answer(() => JSON.parse(line)));
    }
  });
  process.stdin.on("end", () => queue.then(() => finish(0)));
}
