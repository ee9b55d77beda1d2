// The page's service worker: keeps one whole build (the page, its program, content and icons) in a
// cache of that build's own, so every start after the first loads nothing from the network, online
// or off. The build's list of files is written in here when it is staged, so a new build is a new
// worker: the browser installs it beside the running one, downloading the new build whole or
// keeping none of it, and it takes over at once, so the next start opens the new page. Builds
// never mix: every file but the page has its content's hash in its name, so a page of the old
// build still loading meanwhile gets its own files (from its build's cache, kept until a page of
// the new build runs and says so). A file that is not kept goes to the network as usual.
"use strict";

const Build = "BUILD_ID";
const Files = ["BUILD_FILES"];
const Prefix = "tidetown-";
const Cache = Prefix + Build;

// All of the build or none of it: every file is fetched before any is kept, and the page fetched
// must be of this build (the server may have a newer one by now).
async function keepBuild() {
  const responses = await Promise.all(
    Files.map(async (name) => {
      const response = await fetch(name, { cache: name === "./" ? "no-cache" : "default" });
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      return [name, response];
    })
  );
  const page = await responses[0][1].clone().text();
  if (!page.includes(JSON.stringify(Build))) throw new Error("the page served is of another build");
  try {
    const cache = await caches.open(Cache);
    await Promise.all(responses.map(([name, response]) => cache.put(name, response)));
  } catch (error) {
    await caches.delete(Cache);
    throw error;
  }
}

self.addEventListener("install", (event) => event.waitUntil(keepBuild().then(() => self.skipWaiting())));

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

// A page of this build runs: the files of earlier builds are no longer needed by any start.
self.addEventListener("message", (event) => {
  if (!event.data || event.data.running !== Build) return;
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) if (name.startsWith(Prefix) && name !== Cache) await caches.delete(name);
    })()
  );
});

// The page itself is kept under the folder's address: any address of the page (with ?scene=) is it.
function keptRequest(request) {
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return null;
  const scope = new URL(self.registration.scope);
  if (request.mode === "navigate" && (url.pathname === scope.pathname || url.pathname === scope.pathname + "index.html")) return scope.href;
  return url.search ? null : url.href;
}

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const kept = keptRequest(event.request);
  if (!kept) return;
  event.respondWith(
    (async () => {
      // The page is this build's; a hashed name is the same file in whichever build's cache.
      const cache = kept === self.registration.scope ? await caches.open(Cache) : caches;
      return (await cache.match(kept)) || fetch(event.request);
    })()
  );
});
