// The browser build's figures, measured in headless Chromium (software WebGL 2) on this machine:
// what a first start downloads compressed as served; the time from navigation to the first drawn
// frame of a first start, of a later one with everything kept, of first starts on an emulated
// 4G-like link, with the processor slowed 4 times and with both on a slow mobile link (one run
// each, in a warm browser); the longest main-thread task while starting; the cold first frame's
// median over --runs; the time a frame of the busy first island of the default world takes at 720 x 1280,
// idle and while a drag pans the camera, and the processor time the whole browser spends on an
// idle frame of it at the browser's own frame rate. Prints them; it checks only that the island
// is busy. A frame that changed nothing draws nothing on the canvas, and the browser paces such
// frames at its own rate even when told not to limit it: the idle frame time is then mostly the
// time between frames, and the processor time says what they cost.
//
// The busy island is the one of the README's picture: the release app plays the bot's replay
// headless on a fresh save folder, and its store goes into the page's storage before the page
// loads (TIDETOWN_APP names another build of the app).
//
//   node tools/web/e2e/bench.js [--runs N] [--seconds S]
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const web = require("./browser.js");

const Root = path.join(__dirname, "../../..");
const BusyReplay = path.join(Root, "docs/world-busy-island.replay");

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  const value = at >= 0 ? Number(process.argv[at + 1]) : fallback;
  if (!(value > 0)) throw new Error(`${name} needs a positive number`);
  return value;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The longest task the page's main thread ran, from Chromium's own trace of the start. The
// page's Long Tasks observer only hears of tasks of 50 ms or more, so a start whose tasks all
// stay under that read as 0 ms; the trace has every task. The page's renderer is the one whose
// main thread marks the game's start-up phases.
const TraceCategories = ["toplevel", "blink.user_timing"];
function longestTaskMs(trace) {
  const threads = new Map();
  for (const event of trace.traceEvents)
    if (event.ph === "M" && event.name === "thread_name") threads.set(`${event.pid}:${event.tid}`, event.args.name);
  const onMain = (event) => threads.get(`${event.pid}:${event.tid}`) === "CrRendererMain";
  const phase = trace.traceEvents.find((event) => onMain(event) && event.name.startsWith("tidetown "));
  if (!phase) throw new Error("the start's trace holds none of the game's start-up phases");
  let longest = 0;
  for (const event of trace.traceEvents)
    if (event.ph === "X" && event.pid === phase.pid && onMain(event) && (event.name === "RunTask" || event.name === "ThreadControllerImpl::RunTask"))
      longest = Math.max(longest, event.dur / 1000);
  return longest;
}

// A first start in a fresh profile under the given link (round trip ms and kbit/s down) and
// processor slowdown: what it downloads (compressed, as served), the time from navigation to the
// first drawn frame; with `trace`, the longest main-thread task until then (traced: the figures
// of that start carry the trace's own cost). With `later`, also the time of the start after it,
// everything kept.
async function firstLoad(browser, address, { latency = 0, kbits = 0, cpu = 1, later = false, trace = false } = {}) {
  const context = await web.phone(browser);
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  if (kbits) {
    await session.send("Network.enable");
    const bytes = (kbits * 1000) / 8;
    await session.send("Network.emulateNetworkConditions", { offline: false, latency, downloadThroughput: bytes, uploadThroughput: bytes / 2 });
  }
  if (cpu > 1) await session.send("Emulation.setCPUThrottlingRate", { rate: cpu });
  const finished = [];
  page.on("requestfinished", (request) => finished.push(request));
  if (trace) await browser.startTracing(page, { categories: TraceCategories });
  await web.openGame(page, address);
  const longestTask = trace ? longestTaskMs(JSON.parse(await browser.stopTracing())) : null;
  let bytes = 0;
  for (const request of finished) {
    const sizes = await request.sizes();
    bytes += sizes.responseBodySize + sizes.responseHeadersSize;
  }
  const firstFrameMs = await page.evaluate(() => window.tidetown.firstFrameMs);
  let laterFrameMs = null;
  if (later) {
    // Once the service worker keeps the build (where the page has one).
    await page.evaluate(async () => {
      if (!("serviceWorker" in navigator) || !(await navigator.serviceWorker.getRegistration())) return;
      for (let i = 0; i < 200 && !navigator.serviceWorker.controller; ++i) await new Promise((resolve) => setTimeout(resolve, 50));
    });
    await page.reload();
    await web.openGame(page, address);
    laterFrameMs = await page.evaluate(() => window.tidetown.firstFrameMs);
  }
  await context.close();
  return { bytes, firstFrameMs, longestTaskMs: longestTask, laterFrameMs };
}

