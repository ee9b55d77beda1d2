// What the browser tests and the benchmark share: the site served on a free loopback port, and
// Debian's Chromium, headless, drawing WebGL 2 in software (SwiftShader).
"use strict";

const fs = require("fs");
const path = require("path");
const { after, before } = require("node:test");
const { chromium } = require("playwright-core");
const { createServer, listen } = require("../serve.js");

// TIDETOWN_SITE serves another build of the site (to compare two builds).
const Site = process.env.TIDETOWN_SITE || path.join(__dirname, "../../../build/web/site");
// Debian's Chromium unless told otherwise (TIDETOWN_CHROMIUM, else the first chromium on PATH).
function findChromium() {
  if (process.env.TIDETOWN_CHROMIUM) return process.env.TIDETOWN_CHROMIUM;
  for (const folder of (process.env.PATH || "").split(path.delimiter)) {
    const candidate = path.join(folder, "chromium");
    if (folder && fs.existsSync(candidate)) return candidate;
  }
  return "/usr/bin/chromium";
}

// Software WebGL 2, and none of the browser's own network traffic (this machine has no network).
const ChromiumArguments = [
  "--use-angle=swiftshader",
  "--enable-unsafe-swiftshader",
  "--disable-dev-shm-usage",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--disable-quic",
  "--no-first-run",
  // Chromium refuses to start as root with its sandbox.
  ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []),
];

async function startSite() {
  const server = createServer(Site);
  const address = await listen(server, { port: 0, host: "127.0.0.1" });
  return { address, close: () => new Promise((resolve) => server.close(resolve)) };
}

async function launch(extraArguments = []) {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [...ChromiumArguments, ...extraArguments],
  });
}

// The site and a browser for the calling test file: started before its tests, closed after them.
function siteAndBrowser() {
  const env = {};
  before(async () => {
    env.site = await startSite();
    env.browser = await launch();
  });
  after(async () => {
    if (env.browser) await env.browser.close();
    if (env.site) await env.site.close();
  });
  return env;
}

// A command's body (a benchmark's, a picture script's) with the site served and a browser
// launched, both closed after it; a failure is printed and ends the process with status 1.
function runWithSiteAndBrowser(body) {
  (async () => {
    const site = await startSite();
    const browser = await launch();
    try {
      await body(site, browser);
    } finally {
      await browser.close();
      await site.close();
    }
  })().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}

// A browser with a profile of its own in folder (not incognito, as a person's is), opened as a
// phone: Chromium's installability check refuses incognito windows.
async function launchPhoneProfile(folder) {
  return chromium.launchPersistentContext(folder, {
    executablePath: findChromium(),
    headless: true,
    args: ChromiumArguments,
    ...phoneOptions({}),
  });
}

function phoneOptions({ width = 360, height = 640, scale = 2 }) {
  return { viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true, isMobile: true };
}

// A phone: portrait, touch, a pixel density of 2 unless told otherwise.
async function phone(browser, size = {}) {
  return browser.newContext(phoneOptions(size));
}

// Waits until the game has drawn `frames` more frames than it had (page state, never a sleep).
async function framesPass(page, frames = 3) {
  const now = await page.evaluate(() => window.tidetown.frames);
  await page.waitForFunction((target) => window.tidetown.frames >= target, now + frames);
}

async function openGame(page, address) {
  await page.goto(address);
  await page.waitForFunction(() => window.tidetown && window.tidetown.state !== "loading");
  const state = await page.evaluate(() => window.tidetown.state);
  if (state !== "running") throw new Error("the game did not start: " + (await page.evaluate(() => window.tidetown.message)));
  await framesPass(page, 2);
}

// A phone (see phone) with the game open on a page of its own: { context, page }.
async function openPhone(browser, address, size = {}) {
  const context = await phone(browser, size);
  const page = await context.newPage();
  await openGame(page, address);
  return { context, page };
}

