// The page as a phone's home-screen game: installable, kept for starts without the network, a new
// build taken whole, one tab playing at a time, information lines as information.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { after, before, describe, it } = require("node:test");
const web = require("./browser.js");
const { stage } = require("../stage.js");
const { createServer, listen } = require("../serve.js");

const WebDir = path.join(__dirname, "..");
const Program = path.join(__dirname, "../../../build/web/program");

let folder;
let address;
let server;
let browser;

// A site of its own, so a test can serve a new build in it.
before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), "tidetown-home-"));
  stage(Program, WebDir, path.join(folder, "site"));
  server = createServer(path.join(folder, "site"));
  address = await listen(server, { port: 0, host: "127.0.0.1" });
  browser = await web.launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await new Promise((resolve) => server.close(resolve));
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

// A build like the one served but for a changed style sheet: every name the page loads by is new.
function serveNewBuild() {
  const page = path.join(folder, "page");
  fs.rmSync(page, { recursive: true, force: true });
  fs.cpSync(WebDir, page, { recursive: true, filter: (source) => !source.includes("node_modules") && !source.includes("e2e") });
  fs.appendFileSync(path.join(page, "page.css"), "\n/* another build */\n");
  return stage(Program, page, path.join(folder, "site")).id;
}

// Polls an asynchronous condition of the page (waitForFunction takes a promise for true).
async function until(page, condition, argument, timeout = 30000) {
  const end = Date.now() + timeout;
  while (!(await page.evaluate(condition, argument))) {
    if (Date.now() > end) throw new Error("timed out waiting for " + condition);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The service worker keeps the build and controls the page.
async function untilKept(page) {
  await until(page, async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return !!(registration && registration.active && registration.active.state === "activated" && navigator.serviceWorker.controller);
  });
}

describe("on a phone's home screen", () => {
  it("is installable: a manifest with its icons, and nothing in Chromium's own check against it", async () => {
    const context = await web.launchPhoneProfile(path.join(folder, "profile"));
    const page = context.pages()[0] || (await context.newPage());
    await web.openGame(page, address);
    const manifest = await (await page.request.get(address + "manifest.webmanifest")).json();
    assert.equal(manifest.name, "Tidetown");
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.orientation, "portrait");
    assert.ok(manifest.icons.some((icon) => icon.purpose === "maskable"));
    for (const icon of manifest.icons) {
      const response = await page.request.get(new URL(icon.src, address).href);
      assert.equal(response.headers()["content-type"], "image/png", icon.src);
    }
    const session = await context.newCDPSession(page);
    await untilKept(page);
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    await context.close();
  });

  it("starts and plays without the network, loading nothing from it, after a first start", async () => {
    const { context, page } = await web.openPhone(browser, address);
    await untilKept(page);
    await context.setOffline(true);
    const fromNetwork = [];
    page.on("requestfinished", async (request) => {
      const response = await request.response();
      if (response && !response.fromServiceWorker()) fromNetwork.push(request.url());
    });
    await page.reload();
    await web.openGame(page, address);
    await web.buyUntil(page, 3);
    assert.deepEqual(fromNetwork, []);
    await context.setOffline(false);
    await context.close();
  });

  it("takes a new build whole at a later start, never mixing two", async () => {
    const { context, page } = await web.openPhone(browser, address);
    await untilKept(page);
    const first = await page.evaluate(() => window.tidetown.build);
    const second = serveNewBuild();
    assert.notEqual(second, first);

    // A start plays the build it has unless the new one was already fetched whole: the worker of
    // the new build takes over once it has it, and the start after that opens it.
    await page.reload();
    await page.waitForFunction(() => window.tidetown && window.tidetown.state === "running");
    if ((await page.evaluate(() => window.tidetown.build)) === first) {
      await until(page, async (id) => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !registration.installing && !registration.waiting && (await caches.keys()).includes("tidetown-" + id);
      }, second);
      await page.reload();
      await page.waitForFunction(() => window.tidetown && window.tidetown.state === "running");
    }
    const now = await page.evaluate(() => ({
      build: window.tidetown.build,
      loaded: performance.getEntriesByType("resource").map((entry) => new URL(entry.name).pathname.slice(1)),
      listed: JSON.parse(document.getElementById("build").textContent).files,
    }));
    assert.equal(now.build, second);
    // Never mixed: what the page loaded is the new build's, under its names.
    for (const name of Object.values(now.listed)) assert.ok(now.loaded.includes(name), `${name} of ${now.loaded.join()}`);
    for (const name of now.loaded.filter((name) => /\.[0-9a-f]{12}\./.test(name)))
      assert.ok(fs.existsSync(path.join(folder, "site", name)), `${name} is of the old build`);
    // Once the new build runs, the old build's files go.
    await until(page, async (id) => (await caches.keys()).join() === "tidetown-" + id, second);
    await context.close();
  });

  it("plays in one tab at a time: the second offers to play there, and the first saves and stops first", async () => {
    const { context, page: first } = await web.openPhone(browser, address);
    await web.buyUntil(first, 2);

    const second = await context.newPage();
    await second.goto(address);
    await second.waitForFunction(() => window.tidetown.state === "waiting");
    assert.match(await second.locator("#elsewhere").innerText(), /Tidetown is open elsewhere/);
    assert.equal(await second.evaluate(() => !!window.Module), false, "the waiting tab loaded no game");
    // The first plays on meanwhile, and what it buys now is kept too.
    await web.buyUntil(first, 3);

    await second.locator("#elsewhere button").click();
    await second.waitForFunction(() => window.tidetown.state === "running");
    assert.equal(await first.evaluate(() => window.tidetown.state), "stopped");
    assert.ok(await first.locator("#elsewhere").isVisible());
    const framesThen = await first.evaluate(() => window.tidetown.frames);
    assert.equal(await web.slotHouses(second), 3, "the second tab goes on from the first's last purchase");
    await web.buyUntil(second, 4);
    assert.equal(await first.evaluate(() => window.tidetown.frames), framesThen, "the stopped tab draws no more");

    // And back: the first tab's button reloads it, and it goes on from the second's.
    await first.locator("#elsewhere button").click();
    await first.waitForFunction(() => window.tidetown && window.tidetown.state === "running");
    assert.equal(await second.evaluate(() => window.tidetown.state), "stopped");
    assert.equal(await web.slotHouses(first), 4);
    await context.close();
  });

  it("writes the game's information lines as information, and no warnings", async () => {
    const context = await web.phone(browser);
    const page = await context.newPage();
    const lines = [];
    page.on("console", (message) => lines.push(message.type()));
    await web.openGame(page, address);
    await web.buyUntil(page, 1);
    await web.framesPass(page, 10);
    assert.ok(lines.includes("info"), lines.join());
    assert.ok(!lines.includes("warning") && !lines.includes("error"), lines.join());
    await context.close();
  });
});
