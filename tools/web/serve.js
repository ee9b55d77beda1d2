// Serves the browser build (build/web/site) over HTTP, compressed as a phone would get it.
//
//   node tools/web/serve.js [--port N] [--host ADDR] [--root DIR]
//
// Listens on 127.0.0.1 and a free port unless told otherwise, and prints the address. Files are
// read once, gzip-compressed in memory and served with their type; nothing outside the root is
// ever served.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");

const Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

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

// Answers from the files under root, read and compressed on first request and kept after that.
function createServer(root) {
  const cache = new Map();
  function load(file) {
    const stat = fs.statSync(file);
    const known = cache.get(file);
    if (known && known.mtimeMs === stat.mtimeMs && known.size === stat.size) return known;
    const raw = fs.readFileSync(file);
    const entry = { mtimeMs: stat.mtimeMs, size: stat.size, raw, gzip: zlib.gzipSync(raw, { level: 9 }) };
    cache.set(file, entry);
    return entry;
  }
  return http.createServer((request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://page").pathname);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(root, path.normalize(name));
    const type = Types[path.extname(file)];
    if (!file.startsWith(root + path.sep) || !type || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const entry = load(file);
    const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "");
    const body = gzip ? entry.gzip : entry.raw;
    const headers = {
      "Content-Type": type,
      "Content-Length": body.length,
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
      Vary: "Accept-Encoding",
    };
    if (gzip) headers["Content-Encoding"] = "gzip";
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  });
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