// Past the loading card of a first start: the tutorial's first step is on screen.
async function untilPlaying(page) {
  await page.waitForFunction(
    () => window.tidetown.probeFind("LoadPanel") === null && window.tidetown.probeFind("TutorialPanel/InfoRoot/Info/Text") !== null
  );
  await framesPass(page, 10);
}

// Hides the document as a phone's browser does when the player switches away: the game saves and
// the page copies the save folder to the browser's storage. Runs in the page (a WebDriver runs
// its text).
function hideDocument() {
  Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
  Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
  document.dispatchEvent(new Event("visibilitychange"));
}

// Hides the page and waits until the save folder has been copied to the browser's storage since.
async function hideAndWaitForSaves(page) {
  const copies = await page.evaluate(() => window.tidetown.persisted);
  await page.evaluate(hideDocument);
  await page.waitForFunction((before) => window.tidetown.persisted > before, copies);
}

// The houses standing in the slots. Runs in the page.
function slotHousesInPage() {
  return window.tidetown.probeState().game.slots.filter((slot) => slot.house > 0).length;
}

const slotHouses = (page) => page.evaluate(slotHousesInPage);

// The game's screen pixels (from the bottom-left) as the page's CSS pixels (from the top-left),
// on a phone `height` CSS pixels tall at a pixel density of `density`.
function cssPoint([x, y], { density = 2, height = 640 } = {}) {
  return [Math.round(x / density), Math.round(height - y / density)];
}

// Where an interface element of the game is, by its path, in CSS pixels (see cssPoint), once it
// is on screen.
async function cssOf(page, path, phoneShape) {
  await page.waitForFunction((p) => window.tidetown.probeFind(p) !== null, path);
  return cssPoint((await page.evaluate((p) => window.tidetown.probeFind(p), path)).screen, phoneShape);
}

// A finger's tap on an interface element of the game, by its path.
async function tapOn(page, path, phoneShape) {
  const [x, y] = await cssOf(page, path, phoneShape);
  await page.touchscreen.tap(x, y);
}

// Taps the number button until `count` houses stand in the slots.
async function buyUntil(page, count) {
  while ((await slotHouses(page)) < count) {
    const had = await slotHouses(page);
    await tapOn(page, "MainPanel/Buttom/Num");
    await page.waitForFunction((n) => window.tidetown.probeState().game.slots.filter((slot) => slot.house > 0).length > n, had);
  }
}

// The page as a person sees it, as RGBA rows decoded by the browser itself.
async function pixels(page) {
  const png = (await page.screenshot({ type: "png" })).toString("base64");
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const bytes = context.getImageData(0, 0, image.width, image.height).data;
    let text = "";
    for (let at = 0; at < bytes.length; at += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
    return { width: image.width, height: image.height, data: btoa(text) };
  }, png).then((shot) => ({ ...shot, data: Buffer.from(shot.data, "base64") }));
}

function pixelAt(shot, x, y) {
  const at = (Math.round(y) * shot.width + Math.round(x)) * 4;
  return [...shot.data.subarray(at, at + 3)];
}

// Real touch events through the browser's input pipeline (DevTools protocol), in CSS pixels:
// the fingers still down after the event, the first one first. One session a page, which keeps
// the fingers from one event to the next.
const sessions = new WeakMap();
async function touch(page, type, points) {
  if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
  await sessions.get(page).send("Input.dispatchTouchEvent", {
    type,
    touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 1, radiusY: 1, force: 1 })),
  });
}

module.exports = {
  startSite,
  launch,
  siteAndBrowser,
  runWithSiteAndBrowser,
  launchPhoneProfile,
  phone,
  openGame,
  openPhone,
  untilPlaying,
  framesPass,
  hideDocument,
  hideAndWaitForSaves,
  slotHousesInPage,
  slotHouses,
  cssPoint,
  cssOf,
  tapOn,
  buyUntil,
  pixels,
  pixelAt,
  touch,
};
