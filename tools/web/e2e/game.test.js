// The browser build in a real browser: Debian's Chromium, headless, with real touch events.
"use strict";

const assert = require("node:assert/strict");
const { describe, it } = require("node:test");
const web = require("./browser.js");

const env = web.siteAndBrowser();

// Not a blank canvas (nor one cleared to the sky alone): across a grid of the screen, many
// clearly different colours.
async function assertDrawn(page) {
  const shot = await web.pixels(page);
  const colours = new Set();
  for (let y = 0.05; y < 1; y += 0.1)
    for (let x = 0.05; x < 1; x += 0.1)
      colours.add(web.pixelAt(shot, x * shot.width, y * shot.height).map((c) => c >> 5).join());
  assert.ok(colours.size >= 4, `only ${colours.size} colours on screen`);
}


// The share of a grid of points where two pictures of one size clearly differ. The game goes on
// between them, so a few points (a boat, the tutorial's hand, a payout) always do.
function differingShare(a, b) {
  assert.deepEqual([a.width, a.height], [b.width, b.height]);
  let differing = 0;
  let points = 0;
  for (let y = 0.01; y < 1; y += 1 / 64)
    for (let x = 0.01; x < 1; x += 1 / 36) {
      const p = web.pixelAt(a, x * a.width, y * a.height);
      const q = web.pixelAt(b, x * b.width, y * b.height);
      if (p.some((c, i) => Math.abs(c - q[i]) > 40)) ++differing;
      ++points;
    }
  return differing / points;
}

