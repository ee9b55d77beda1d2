// The page on phones of several shapes: the notch's insets reach the game, a phone on its side
// gets a card asking to turn it, and the banner keeps inside the phone-shaped column.
"use strict";

const assert = require("node:assert/strict");
const { describe, it } = require("node:test");
const web = require("./browser.js");

const env = web.siteAndBrowser();

// The centre of the money's text, in the game's pixels from the bottom.
async function moneyY(page) {
  const money = await page.evaluate(() => window.tidetown.probeFind("Top/Image/Money"));
  assert.ok(money, "the money is on screen");
  return money.screen[1];
}

describe("a notched phone", () => {
  it("hands the safe area's insets to the game, which keeps its line below them", async () => {
    const scale = 2;
    const shapes = [];
    for (const insets of [null, { top: 47, right: 0, bottom: 34, left: 0 }]) {
      const context = await web.phone(env.browser, { width: 390, height: 844, scale });
      const page = await context.newPage();
      if (insets) {
        const cdp = await context.newCDPSession(page);
        await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
      }
      await web.openGame(page, env.site.address);
      await page.evaluate(() => window.tidetown.measureSafeArea());
      await web.framesPass(page, 3);
      const state = await page.evaluate(() => window.tidetown.probeState());
      shapes.push({ state, money: await moneyY(page) });
      await context.close();
    }
    const [plain, notched] = shapes;
    assert.deepEqual(plain.state.safeInsets, [0, 0, 0, 0]);
    assert.deepEqual(notched.state.safeInsets, [47 * scale, 0, 34 * scale, 0]);
    // The banner and the line below it step down by the notch's inset.
    const bannerTop = (state) => state.banner[1] + state.banner[3];
    assert.equal(bannerTop(plain.state), 844 * scale);
    assert.equal(bannerTop(notched.state), (844 - 47) * scale);
    assert.ok(plain.money - notched.money >= 47 * scale - 1, `${plain.money} vs ${notched.money}`);
  });
});

describe("landscape", () => {
  it("asks a phone on its side to turn and shows no card upright", async () => {
    for (const [width, height, shown] of [[844, 390, true], [390, 844, false]]) {
      const context = await web.phone(env.browser, { width, height });
      const page = await context.newPage();
      await page.goto(env.site.address);
      const display = await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
      assert.equal(display !== "none", shown, `${width}x${height}: the card's display is ${display}`);
      await context.close();
    }
  });

  it("keeps the banner inside the column of a desktop window on its side", async () => {
    const context = await env.browser.newContext({ viewport: { width: 863, height: 360 } });
    const page = await context.newPage();
    await web.openGame(page, env.site.address);
    const turn = await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display);
    assert.equal(turn, "none", "a desktop window keeps the game");
    await page.waitForFunction(() => {
      const banner = window.tidetown.probeState().banner;
      return banner && banner[2] > 0;
    });
    const state = await page.evaluate(() => window.tidetown.probeState());
    const [x, , bannerWidth] = state.banner;
    assert.ok(x >= 0 && x + bannerWidth <= state.screen[0] + 0.5, JSON.stringify(state.banner));
    assert.ok(bannerWidth < 320, "narrowed to the column");
    await context.close();
  });
});
