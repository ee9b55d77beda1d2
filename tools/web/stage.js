// Lays out the served site of one browser build: the program (game.js, game.wasm, game.data), the
// page around it and its icons, each under a name with its content's hash, so a name always means
// the same bytes; the page (index.html), the manifest and the service worker keep their names and
// name the hashed files of this build. Beside each file worth it go a .br and a .gz copy, which the
// server sends as they are. Files of earlier builds are removed.
//
//   node tools/web/stage.js PROGRAM_DIR PAGE_DIR OUT_DIR
"use strict";

const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const Compressible = new Set([".html", ".js", ".css", ".json", ".webmanifest", ".wasm", ".data", ".svg"]);

function hashOf(bytes) {
  return crypto.createHash("sha256").update(bytes).digest("hex").slice(0, 12);
}

function hashedName(name, bytes) {
  const extension = path.extname(name);
  return `${name.slice(0, -extension.length)}.${hashOf(bytes)}${extension}`;
}

// A favicon.ico holding the PNG as it is (the format allows PNG entries).
function icoOf(png) {
  const header = Buffer.alloc(22);
  header.writeUInt16LE(0, 0);
  header.writeUInt16LE(1, 2); // an icon
  header.writeUInt16LE(1, 4); // one image
  header.writeUInt8(png.readUInt32BE(16) & 0xff, 6); // width (0 means 256)
  header.writeUInt8(png.readUInt32BE(20) & 0xff, 7);
  header.writeUInt16LE(1, 10); // planes
  header.writeUInt16LE(32, 12); // bits a pixel
  header.writeUInt32LE(png.length, 14);
  header.writeUInt32LE(22, 18);
  return Buffer.concat([header, png]);
}

function stage(programDir, pageDir, outDir) {
  const read = (folder, name) => fs.readFileSync(path.join(folder, name));
  const files = new Map(); // served name -> bytes
  const names = {}; // source name -> served name
  const add = (name, bytes, hashed = true) => {
    const served = hashed ? hashedName(name, bytes) : name;
    files.set(served, bytes);
    names[name] = served;
    return served;
  };

  for (const name of ["game.js", "game.wasm", "game.data"]) add(name, read(programDir, name));
  for (const name of ["page.js", "page.css"]) add(name, read(pageDir, name));
  const iconDir = path.join(pageDir, "icons");
  for (const name of fs.readdirSync(iconDir).filter((n) => n.endsWith(".png")).sort()) add(name, read(iconDir, name));
  add("favicon.ico", icoOf(read(iconDir, "favicon-32.png")), false);

  const manifest = JSON.parse(read(pageDir, "manifest.webmanifest"));
  for (const icon of manifest.icons) icon.src = names[icon.src] || fail(`manifest icon ${icon.src} is not in ${iconDir}`);
  add("manifest.webmanifest", Buffer.from(JSON.stringify(manifest, null, 2) + "\n"), false);

  // The build: the hashed names of what the page loads, their sizes for the loading bar, and the
  // build's own name (the hash of all of it).
  const build = {
    id: hashOf(Buffer.from([...files.keys()].sort().join("\n"))),
    files: { "game.js": names["game.js"], "game.wasm": names["game.wasm"], "game.data": names["game.data"] },
    sizes: { [names["game.wasm"]]: files.get(names["game.wasm"]).length, [names["game.data"]]: files.get(names["game.data"]).length },
  };
  let page = read(pageDir, "index.html").toString();
  for (const name of ["page.js", "page.css", "apple-touch-icon.png", "favicon-32.png"]) {
    if (!page.includes(`"${name}"`)) fail(`index.html names no "${name}"`);
    page = page.split(`"${name}"`).join(`"${names[name]}"`);
  }
  if (!page.includes("<!-- build -->")) fail("index.html has no <!-- build --> mark");
  const json = JSON.stringify(build).replace(/</g, "\\u003c");
  page = page.replace("<!-- build -->", `<script id="build" type="application/json">${json}</script>`);
  add("index.html", Buffer.from(page), false);

  // The service worker keeps exactly this build: the page under its folder's address, and every
  // file above.
  const kept = ["./", ...[...files.keys()].filter((name) => name !== "index.html").sort()];
  const worker = read(pageDir, "sw.js")
    .toString()
    .replace('"BUILD_ID"', JSON.stringify(build.id))
    .replace('["BUILD_FILES"]', JSON.stringify(kept));
  if (!worker.includes(JSON.stringify(build.id))) fail("sw.js has no BUILD_ID mark");
  add("sw.js", Buffer.from(worker), false);

  fs.mkdirSync(outDir, { recursive: true });
  const written = new Set();
  for (const [name, bytes] of files) {
    const file = path.join(outDir, name);
    // A file already there with these bytes keeps its time, so its validators stay.
    if (!(fs.existsSync(file) && fs.readFileSync(file).equals(bytes))) writeAtomic(file, bytes);
    written.add(name);
    if (!Compressible.has(path.extname(name))) continue;
    for (const [suffix, squeeze] of [
      [".gz", (b) => zlib.gzipSync(b, { level: 9 })],
      [".br", (b) => zlib.brotliCompressSync(b, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: b.length } })],
    ]) {
      const copy = file + suffix;
      if (!fs.existsSync(copy) || fs.statSync(copy).mtimeMs < fs.statSync(file).mtimeMs) {
        const squeezed = squeeze(bytes);
        if (squeezed.length >= bytes.length) continue; // not worth a copy
        writeAtomic(copy, squeezed);
      }
      written.add(name + suffix);
    }
  }
  for (const name of fs.readdirSync(outDir)) if (!written.has(name)) fs.rmSync(path.join(outDir, name), { recursive: true, force: true });
  return build;
}

// Whole or not at all: a server reading the file meanwhile sees the old bytes or the new.
function writeAtomic(file, bytes) {
  const temporary = `${file}.${process.pid}.tmp`;
  fs.writeFileSync(temporary, bytes);
  fs.renameSync(temporary, file);
}

function fail(message) {
  throw new Error(message);
}

module.exports = { stage };

if (require.main === module) {
  const [programDir, pageDir, outDir] = process.argv.slice(2);
  if (!outDir) {
    console.error("usage: stage.js PROGRAM_DIR PAGE_DIR OUT_DIR");
    process.exit(2);
  }
  try {
    const build = stage(programDir, pageDir, outDir);
    console.log(`stage.js: build ${build.id} in ${outDir}`);
  } catch (error) {
    console.error("stage.js: " + error.message);
    process.exit(1);
  }
}