// The save store the game leaves after the bot's replay, played headless at 720 x 1280.
function busyIslandStore() {
  const app = process.env.TIDETOWN_APP || path.join(Root, "build/release/src/app/tidetown");
  if (!fs.existsSync(app))
    throw new Error(`${app} is missing: build it (cmake --build --preset release --target tidetown) or name one with TIDETOWN_APP`);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tidetown-web-busy-"));
  try {
    const args = ["--content", path.join(Root, "content"), "--headless", "--save", folder, "--size", "720x1280", "--replay", BusyReplay];
    try {
      execFileSync(app, args, { stdio: ["ignore", "ignore", "pipe"], maxBuffer: 64 << 20 });
    } catch (error) {
      const said = String(error.stderr || "").trim().split("\n").slice(-5).join("\n");
      throw new Error(`${app} could not play ${BusyReplay}: ${error.message}\n${said}`);
    }
    return rollbackJournal(fs.readFileSync(path.join(folder, "progress.db")), fs.readdirSync(folder));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The desktop's store keeps a write-ahead log; the browser's SQLite is built without one and
// takes such a file for no database. Closed, the store has its log folded in, and two header
// bytes (the file format's write and read versions: 2 for the log, 1 for a rollback journal)
// are then all that differ.
function rollbackJournal(store, files) {
  if (files.some((name) => name.endsWith("-wal"))) throw new Error(`the store was left with its write-ahead log: ${files.join(", ")}`);
  if (store.subarray(0, 16).toString("latin1") !== "SQLite format 3\0" || ![1, 2].includes(store[18]) || store[18] !== store[19])
    throw new Error("the busy island's store is not an SQLite file of a known format");
  const copy = Buffer.from(store);
  copy[18] = copy[19] = 1;
  return copy;
}

// Writes the store into the page's save folder as the page keeps it in the browser's storage
// (emscripten's IDBFS: the IndexedDB database "/save", one record a file keyed by its path), from
// another page of the same site, so the game opens on it.
async function putStore(page, address, store) {
  await page.goto(address + "sizes.json");
  await page.evaluate(async (base64) => {
    const contents = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open("/save", 21);
      request.onupgradeneeded = () =>
        request.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", { unique: false });
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    await new Promise((resolve, reject) => {
      const transaction = db.transaction(["FILE_DATA"], "readwrite");
      transaction.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 0o100644, contents }, "/save/progress.db");
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
    });
    db.close();
  }, store.toString("base64"));
}

