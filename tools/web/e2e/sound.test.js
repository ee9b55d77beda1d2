// Sound and settings in a real browser: the page's audio runs after the first touch, the
// settings survive a reload, and the browser's back gesture closes the settings panel.
"use strict";

const assert = require("node:assert/strict");
const { describe, it } = require("node:test");
const web = require("./browser.js");

const env = web.siteAndBrowser();

const toggle = (name) => `SettingsPanel/Card/Settings/${name}/Toggle/Text`;
const textOf = (page, path) => page.evaluate((p) => (window.tidetown.probeFind(p) || {}).text, path);

// Hides the page as a phone does when the player switches away (a probe's save makes sure there
// is something to copy to the browser's storage), then reloads it.
async function hideAndReload(page) {
  await page.evaluate(() => window.tidetown.probeSave(Date.now() % 1000000));
  await web.hideAndWaitForSaves(page);
  await page.reload();
  await page.waitForFunction(() => window.tidetown && window.tidetown.state === "running");
  await page.waitForFunction(() => window.tidetown.probeFind("LoadPanel") === null);
}

describe("sound", () => {
  it("the page's audio runs after the first touch", async () => {
    const { context, page } = await web.openPhone(env.browser, env.site.address);
    await page.waitForFunction(() => (Module.tidetownAudioContexts || []).length > 0);
    // A phone's browser holds a page's audio until the first gesture; headless Chromium does
    // not, so the test holds it as a phone would.
    await page.evaluate(() => Promise.all(Module.tidetownAudioContexts.map((c) => c.suspend())));
    assert.deepEqual(await page.evaluate(() => Module.tidetownAudioContexts.map((c) => c.state)), ["suspended"]);
    await page.touchscreen.tap(180, 320);
    await page.waitForFunction(() => Module.tidetownAudioContexts.every((c) => c.state === "running"));
    await context.close();
  });

  it("the settings survive a reload and the back gesture closes their panel", async () => {
    const { context, page } = await web.openPhone(env.browser, env.site.address);
    await web.untilPlaying(page);
    // The second start: no tutorial to take the taps.
    await hideAndReload(page);

    await web.tapOn(page, "MainPanel/Top/Gear");
    await page.waitForFunction((p) => window.tidetown.probeFind(p) !== null, toggle("Sound"));
    assert.equal(await textOf(page, toggle("Sound")), "On");
    await web.tapOn(page, "SettingsPanel/Card/Settings/Sound/Toggle");
    await page.waitForFunction((p) => window.tidetown.probeFind(p).text === "Off", toggle("Sound"));

    await page.goBack();
    await page.waitForFunction(() => window.tidetown.probeFind("SettingsPanel") === null);
    assert.equal(await page.evaluate(() => window.tidetown.state), "running"); // still the game

    await hideAndReload(page);
    await web.tapOn(page, "MainPanel/Top/Gear");
    await page.waitForFunction((p) => window.tidetown.probeFind(p) !== null, toggle("Sound"));
    assert.equal(await textOf(page, toggle("Sound")), "Off");
    assert.equal(await textOf(page, toggle("Music")), "On");
    await context.close();
  });
});
