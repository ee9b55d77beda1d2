// The site's server as its own process on a small folder of awkward files: what it answers, and
// that it is still there to answer after each.
"use strict";

const assert = require("node:assert/strict");
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { after, before, describe, it } = require("node:test");

let folder;
let server;
let address;

// The server runs as an unprivileged user when the tests run as root, so an unreadable file is
// unreadable to it.
const asNobody = process.getuid && process.getuid() === 0 ? { uid: 65534, gid: 65534 } : {};

before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), "tidetown-serve-"));
  fs.chmodSync(folder, 0o755);
  const root = path.join(folder, "site");
  fs.mkdirSync(root);
  fs.writeFileSync(path.join(root, "index.html"), "<p>page</p>");
  fs.writeFileSync(path.join(root, "page.js"), "x".repeat(5000));
  // A compressed copy beside it, as the build writes them (distinct bytes, to tell which is sent).
  fs.writeFileSync(path.join(root, "page.js.gz"), zlib.gzipSync("y".repeat(5000)));
  fs.writeFileSync(path.join(root, "old.js"), "new text");
  fs.writeFileSync(path.join(root, "old.js.gz"), zlib.gzipSync("stale"));
  const past = new Date(Date.now() - 3600e3);
  fs.utimesSync(path.join(root, "old.js.gz"), past, past);
  fs.writeFileSync(path.join(root, "game.0123456789ab.wasm"), "wasm");
  fs.writeFileSync(path.join(root, "locked.json"), "{}");
  fs.chmodSync(path.join(root, "locked.json"), 0o000);
  fs.writeFileSync(path.join(folder, "outside.json"), '{"secret": 1}');
  fs.symlinkSync(path.join(folder, "outside.json"), path.join(root, "leak.json"));
  fs.symlinkSync("/etc", path.join(root, "etc"));
  fs.symlinkSync("page.js", path.join(root, "alias.js"));
  fs.mkdirSync(path.join(root, "folder.json"));
  fs.writeFileSync(path.join(root, "huge.data"), "");
  fs.truncateSync(path.join(root, "huge.data"), 3 * 2 ** 30); // sparse: no disk taken
  fs.writeFileSync(path.join(root, "big.data"), Buffer.alloc(64 << 20, 7));
  require("node:child_process").execFileSync("mkfifo", [path.join(root, "pipe.json")]);

  // A copy of the server beside the site: the checkout may lie where that user cannot reach.
  const script = path.join(folder, "serve.js");
  fs.copyFileSync(path.join(__dirname, "../serve.js"), script);
  fs.chmodSync(script, 0o644);
  server = spawn(process.execPath, [script, "--root", root], {
    ...asNobody,
    stdio: ["ignore", "pipe", "pipe"],
  });
  address = await new Promise((resolve, reject) => {
    let said = "";
    server.stdout.on("data", (chunk) => {
      said += chunk;
      const found = /http:\/\/\S+\//.exec(said);
      if (found) resolve(found[0]);
    });
    server.once("exit", (code) => reject(new Error(`the server ended (${code}) before listening`)));
  });
});

after(() => {
  if (server) server.kill();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

// One request; the body as bytes, or where the connection was cut, whatever arrived and `cut`.
function get(name, headers = {}, method = "GET") {
  return new Promise((resolve, reject) => {
    const request = http.request(address + name, { method, headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
      response.on("aborted", () => resolve({ status: response.statusCode, cut: true }));
      response.on("error", () => resolve({ status: response.statusCode, cut: true }));
    });
    request.on("error", reject);
    request.end();
  });
}

async function assertStillServing() {
  assert.equal(server.exitCode, null, "the server ended");
  const page = await get("");
  assert.equal(page.status, 200);
  assert.equal(page.body.toString(), "<p>page</p>");
}

describe("the site's server", () => {
  it("answers files it must not or cannot serve with an error status, and goes on serving", async () => {
    const cases = [
      ["leak.json", 404], // a link out of the root
      ["etc/passwd", 404], // through a linked folder out of the root
      ["..%2f..%2fetc%2fpasswd", 404],
      ["%2e%2e/outside.json", 404],
      ["locked.json", 403], // unreadable
      ["folder.json", 404],
      ["pipe.json", 404], // a FIFO never blocks it
      ["huge.data", 500], // over 2 GiB
      ["nothing.json", 404],
      ["index.exe", 404],
      ["%E0%A4%A", 400],
    ];
    for (const [name, status] of cases) {
      const answer = await get(name);
      assert.equal(answer.status, status, name);
      assert.ok(!String(answer.body).includes("secret") && !String(answer.body).includes("root:"), name);
      await assertStillServing();
    }
    assert.equal((await get("alias.js")).status, 200, "a link inside the root is fine");
  });

  it("goes on serving when a file is cut short while it is being sent", async () => {
    const file = path.join(folder, "site/big.data");
    const answer = await new Promise((resolve, reject) => {
      http.get(address + "big.data", (response) => {
        let received = 0;
        response.once("data", () => {
          response.pause();
          fs.truncateSync(file, 1 << 20); // a rebuild writes the file anew meanwhile
          response.resume();
        });
        response.on("data", (chunk) => (received += chunk.length));
        response.on("end", () => resolve({ received, cut: false }));
        response.on("aborted", () => resolve({ received, cut: true }));
        response.on("error", () => resolve({ received, cut: true }));
      }).on("error", reject);
    });
    // The length was promised: the answer is whole as opened or visibly cut, never short and
    // passed off as whole.
    assert.ok(answer.cut || answer.received === 64 << 20, JSON.stringify(answer));
    await assertStillServing();
  });

  it("sends the build's compressed copy when it is accepted and as new as the file, never compressing itself", async () => {
    const zipped = await get("page.js", { "Accept-Encoding": "gzip, deflate, br" });
    assert.equal(zipped.headers["content-encoding"], "gzip");
    assert.equal(zlib.gunzipSync(zipped.body).toString(), "y".repeat(5000));
    const plain = await get("page.js", { "Accept-Encoding": "gzip;q=0, identity" });
    assert.equal(plain.headers["content-encoding"], undefined);
    assert.equal(plain.body.toString(), "x".repeat(5000));
    const stale = await get("old.js", { "Accept-Encoding": "gzip" });
    assert.equal(stale.headers["content-encoding"], undefined);
    assert.equal(stale.body.toString(), "new text");
    const none = await get("index.html", { "Accept-Encoding": "gzip" });
    assert.equal(none.headers["content-encoding"], undefined);
  });

  it("sends validators, answers a matching one with 304, and caches hashed names for good", async () => {
    const first = await get("page.js", { "Accept-Encoding": "gzip" });
    assert.ok(first.headers.etag && first.headers["last-modified"]);
    assert.equal(first.headers["cache-control"], "no-cache");
    const again = await get("page.js", { "Accept-Encoding": "gzip", "If-None-Match": first.headers.etag });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    // Another encoding is another representation.
    const plain = await get("page.js", { "If-None-Match": first.headers.etag });
    assert.equal(plain.status, 200);
    const hashed = await get("game.0123456789ab.wasm");
    assert.match(hashed.headers["cache-control"], /immutable/);
    const head = await get("page.js", {}, "HEAD");
    assert.equal(head.status, 200);
    assert.equal(head.headers["content-length"], "5000");
  });
});
