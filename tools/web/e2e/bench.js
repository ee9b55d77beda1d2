// The browser build's figures, measured in headless Chromium (software WebGL 2) on this machine:
// what the page downloads compressed as served, the time from navigation to the first drawn
// frame, and the time a frame of the busy first island (the test map) takes at 720 x 1280.
// Prints them; it checks nothing.
//
//   node tools/web/e2e/bench.js [--runs N] [--seconds S]
"use strict";

const web = require("./browser.js");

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

async function firstLoad(browser, address) {
  const context = await web.phone(browser);
  const page = await context.newPage();
  const finished = [];
  page.on("requestfinished", (request) => finished.push(request));
  await web.openGame(page, address);
  let bytes = 0;
  for (const request of finished) {
    const sizes = await request.sizes();
    bytes += sizes.responseBodySize + sizes.responseHeadersSize;
  }
  const firstFrameMs = await page.evaluate(() => window.tidetown.firstFrameMs);
  await context.close();
  return { bytes, firstFrameMs };
}

// Frames drawn as fast as the browser lets them (no vsync, no frame-rate limit).
async function frameTime(address, seconds) {
  const browser = await web.launch(["--disable-gpu-vsync", "--disable-frame-rate-limit"]);
  const context = await browser.newContext({ viewport: { width: 720, height: 1280 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  await web.openGame(page, address + "?scene=testmap.json");
  await web.framesPass(page, 30); // past the first frames' one-off work
  const result = await page.evaluate(async (span) => {
    const startFrames = window.tidetown.frames;
    const start = performance.now();
    await new Promise((resolve) => setTimeout(resolve, span * 1000));
    return { frames: window.tidetown.frames - startFrames, ms: performance.now() - start };
  }, seconds);
  await browser.close();
  return result.ms / result.frames;
}

async function main() {
  const runs = option("--runs", 5);
  const seconds = option("--seconds", 3);
  const site = await web.startSite();
  const browser = await web.launch();
  try {
    const loads = [];
    for (let i = 0; i < runs; ++i) loads.push(await firstLoad(browser, site.address));
    const perFrame = await frameTime(site.address, seconds);
    console.log(`browser download, compressed as served: ${(loads[0].bytes / 1e6).toFixed(3)} MB (budget 2 MB)`);
    console.log(`navigation to first drawn frame: median ${median(loads.map((l) => l.firstFrameMs)).toFixed(0)} ms of ${runs} cold loads (budget 2000 ms)`);
    console.log(`frame of the test map at 720 x 1280: ${perFrame.toFixed(2)} ms (${(1000 / perFrame).toFixed(0)} frames a second)`);
  } finally {
    await browser.close();
    await site.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
