// Serves the browser build (build/web/site) over HTTP, compressed as a phone would get it.
//
//   node tools/web/serve.js [--port N] [--host ADDR] [--root DIR]
//
// Listens on 127.0.0.1 and a free port unless told otherwise, and prints the address.
//
// Only regular files whose real path (links resolved) lies inside the root are served. Nothing is
// compressed here: the build writes a .br and a .gz copy beside each file worth it, and the copy
// the browser accepts is sent when it is at least as new as the file. Every answer carries a
// validator (ETag, Last-Modified); names with a content hash in them (game.0123456789ab.wasm) never
// change and are cached for good, the rest are checked each time. Files are streamed from one open
// handle, so a file replaced or removed by a rebuild meanwhile is sent whole as opened or the
// answer is cut off; a request never stops the server.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");

const Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".ico": "image/x-icon",
  ".svg": "image/svg+xml",
  ".ttf": "font/ttf",
  ".wav": "audio/wav",
  ".ogg": "audio/ogg",
  ".txt": "text/plain; charset=utf-8",
};

// Larger files are refused: nothing of a build comes near, and a stray one is not streamed out.
const MaxFileBytes = 1 << 30;
// A content hash in the name: such a file's bytes never change.
const Immutable = /\.[0-9a-f]{12,}\.[a-z0-9]+$/;
// The copies the build writes, best first, by the Accept-Encoding token that allows each.
const Encodings = [
  { token: "br", suffix: ".br" },
  { token: "gzip", suffix: ".gz" },
];

function parseArguments(args) {
  const options = { port: 0, host: "127.0.0.1", root: path.join(__dirname, "../../build/web/site") };
  for (let i = 0; i < args.length; ++i) {
    const name = args[i];
    const value = args[i + 1];
    if (name === "--port" && value !== undefined && /^\d+$/.test(value) && Number(value) <= 65535) {
      options.port = Number(value);
    } else if (name === "--host" && value !== undefined && value !== "") {
      options.host = value;
    } else if (name === "--root" && value !== undefined && value !== "") {
      options.root = path.resolve(value);
    } else {
      throw new Error(`unexpected argument "${name}"${value === undefined ? "" : ` before "${value}"`}` +
        "\nusage: serve.js [--port N (0-65535)] [--host ADDR] [--root DIR]");
    }
    ++i;
  }
  return options;
}

class Refusal extends Error {
  constructor(status, text) {
    super(text);
    this.status = status;
  }
}

// What an error of the file system means for the asker.
function statusOf(error) {
  if (error instanceof Refusal) return error.status;
  if (["ENOENT", "ENOTDIR", "ELOOP", "EISDIR", "ENAMETOOLONG"].includes(error.code)) return 404;
  if (["EACCES", "EPERM"].includes(error.code)) return 403;
  return 500;
}

function accepts(request, token) {
  return (request.headers["accept-encoding"] || "").split(",").some((part) => {
    const [name, ...parameters] = part.split(";").map((piece) => piece.trim());
    const q = parameters.find((p) => p.startsWith("q="));
    return name.toLowerCase() === token && !(q && Number(q.slice(2)) === 0);
  });
}

// The file of a request path under root, by its name alone (no file system yet).
function fileOf(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, "http://page").pathname);
  } catch (error) {
    throw new Refusal(400, "bad address");
  }
  if (name.includes("\0")) throw new Refusal(400, "bad address");
  if (name.endsWith("/")) name += "index.html";
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep)) throw new Refusal(404, "not found");
  return file;
}

// Opens a regular file whose real path is inside realRoot; null when there is none. Non-blocking,
// so a FIFO never holds the server; the last link is refused by the open itself, so a swap after
// the real path was checked cannot lead out.
async function openInside(realRoot, file) {
  let real;
  try {
    real = await fs.promises.realpath(file);
  } catch (error) {
    if (statusOf(error) === 404) return null;
    throw error;
  }
  if (!real.startsWith(realRoot + path.sep)) return null;
  const flags = fs.constants.O_RDONLY | fs.constants.O_NONBLOCK | fs.constants.O_NOFOLLOW;
  let handle;
  try {
    handle = await fs.promises.open(real, flags);
  } catch (error) {
    if (statusOf(error) === 404) return null;
    throw error;
  }
  try {
    const stat = await handle.stat();
    if (!stat.isFile()) {
      await handle.close();
      return null;
    }
    return { handle, stat };
  } catch (error) {
    await handle.close();
    throw error;
  }
}