describe("the page", () => {
  it("fills a phone's screen at its pixel density and draws the scene", async () => {
    const { context, page } = await web.openPhone(env.browser, env.site.address, { width: 360, height: 640, scale: 2 });
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById("game");
      const rect = canvas.getBoundingClientRect();
      return {
        drawable: [canvas.width, canvas.height],
        rect: [rect.width, rect.height],
        scrolls: document.scrollingElement.scrollHeight > innerHeight,
        loadingShown: !document.getElementById("loading").hidden,
      };
    });
    assert.deepEqual(layout.rect, [360, 640]);
    assert.deepEqual(layout.drawable, [720, 1280], "one drawn pixel per device pixel");
    assert.equal(layout.scrolls, false);
    assert.equal(layout.loadingShown, false);
    assert.deepEqual((await page.evaluate(() => window.tidetown.probeState())).screen, [720, 1280]);

    await assertDrawn(page);
    await context.close();
  });

  it("draws again after the browser takes the GL context away and gives it back", async () => {
    const { context, page } = await web.openPhone(env.browser, env.site.address);
    await web.untilPlaying(page);
    const before = await web.pixels(page);
    await page.evaluate(() => {
      const lose = document.getElementById("game").getContext("webgl2").getExtension("WEBGL_lose_context");
      window.restoreGl = () => lose.restoreContext();
      lose.loseContext();
    });
    await page.waitForFunction(() => document.getElementById("game").getContext("webgl2").isContextLost());
    await page.evaluate(() => window.restoreGl());
    await web.framesPass(page, 5);
    await assertDrawn(page);
    // Drawn whole, not only where something changed since the context came back.
    const share = differingShare(await web.pixels(page), before);
    assert.ok(share < 0.05, `${(share * 100).toFixed(1)} % of the picture differs from before the loss`);
    await context.close();
  });

  it("draws the whole picture at the new size after a turn to landscape and a resize", async () => {
    const { context, page } = await web.openPhone(env.browser, env.site.address);
    await web.untilPlaying(page);
    const drawable = () => page.evaluate(() => [document.getElementById("game").width, window.tidetown.probeState().screen]);
    await page.setViewportSize({ width: 640, height: 360 });
    await web.framesPass(page, 5);
    assert.deepEqual(await drawable(), [405, [405, 720]], "a column of 202.5 x 360 points at a density of 2");
    await page.setViewportSize({ width: 412, height: 892 });
    await web.framesPass(page, 5);
    assert.deepEqual(await drawable(), [824, [824, 1784]]);
    const resized = await web.pixels(page);

    const { context: fresh, page: reference } = await web.openPhone(env.browser, env.site.address, { width: 412, height: 892 });
    await web.untilPlaying(reference);
    const share = differingShare(resized, await web.pixels(reference));
    assert.ok(share < 0.05, `${(share * 100).toFixed(1)} % of the picture differs from a page opened at that size`);
    await fresh.close();
    await context.close();
  });

  it("leaves the canvas alone while nothing changes, and draws again when its picture is blanked", async () => {
    const context = await web.phone(env.browser);
    const page = await context.newPage();
    // Counts the GL calls that draw on the canvas itself (no framebuffer of the game's bound).
    await page.addInitScript(() => {
      const gl = WebGL2RenderingContext.prototype;
      const counts = (window.canvasDraws = { calls: 0 });
      let drawingOnCanvas = true;
      const bind = gl.bindFramebuffer;
      gl.bindFramebuffer = function (target, framebuffer) {
        if (target !== this.READ_FRAMEBUFFER) drawingOnCanvas = framebuffer === null;
        return bind.call(this, target, framebuffer);
      };
      for (const name of ["clear", "drawArrays", "drawElements", "drawArraysInstanced", "drawElementsInstanced", "blitFramebuffer"]) {
        const call = gl[name];
        gl[name] = function (...args) {
          counts.calls += drawingOnCanvas ? 1 : 0;
          return call.apply(this, args);
        };
      }
    });
    await web.openGame(page, env.site.address);
    await web.untilPlaying(page);
    // A first start left alone settles: its frames then change nothing and draw nothing there.
    await page.waitForFunction(() => {
      const now = { frames: window.tidetown.frames, calls: window.canvasDraws.calls };
      const since = window.quietSince;
      if (!since || since.calls !== now.calls) window.quietSince = now;
      return now.frames - window.quietSince.frames >= 30;
    }, null, { polling: "raf", timeout: 20000 });
    const kept = await web.pixels(page);
    await assertDrawn(page);
    // A new size blanks the canvas's picture, even when the size is back as it was by the next
    // frame.
    await page.evaluate(() => {
      const canvas = document.getElementById("game");
      canvas.width += 1;
      canvas.width -= 1;
    });
    await web.framesPass(page, 5);
    const share = differingShare(await web.pixels(page), kept);
    assert.ok(share < 0.05, `${(share * 100).toFixed(1)} % of the picture differs from before the canvas was blanked`);
    await context.close();
  });

  it("shows a phone-shaped column in a desktop browser", async () => {
    const context = await env.browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    await web.openGame(page, env.site.address);
    const rect = await page.evaluate(() => {
      const r = document.getElementById("game").getBoundingClientRect();
      return [r.left, r.width, r.height];
    });
    assert.deepEqual(rect, [(1280 - 405) / 2, 405, 720]);
    await context.close();
  });

  it("says in words that it needs WebGL 2 when the browser has none, downloading nothing", async () => {
    const context = await web.phone(env.browser);
    await context.addInitScript(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : original.call(this, kind, ...rest);
      };
    });
    const page = await context.newPage();
    const requested = [];
    page.on("request", (request) => requested.push(new URL(request.url()).pathname));
    await page.goto(env.site.address);
    await page.waitForFunction(() => window.tidetown.state === "failed");
    const message = page.locator("#message");
    assert.ok(await message.isVisible());
    assert.match(await message.innerText(), /needs WebGL 2/);
    assert.ok(!requested.some((name) => name.endsWith(".wasm") || name.endsWith(".data")), requested.join());
    await context.close();
  });

  it("downloads at most 2 MB, compressed as served", async () => {
    const context = await web.phone(env.browser);
    const page = await context.newPage();
    const finished = [];
    page.on("requestfinished", (request) => finished.push(request));
    await web.openGame(page, env.site.address);
    let bytes = 0;
    for (const request of finished) {
      const sizes = await request.sizes();
      bytes += sizes.responseBodySize + sizes.responseHeadersSize;
    }
    assert.ok(bytes > 100 * 1000 && bytes <= 2 * 1000 * 1000, `${bytes} bytes`);
    await context.close();
  });
});