// Milliseconds a frame over `seconds`; with `pan`, each animation frame moves the finger held at
// `pan` (a mouse button down there) a few pixels along a swing left and right, so the camera pans
// in every frame, and the camera's widest sideways swing is returned too. The moves are the
// page's own events: moves sent through the DevTools protocol land only every few frames.
async function frameSpan(page, seconds, pan) {
  // The game has the press before the swing begins, and the release before the next press.
  const held = (state) => page.waitForFunction((want) => window.tidetown.probeState().held === want, state);
  if (pan) {
    await page.mouse.move(pan[0], pan[1]);
    await page.mouse.down();
    await held(true);
  }
  const result = await page.evaluate(
    async ({ span, pan }) => {
      const cameraX = () => window.tidetown.probeState().camera.position[0];
      const swing = { on: !!pan, step: 0, from: pan && cameraX(), widest: 0, home: null };
      const back = new Promise((resolve) => (swing.home = resolve));
      const move = () => {
        const phase = swing.step++ % 40;
        // The widest the camera went in the first swing: a busy machine's frames may lag the moves.
        if (swing.step <= 40) swing.widest = Math.max(swing.widest, Math.abs(cameraX() - swing.from));
        const x = pan[0] + 6 * (phase < 20 ? phase : 40 - phase);
        window.dispatchEvent(new MouseEvent("mousemove", { clientX: x, clientY: pan[1], buttons: 1 }));
        // Each span ends with the finger back where it pressed, so the camera does not drift.
        if (!swing.on && phase === 0) swing.home();
        else requestAnimationFrame(move);
      };
      if (pan) move();
      const startFrames = window.tidetown.frames;
      const start = performance.now();
      await new Promise((resolve) => setTimeout(resolve, span * 1000));
      const result = { frames: window.tidetown.frames - startFrames, ms: performance.now() - start, widest: swing.widest };
      swing.on = false;
      if (pan) await back;
      return result;
    },
    { span: seconds, pan }
  );
  if (pan) {
    await page.mouse.up();
    await held(false);
  }
  return { perFrame: result.ms / result.frames, widest: result.widest };
}

// Processor seconds used so far by every process started under this one (the browser's own:
// its page, GPU and other processes), from Linux's /proc.
function browserCpuSeconds() {
  const parents = new Map();
  const used = new Map();
  for (const name of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${name}/stat`, "latin1");
    } catch (error) {
      continue; // gone meanwhile
    }
    // The name in parentheses may hold spaces; the fields after it are fixed.
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    parents.set(Number(name), Number(fields[1]));
    used.set(Number(name), Number(fields[11]) + Number(fields[12]));
  }
  const under = (pid) => {
    for (let at = parents.get(pid); at; at = parents.get(at)) if (at === process.pid) return true;
    return false;
  };
  let ticks = 0;
  for (const [pid, spent] of used) if (under(pid)) ticks += spent;
  return ticks / 100; // Linux counts in hundredths of a second (USER_HZ)
}

// The busy island left alone at the browser's own frame rate (as a phone's page runs): the
// processor time the whole browser spends a frame, median milliseconds of `runs` spans. What an
// idle frame costs, where the frame rate no longer tells it.
async function idleCost(address, runs, seconds, store) {
  const browser = await web.launch();
  try {
    const context = await browser.newContext({ viewport: { width: 720, height: 1280 }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    await putStore(page, address, store);
    await web.openGame(page, address);
    await web.framesPass(page, 60);
    const costs = [];
    const rates = [];
    for (let i = 0; i < runs; ++i) {
      const frames = await page.evaluate(() => window.tidetown.frames);
      const cpu = browserCpuSeconds();
      await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
      const spent = browserCpuSeconds() - cpu;
      const drawn = (await page.evaluate(() => window.tidetown.frames)) - frames;
      costs.push((spent * 1000) / drawn);
      rates.push(drawn / seconds);
    }
    return { perFrame: median(costs), rate: median(rates) };
  } finally {
    await browser.close();
  }
}

// Frames drawn as fast as the browser lets them (no vsync, no frame-rate limit), idle and panned:
// the median milliseconds a frame of `runs` spans each.
async function frameTimes(address, runs, seconds, store) {
  const browser = await web.launch(["--disable-gpu-vsync", "--disable-frame-rate-limit"]);
  try {
    const context = await browser.newContext({ viewport: { width: 720, height: 1280 }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    await putStore(page, address, store);
    await web.openGame(page, address);
    // The houses stand on their plots once the loading card is gone.
    const housesOn = () => window.tidetown.probeState().game.blocks.filter((block) => block.house > 0).length;
    await page.waitForFunction(housesOn, null, { timeout: 30000 }).catch(() => {});
    const houses = await page.evaluate(housesOn);
    if (houses < 9) throw new Error(`the busy island's save did not load: ${houses} houses on the first island`);
    await web.framesPass(page, 30); // past the first frames' one-off work
    // Idle first, as a player leaves the island: the first seconds after a drag are not idle.
    const idle = [];
    for (let i = 0; i < runs; ++i) idle.push((await frameSpan(page, seconds)).perFrame);
    // The sea left of the island is open ground: a drag there pans the camera. A first swing
    // warms up what a moving camera draws.
    const sea = [40, 820];
    await frameSpan(page, 1, sea);
    const moving = [];
    for (let i = 0; i < runs; ++i) {
      const panned = await frameSpan(page, seconds, sea);
      if (!(panned.widest > 0.1)) throw new Error(`a drag on the sea moved the camera by ${panned.widest}`);
      moving.push(panned.perFrame);
    }
    return { idle: median(idle), moving: median(moving), houses };
  } finally {
    await browser.close();
  }
}

