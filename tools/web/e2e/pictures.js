// The README's pictures of the page: the first start of the default world on a phone (360 x 640
// points at a density of 2) and in a desktop browser (1280 x 720), each on a fresh save.
//
//   node tools/web/e2e/pictures.js [FOLDER]   (default docs/; needs the web build)
"use strict";

const path = require("path");
const web = require("./browser.js");

const Folder = path.resolve(process.argv[2] || path.join(__dirname, "../../../docs"));

// A second after the loading card, the tutorial's hand on the House button.
async function shoot(context, address, file) {
  const page = await context.newPage();
  await web.openGame(page, address);
  await web.untilPlaying(page);
  await web.framesPass(page, 50);
  await page.screenshot({ path: path.join(Folder, file) });
  await context.close();
  console.log(path.join(Folder, file));
}

web.runWithSiteAndBrowser(async (site, browser) => {
  await shoot(await web.phone(browser, { width: 360, height: 640, scale: 2 }), site.address, "browser-phone.png");
  await shoot(await browser.newContext({ viewport: { width: 1280, height: 720 } }), site.address, "browser-desktop.png");
});
