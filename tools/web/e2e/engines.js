// The page's other engines, from Debian's packages, each in a window under the X display given by
// DISPLAY: WebKit (WebKitGTK's MiniBrowser through its WebDriver, the classic HTTP protocol) and
// Firefox ESR (WebDriver BiDi over its remote port; headless Firefox has no WebGL). Both are
// driven through one small interface: open, evaluate, reload, a second tab, quit.
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");
// The WebSocket client that playwright-core ships (Node 20 has none without a flag).
const { ws: WebSocket } = require("playwright-core/lib/utilsBundle");

const MiniBrowser = ["/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser"].find((file) =>
  fs.existsSync(file)
);

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function until(what, check, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      const value = await check();
      if (value) return value;
    } catch (error) {
      if (Date.now() > end) throw error;
    }
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The body of an async function, run in the page; what it returns comes back as JSON.
function wrapped(body) {
  return `(async () => { ${body} })().then((value) => JSON.stringify(value === undefined ? null : value))`;
}

async function webkit() {
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: "ignore" });
  const call = async (method, route, body) => {
    const response = await fetch(`http://127.0.0.1:${port}${route}`, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body && JSON.stringify(body),
    });
    const answer = await response.json();
    if (answer.value && answer.value.error) throw new Error(`${route}: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  };
  const session = await until("WebKit's WebDriver", () =>
    call("POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: MiniBrowser, args: ["--automation"] } } },
    })
  );
  const id = session.sessionId;
  const at = (route) => `/session/${id}${route}`;
  return {
    name: "WebKit",
    open: (url) => call("POST", at("/url"), { url }),
    reload: () => call("POST", at("/refresh"), {}),
    evaluate: async (body) =>
      JSON.parse(await call("POST", at("/execute/async"), { script: `const done = arguments[0]; ${wrapped(body)}.then(done, (e) => done(JSON.stringify({ thrown: String(e) })));`, args: [] })),
    newTab: async () => {
      const { handle } = await call("POST", at("/window/new"), { type: "tab" });
      return handle;
    },
    switchTo: (handle) => call("POST", at("/window"), { handle }),
    current: () => call("GET", at("/window")),
    quit: async () => {
      await call("DELETE", at("")).catch(() => {});
      driver.kill();
    },
  };
}

async function firefox() {
  const port = await freePort();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tidetown-firefox-"));
  // Service workers and storage on, no first-run pages, nothing fetched from outside.
  fs.writeFileSync(
    path.join(profile, "user.js"),
    [
      'user_pref("browser.shell.checkDefaultBrowser", false);',
      'user_pref("browser.startup.homepage_override.mstone", "ignore");',
      'user_pref("datareporting.policy.dataSubmissionEnabled", false);',
      'user_pref("app.update.enabled", false);',
      'user_pref("dom.serviceWorkers.enabled", true);',
      'user_pref("network.captive-portal-service.enabled", false);',
      'user_pref("browser.safebrowsing.malware.enabled", false);',
      'user_pref("browser.safebrowsing.phishing.enabled", false);',
      'user_pref("extensions.update.enabled", false);',
    ].join("\n")
  );
  const browser = spawn("firefox-esr", ["--remote-debugging-port", String(port), "--profile", profile, "--no-remote", "--new-instance", "about:blank"], {
    stdio: "ignore",
  });
  const socket = await until("Firefox's remote port", () =>
    new Promise((resolve, reject) => {
      const candidate = new WebSocket(`ws://127.0.0.1:${port}/session`);
      candidate.once("open", () => resolve(candidate));
      candidate.once("error", reject);
    })
  );
  let next = 0;
  const waiting = new Map();
  socket.on("message", (data) => {
    const message = JSON.parse(String(data));
    if (message.id === undefined || !waiting.has(message.id)) return;
    const { resolve, reject } = waiting.get(message.id);
    waiting.delete(message.id);
    if (message.type === "error") reject(new Error(`${message.error}: ${message.message}`));
    else resolve(message.result);
  });
  const send = (method, params) =>
    new Promise((resolve, reject) => {
      const id = ++next;
      waiting.set(id, { resolve, reject });
      socket.send(JSON.stringify({ id, method, params }));
    });
  await send("session.new", { capabilities: {} });
  const { contexts } = await send("browsingContext.getTree", {});
  let context = contexts[0].context;
  return {
    name: "Firefox",
    open: (url) => send("browsingContext.navigate", { context, url, wait: "complete" }),
    reload: () => send("browsingContext.reload", { context, wait: "complete" }),
    evaluate: async (body) => {
      const result = await send("script.evaluate", { expression: wrapped(body), target: { context }, awaitPromise: true });
      if (result.type === "exception") throw new Error(result.exceptionDetails.text);
      return JSON.parse(result.result.value);
    },
    newTab: async () => (await send("browsingContext.create", { type: "tab" })).context,
    switchTo: async (handle) => {
      context = handle;
    },
    current: () => context,
    quit: async () => {
      await send("browser.close", {}).catch(() => {});
      socket.close();
      browser.kill();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

module.exports = { webkit, firefox, until, MiniBrowser };