describe("touch", () => {
  it("a tap reaches the game where the finger was", async () => {
    const { context, page } = await web.openPhone(env.browser, env.site.address);
    await page.touchscreen.tap(104, 566);
    await page.waitForFunction(() => window.tidetown.probeState().presses >= 1);
    await web.framesPass(page);
    const state = await page.evaluate(() => window.tidetown.probeState());
    assert.equal(state.held, false);
    assert.deepEqual(state.pointer, [208, 1280 - 1132]); // at a density of 2, from the bottom
    await context.close();
  });

  it("three taps on the number button buy three houses in the world a player meets", async () => {
    const { context, page } = await web.openPhone(env.browser, env.site.address);
    for (let bought = 1; bought <= 3; ++bought) {
      await web.tapOn(page, "MainPanel/Buttom/Num");
      await page.waitForFunction(
        (n) => window.tidetown.probeState().game.slots.filter((slot) => slot.house > 0).length === n,
        bought
      );
    }
    await context.close();
  });

  it("the mouse is the finger too: a click on the number button buys a house", async () => {
    const context = await env.browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2 });
    const page = await context.newPage();
    await web.openGame(page, env.site.address);
    const [x, y] = await web.cssOf(page, "MainPanel/Buttom/Num");
    await page.mouse.click(x, y);
    await page.waitForFunction(() => window.tidetown.probeState().game.slots.some((slot) => slot.house > 0));
    await context.close();
  });

  it("one finger drags the pointer, in screen pixels from the bottom-left", async () => {
    const { context, page } = await web.openPhone(env.browser, env.site.address);
    await web.touch(page, "touchStart", [[100, 300]]);
    for (const x of [120, 140, 160, 180, 200]) await web.touch(page, "touchMove", [[x, 300 + (x - 100)]]);
    await web.framesPass(page);
    let state = await page.evaluate(() => window.tidetown.probeState());
    assert.equal(state.held, true);
    assert.deepEqual(state.pointer, [400, 1280 - 800]); // CSS (200, 400) at a density of 2
    await web.touch(page, "touchEnd", []);
    await web.framesPass(page);
    state = await page.evaluate(() => window.tidetown.probeState());
    assert.equal(state.held, false);
    assert.equal(state.presses, 1);
    await context.close();
  });

  it("two fingers pinch", async () => {
    const { context, page } = await web.openPhone(env.browser, env.site.address);
    await web.touch(page, "touchStart", [[150, 320]]);
    await web.touch(page, "touchStart", [[150, 320], [210, 320]]);
    for (const spread of [80, 100, 120, 140]) await web.touch(page, "touchMove", [[180 - spread / 2, 320], [180 + spread / 2, 320]]);
    await web.framesPass(page);
    const state = await page.evaluate(() => window.tidetown.probeState());
    assert.equal(state.mostTouches, 2);
    assert.equal(state.pinchSpread, 280); // 140 CSS pixels apart at a density of 2
    await web.touch(page, "touchEnd", []);
    await context.close();
  });
});

describe("saves", () => {
  it("the page hidden and reloaded keeps what was saved", async () => {
    const { context, page } = await web.openPhone(env.browser, env.site.address);
    assert.deepEqual(await page.evaluate(() => window.tidetown.probeLoad()), [-1, -1]);
    await page.evaluate(() => window.tidetown.probeSave(41));
    await web.hideAndWaitForSaves(page);
    await page.reload();
    await web.openGame(page, env.site.address);
    assert.deepEqual(await page.evaluate(() => window.tidetown.probeLoad()), [41, 41]);
    await context.close();
  });

  it("a closed and reopened tab continues, and a batch cut short by a reload lands whole or not at all", async () => {
    const context = await web.phone(env.browser);
    let page = await context.newPage();
    await web.openGame(page, env.site.address);
    await page.evaluate(() => window.tidetown.probeSave(10));
    await web.hideAndWaitForSaves(page);
    // Saves in quick succession, one a frame, and the tab closed without waiting for any copy.
    await page.evaluate(async () => {
      for (let value = 11; value <= 40; ++value) {
        window.tidetown.probeSave(value);
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
    });
    await page.close();
    page = await context.newPage();
    await web.openGame(page, env.site.address);
    const [first, second] = await page.evaluate(() => window.tidetown.probeLoad());
    assert.equal(first, second, "half a batch landed");
    assert.ok(first >= 10 && first <= 40, `${first}`);
    await context.close();
  });
});
