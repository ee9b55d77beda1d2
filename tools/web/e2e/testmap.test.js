// The game itself in a real browser: the playable test map of content/, driven by real touches.
"use strict";

const assert = require("node:assert/strict");
const { it } = require("node:test");
const web = require("./browser.js");

const Scene = "?scene=testmap.json";
const Density = 2;
const Height = 640; // CSS pixels of the phone's screen

const env = web.siteAndBrowser();

const css = (point) => web.cssPoint(point, { density: Density, height: Height });

const game = (page) => page.evaluate(() => window.tidetown.probeState().game);
const find = (page, path) => page.evaluate((p) => window.tidetown.probeFind(p), path);

async function tapOn(page, point) {
  const [x, y] = css(point);
  await page.touchscreen.tap(x, y);
}

// Presses on `from`, drags to `to` in small steps as a finger does, and lifts there.
async function drag(page, from, to) {
  const [x0, y0] = css(from);
  const [x1, y1] = css(to);
  await web.touch(page, "touchStart", [[x0, y0]]);
  await web.framesPass(page, 2);
  for (let step = 1; step <= 10; ++step) {
    const t = step / 10;
    await web.touch(page, "touchMove", [[Math.round(x0 + (x1 - x0) * t), Math.round(y0 + (y1 - y0) * t)]]);
    await web.framesPass(page, 1);
  }
  await web.framesPass(page, 3);
  await web.touch(page, "touchEnd", []);
}

async function tutorialText(page) {
  const info = await find(page, "TutorialPanel/InfoRoot/Info/Text");
  return info ? info.text : null;
}

// One player's phone through the tests below, in order: a first start, a reload, a pinch.
let page;

it("a first start plays the tutorial by touch: three houses bought, placed (with a buzz), four taps", async () => {
  const context = await web.phone(env.browser, { width: 360, height: Height, scale: Density });
  // The vibrations the game asks of the phone, as the page hands them to navigator.vibrate.
  await context.addInitScript(() => {
    window.vibrations = [];
    Object.defineProperty(Navigator.prototype, "vibrate", {
      configurable: true,
      value: (pattern) => window.vibrations.push(pattern) > 0,
    });
  });
  page = await context.newPage();
  await web.openGame(page, env.site.address + Scene);
  assert.equal((await game(page)).tutorial, true, "a first start shows the tutorial");
  assert.equal(await tutorialText(page), "Click to Buy House 0/3");

  // Three taps on the number button buy three houses.
  const num = (await find(page, "MainPanel/Buttom/Num")).screen;
  for (let bought = 1; bought <= 3; ++bought) {
    await tapOn(page, num);
    await page.waitForFunction(
      (n) => window.tidetown.probeState().game.slots.filter((slot) => slot.house > 0).length === n,
      bought
    );
  }

  // Each house dragged from its slot onto the block the tutorial points at.
  for (let house = 0; house < 3; ++house) {
    const { slots, blocks } = await game(page);
    const slot = slots.find((s) => s.house > 0);
    await drag(page, slot.screen, blocks[house].screen);
    await page.waitForFunction((b) => window.tidetown.probeState().game.blocks[b].house > 0, house);
  }
  // A house landing on its block buzzes the phone briefly.
  assert.ok((await page.evaluate(() => window.vibrations)).includes(20));

  // Four taps on open ground, apart enough never to make a double tap, finish the tutorial.
  await page.waitForFunction(
    () => window.tidetown.probeFind("TutorialPanel/InfoRoot/Info/Text")?.text === "Click to speed up 0/4"
  );
  const ground = (await find(page, "Map/Cube")).screen;
  for (let tap = 1; tap <= 4; ++tap) {
    await tapOn(page, [ground[0] - (tap % 2) * 120, ground[1]]);
    await page.waitForFunction(
      (n) =>
        !window.tidetown.probeState().game.tutorial ||
        window.tidetown.probeFind("TutorialPanel/InfoRoot/Info/Text")?.text === `Click to speed up ${n}/4`,
      tap
    );
  }
  await page.waitForFunction(() => !window.tidetown.probeState().game.tutorial);
});

it("the page hidden (the game saves) and reloaded keeps the houses, and the tutorial stays done", async () => {
  await web.hideAndWaitForSaves(page);
  await page.reload();
  await web.openGame(page, env.site.address + Scene);
  const reloaded = await game(page);
  assert.deepEqual(reloaded.blocks.slice(0, 3).map((b) => b.house > 0), [true, true, true]);
  assert.equal(reloaded.tutorial, false);
});

it("a two-finger pinch zooms the touch camera", async () => {
  const before = (await page.evaluate(() => window.tidetown.probeState())).camera;
  await web.touch(page, "touchStart", [[140, 330]]);
  await web.touch(page, "touchStart", [[140, 330], [220, 330]]);
  await web.framesPass(page, 2);
  for (let spread = 100; spread <= 240; spread += 20) {
    await web.touch(page, "touchMove", [[180 - spread / 2, 330], [180 + spread / 2, 330]]);
    await web.framesPass(page, 1);
  }
  await web.framesPass(page, 3);
  await web.touch(page, "touchEnd", []);
  await web.framesPass(page, 30);
  const after = (await page.evaluate(() => window.tidetown.probeState())).camera;
  const distance = (camera) => Math.hypot(...camera.position);
  assert.notDeepEqual(after, before, "the camera did not move");
  assert.ok(
    after.fieldOfView < before.fieldOfView || after.orthographicSize < before.orthographicSize || distance(after) < distance(before),
    `spreading the fingers did not zoom in: ${JSON.stringify(before)} -> ${JSON.stringify(after)}`
  );
  await page.context().close();
});