web.runWithSiteAndBrowser(async (site, browser) => {
  const runs = option("--runs", 5);
  const seconds = option("--seconds", 3);
  await firstLoad(browser, site.address); // warms the browser up
  const plain = await firstLoad(browser, site.address, { later: true });
  const fourG = await firstLoad(browser, site.address, { latency: 60, kbits: 9000 });
  const slowCpu = await firstLoad(browser, site.address, { cpu: 4 });
  const slowAll = await firstLoad(browser, site.address, { cpu: 4, latency: 150, kbits: 1600 });
  const plainTasks = await firstLoad(browser, site.address, { trace: true });
  const slowCpuTasks = await firstLoad(browser, site.address, { cpu: 4, trace: true });
  const ms = (value) => `${value.toFixed(0)} ms`;
  console.log(`browser download of a first start, compressed as served: ${(plain.bytes / 1e6).toFixed(3)} MB (budget 0.9 MB)`);
  console.log(`a first start, navigation to the first drawn frame: ${ms(plain.firstFrameMs)}`);
  console.log(`a later start, everything kept: navigation to the first drawn frame: ${ms(plain.laterFrameMs)} (budget 500 ms)`);
  console.log(`a first start on a 4G-like link (60 ms, 9 Mbit/s): to the first drawn frame: ${ms(fourG.firstFrameMs)} (budget 1500 ms)`);
  console.log(`the longest main-thread task while starting: ${ms(plainTasks.longestTaskMs)} (budget 200 ms)`);
  console.log(`a first start, processor slowed 4 times: to the first drawn frame: ${ms(slowCpu.firstFrameMs)} (budget 1500 ms); longest task ${ms(slowCpuTasks.longestTaskMs)}`);
  console.log(`a first start slowed 4 times on a slow mobile link (150 ms, 1.6 Mbit/s): to the first drawn frame: ${ms(slowAll.firstFrameMs)} (budget 6000 ms)`);
  const loads = [];
  for (let i = 0; i < runs; ++i) loads.push(await firstLoad(browser, site.address));
  console.log(`navigation to first drawn frame: median ${median(loads.map((l) => l.firstFrameMs)).toFixed(0)} ms of ${runs} cold loads (budget 2000 ms)`);
  // Each page gets a store saved moments before: one older than a minute is a return after
  // time away, and the panel that greets it would stand over the island being measured.
  const busy = await frameTimes(site.address, runs, seconds, busyIslandStore());
  const idleCpu = await idleCost(site.address, runs, seconds, busyIslandStore());
  const rate = (ms) => `${ms.toFixed(2)} ms (${(1000 / ms).toFixed(0)} frames a second)`;
  console.log(`frame of the busy first island (${busy.houses} houses) at 720 x 1280, idle: median ${rate(busy.idle)} of ${runs} spans of ${seconds} s`);
  console.log(`the same while a drag pans the camera: median ${rate(busy.moving)}`);
  console.log(
    `the island idle at the browser's own frame rate (${idleCpu.rate.toFixed(0)} frames a second): median ${idleCpu.perFrame.toFixed(2)} ms of processor time a frame, the whole browser's`
  );
});
