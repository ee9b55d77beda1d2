// The smoke path in the phone engines besides Chromium: WebKit and Firefox, each in a window under
// the X display (./test starts one): the page loads and draws, three taps buy three houses, a
// reload keeps them, a start with the server gone comes from the service worker, and a second tab
// is told the game is open elsewhere.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { after, before, describe, it } = require("node:test");
const web = require("./browser.js");
const engines = require("./engines.js");
const { stage } = require("../stage.js");
const { createServer, listen } = require("../serve.js");

const Program = path.join(__dirname, "../../../build/web/program");
const skip = process.env.DISPLAY ? false : "no X display (DISPLAY) for the browsers' windows";

let folder;
before(() => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), "tidetown-engines-"));
  stage(Program, path.join(__dirname, ".."), path.join(folder, "site"));
});
after(() => folder && fs.rmSync(folder, { recursive: true, force: true }));

// A server on a port the whole run keeps, so the page's origin (and its storage) stays one.
async function serve(port = 0) {
  const server = createServer(path.join(folder, "site"));
  const address = await listen(server, { port, host: "127.0.0.1" });
  return { address, port: Number(new URL(address).port), close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }) };
}

const state = (browser) => browser.evaluate("return window.tidetown ? window.tidetown.state : null;");
const houses = (browser) => browser.evaluate(`return (${web.slotHousesInPage})();`);

async function running(browser) {
  await engines.until("the game to run", async () => (await state(browser)) === "running", 30000);
}

// Many different colours across the canvas (read back: the game keeps its drawing buffer).
const colours = (browser) =>
  browser.evaluate(`
    const canvas = document.getElementById("game");
    const copy = document.createElement("canvas");
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext("2d");
    context.drawImage(canvas, 0, 0);
    const seen = new Set();
    for (let y = 0.05; y < 1; y += 0.1)
      for (let x = 0.05; x < 1; x += 0.1) {
        const p = context.getImageData(Math.floor(x * copy.width), Math.floor(y * copy.height), 1, 1).data;
        seen.add([p[0] >> 5, p[1] >> 5, p[2] >> 5].join());
      }
    return seen.size;`);

// A click on the number button, as the page's own mouse events, until `count` houses stand.
async function buyUntil(browser, count) {
  while ((await houses(browser)) < count) {
    const had = await houses(browser);
    await browser.evaluate(`
      const canvas = document.getElementById("game");
      const [x, y] = window.tidetown.probeFind("MainPanel/Buttom/Num").screen;
      const rect = canvas.getBoundingClientRect();
      const scale = rect.width / canvas.width;
      const at = { clientX: rect.left + x * scale, clientY: rect.top + rect.height - y * scale, button: 0, bubbles: true };
      canvas.dispatchEvent(new MouseEvent("mousedown", { ...at, buttons: 1 }));
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      window.dispatchEvent(new MouseEvent("mouseup", { ...at, buttons: 0 }));`);
    await engines.until("a house bought", async () => (await houses(browser)) > had);
  }
}

async function smoke(open) {
  let site = await serve();
  const browser = await open();
  try {
    await browser.open(site.address);
    await running(browser);
    assert.ok((await colours(browser)) >= 4, "the canvas is drawn");
    await buyUntil(browser, 3);

    // Hidden, as when the player switches away: the game saves and the page copies the folder.
    await browser.evaluate(`(${web.hideDocument})(); await window.Module.tidetownPersist.settle();`);
    await browser.reload();
    await running(browser);
    assert.equal(await houses(browser), 3, "the reload kept the three houses");

    // The service worker keeps the build: with the server gone, a start still plays.
    await engines.until("the service worker", () => browser.evaluate("return !!navigator.serviceWorker.controller;"));
    const port = site.port;
    await site.close();
    await browser.reload();
    await running(browser);
    assert.equal(await houses(browser), 3);
    site = await serve(port);

    // A second tab of the game waits for this one.
    const first = await browser.current();
    const second = await browser.newTab();
    await browser.switchTo(second);
    await browser.open(site.address);
    await engines.until("the second tab to wait", async () => (await state(browser)) === "waiting");
    assert.match(await browser.evaluate('return document.getElementById("elsewhere").innerText;'), /Tidetown is open elsewhere/);
    await browser.switchTo(first);
    assert.equal(await state(browser), "running");
  } finally {
    await browser.quit();
    await site.close();
  }
}

describe("other engines", { skip }, () => {
  it("WebKit plays, keeps, starts offline and plays in one tab", () => smoke(engines.webkit));
  it("Firefox plays, keeps, starts offline and plays in one tab", () => smoke(engines.firefox));
});