// The file itself, or the compressed copy the asker accepts when it is as new as the file.
async function pickVariant(request, realRoot, file) {
  const plain = await openInside(realRoot, file);
  if (!plain) throw new Refusal(404, "not found");
  for (const { token, suffix } of Encodings) {
    if (!accepts(request, token)) continue;
    let copy = null;
    try {
      copy = await openInside(realRoot, file + suffix);
    } catch (error) {
      copy = null; // an unreadable copy: the file itself is still there
    }
    if (!copy) continue;
    if (copy.stat.mtimeMs >= plain.stat.mtimeMs) {
      await plain.handle.close();
      return { ...copy, encoding: token };
    }
    await copy.handle.close();
  }
  return { ...plain, encoding: null };
}

function send(response, status, text) {
  if (response.headersSent) {
    response.destroy();
    return;
  }
  response.writeHead(status, { "Content-Type": "text/plain; charset=utf-8", "X-Content-Type-Options": "nosniff" });
  response.end(text + "\n");
}

async function answer(root, request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD" }).end();
    return;
  }
  const file = fileOf(root, request.url);
  const type = Types[path.extname(file)];
  if (!type) throw new Refusal(404, "not found");
  const realRoot = await fs.promises.realpath(root);
  const variant = await pickVariant(request, realRoot, file);
  const { handle, stat, encoding } = variant;
  let streaming = false;
  try {
    if (stat.size > MaxFileBytes) throw new Refusal(500, "too large to serve");
    const tag = `"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}${encoding ? "-" + encoding : ""}"`;
    const headers = {
      "Content-Type": type,
      "Cache-Control": Immutable.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
      ETag: tag,
      "Last-Modified": stat.mtime.toUTCString(),
      "X-Content-Type-Options": "nosniff",
      Vary: "Accept-Encoding",
    };
    const asked = request.headers["if-none-match"];
    if (asked && asked.split(",").some((one) => one.trim().replace(/^W\//, "") === tag)) {
      response.writeHead(304, headers).end();
      return;
    }
    if (encoding) headers["Content-Encoding"] = encoding;
    headers["Content-Length"] = stat.size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    // Exactly the bytes the length promised: a file cut short meanwhile ends the connection.
    const stream = handle.createReadStream({ start: 0, end: Math.max(0, stat.size - 1), autoClose: true });
    streaming = true;
    let sent = 0;
    stream.on("data", (chunk) => (sent += chunk.length));
    stream.on("error", () => response.destroy());
    stream.on("end", () => {
      if (sent !== stat.size) response.destroy();
    });
    response.on("close", () => stream.destroy());
    if (stat.size === 0) {
      stream.destroy();
      response.end();
      return;
    }
    stream.pipe(response);
  } finally {
    if (!streaming) await handle.close();
  }
}

// Answers from the files under root as they are at each request.
function createServer(root) {
  root = path.resolve(root);
  const server = http.createServer((request, response) => {
    answer(root, request, response).catch((error) => {
      const status = statusOf(error);
      if (status === 500) console.error(`serve.js: ${request.url}: ${error.message}`);
      send(response, status, status === 404 ? "not found" : status === 403 ? "forbidden" : error instanceof Refusal ? error.message : "cannot be read");
    });
  });
  server.on("clientError", (error, socket) => {
    if (socket.writable) socket.end("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
    else socket.destroy();
  });
  return server;
}

// Resolves with the address once listening.
function listen(server, options) {
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(options.port, options.host, () => {
      const address = server.address();
      const host = address.family === "IPv6" ? `[${address.address}]` : address.address;
      resolve(`http://${host}:${address.port}/`);
    });
  });
}

module.exports = { createServer, listen, parseArguments };

if (require.main === module) {
  let options;
  try {
    options = parseArguments(process.argv.slice(2));
  } catch (error) {
    console.error("serve.js: " + error.message);
    process.exit(2);
  }
  if (!fs.existsSync(path.join(options.root, "index.html"))) {
    console.error(`serve.js: no browser build in ${options.root} (build it with ./play --web)`);
    process.exit(1);
  }
  const server = createServer(options.root);
  listen(server, options).then(
    (address) => {
      console.log(`Tidetown is served at ${address}  (Ctrl-C stops)`);
      if (options.host !== "127.0.0.1" && options.host !== "localhost" && options.host !== "::1")
        console.log("Open to the network given by --host: anyone who can reach this address can play.");
    },
    (error) => {
      console.error(`serve.js: cannot listen on ${options.host}:${options.port}: ${error.message}`);
      process.exit(1);
    }
  );
  // Nothing is written anywhere: stopping at once loses nothing.
  for (const signal of ["SIGINT", "SIGTERM"]) process.on(signal, () => process.exit(0));
}
