// The page around the game: checks for WebGL 2, downloads the program and the content with a
// loading bar, keeps the canvas sharp at the screen's pixel density, keeps the save folder in the
// browser's storage (IndexedDB) and turns the page being hidden or shown into focus changes.
//
// What a save promises here: the game's save store lives in memory while the game runs, and the
// save folder is copied into IndexedDB after every frame in which a file of it changed, and at
// once when the page is hidden. Each copy is one IndexedDB transaction, so the browser's storage
// holds either the folder as it was before a copy or as it is after it, never a mix: a batch (the
// game's save of all its progress) is there whole or not at all. A reload, or a closed and
// reopened tab, starts from the last copy that completed, normally a frame behind the game.
//
// One build at a time: the page names the hashed files of its own build (the #build data the
// build writes in), and a service worker (sw.js) keeps that build for starts without the network.
// A newer build the worker has fetched meanwhile is the one the next start opens.
//
// One tab at a time: the tab playing holds a Web Lock. Another tab of the game says so and offers
// to play there; asked, the playing tab saves, copies the save folder to the browser's storage,
// stops, and only then lets go of the lock, so the new tab opens the store as the first left it.
//
// window.tidetown shows the page's state to people and tests: state is "loading", "waiting" (open
// elsewhere), "running", "stopped" (another tab took over) or "failed"; frames counts drawn
// frames; firstFrameMs is the time from navigation to the first one; persisted counts completed
// copies of the save folder; build names the build; startup lists the start's phases and the
// milliseconds each held the page.
"use strict";

(function () {
  const SaveFolder = "/save";
  const PlayLock = "tidetown-play";
  const build = JSON.parse(document.getElementById("build").textContent);
  const page = (window.tidetown = {
    build: build.id,
    state: "loading",
    frames: 0,
    firstFrameMs: null,
    persisted: 0,
    startup: [],
    saveError: null,
    message: null,
  });

  const canvas = document.getElementById("game");
  const loading = document.getElementById("loading");
  const fill = loading.querySelector(".fill");
  const message = document.getElementById("message");
  const elsewhere = document.getElementById("elsewhere");

  function fail(title, text) {
    page.state = "failed";
    page.message = title + " " + text;
    loading.hidden = true;
    message.replaceChildren();
    const strong = document.createElement("strong");
    strong.textContent = title;
    message.append(strong, document.createTextNode(text));
    message.hidden = false;
  }

  // Asks the game's own canvas for its context, with the attributes the game asks for: the game
  // then gets this one, and the browser sets up WebGL once (a throwaway context costs as much).
  function hasWebGl2() {
    try {
      return !!canvas.getContext("webgl2", {
        alpha: false,
        depth: true,
        stencil: true,
        antialias: false,
        preserveDrawingBuffer: true,
      });
    } catch (e) {
      return false;
    }
  }

  // The drawing buffer follows the canvas's size on the page in device pixels, so texts are sharp.
  function watchCanvasSize() {
    function apply(width, height) {
      width = Math.max(1, Math.round(width));
      height = Math.max(1, Math.round(height));
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
    }
    function fromLayout() {
      const rect = canvas.getBoundingClientRect();
      const ratio = window.devicePixelRatio || 1;
      apply(rect.width * ratio, rect.height * ratio);
    }
    fromLayout();
    // The layout's size times the density (the device-pixel box that some browsers report is
    // not scaled by an emulated or zoomed density).
    if (typeof ResizeObserver === "function") new ResizeObserver(fromLayout).observe(canvas);
    // A zoom or a move to another screen changes the density without changing the layout.
    window.addEventListener("resize", fromLayout);
  }

  // The safe area (clear of a notch, rounded corners and the system's bars) over the canvas, in
  // CSS pixels: the page's env(safe-area-inset-*) less what lies between the canvas and the
  // screen's edges. The game reads it every frame; it is measured again when the page changes
  // size, the canvas moves with its size, or an inset alone changes (the probe's content box
  // shrinks or grows by it).
  function watchSafeArea(Module) {
    const probe = document.createElement("div");
    probe.id = "safe-area";
    probe.setAttribute("aria-hidden", "true");
    document.body.append(probe);
    const measure = () => {
      const style = getComputedStyle(probe);
      const rect = canvas.getBoundingClientRect();
      const inset = (value) => parseFloat(value) || 0;
      Module.tidetownSafeInsets = [
        Math.max(0, inset(style.paddingTop) - rect.top),
        Math.max(0, inset(style.paddingRight) - (window.innerWidth - rect.right)),
        Math.max(0, inset(style.paddingBottom) - (window.innerHeight - rect.bottom)),
        Math.max(0, inset(style.paddingLeft) - rect.left),
      ];
      page.safeInsets = Module.tidetownSafeInsets;
    };
    measure();
    window.addEventListener("resize", measure);
    window.addEventListener("orientationchange", measure);
    if (typeof ResizeObserver === "function") {
      const observer = new ResizeObserver(measure);
      observer.observe(probe);
      observer.observe(canvas);
    } else setInterval(measure, 1000);
    return measure;
  }

  function showProgress(part) {
    const percent = Math.round(Math.min(1, Math.max(0, part)) * 100);
    fill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
  }

  // Downloads every file at once, reporting the bytes received over the bytes expected. The
  // program (the first file) is compiled while it downloads, and a later start can take the
  // browser's compiled copy of it: resolves with its compiled module and the other files' bytes.
  async function download(files, sizes) {
    const expected = files.reduce((sum, name) => sum + (sizes[name] || 0), 0);
    const received = {};
    const report = () =>
      expected > 0 &&
      showProgress(Object.values(received).reduce((a, b) => a + b, 0) / expected);
    const fetched = async (name) => {
      const response = await fetch(name);
      if (!response.ok) throw new Error(name + ": " + response.status + " " + response.statusText);
      return response;
    };
    const bytesOf = async (name, response) => {
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      const reader = response.body.getReader();
      const chunks = [];
      let length = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        chunks.push(value);
        length += value.length;
        received[name] = length;
        report();
      }
      const bytes = new Uint8Array(length);
      let at = 0;
      for (const chunk of chunks) {
        bytes.set(chunk, at);
        at += chunk.length;
      }
      return bytes.buffer;
    };
    const program = async (name) => {
      const response = await fetched(name);
      if (typeof WebAssembly.compileStreaming !== "function") return WebAssembly.compile(await bytesOf(name, response));
      const counted = bytesOf(name, response.clone());
      const [module] = await Promise.all([WebAssembly.compileStreaming(response), counted]);
      return module;
    };
    const [first, ...rest] = files;
    return Promise.all([program(first), ...rest.map(async (name) => bytesOf(name, await fetched(name)))]);
  }

  // Copies the save folder into IndexedDB when any of its files changed. One copy at a time: a
  // request during a copy runs once that copy is done. settle() resolves once the folder as it is
  // now has been copied; stop() ends all copying.
  function makePersister(Module) {
    let copied = null;
    let copying = false;
    let again = false;
    let stopped = false;
    let waiting = [];
    function stamp() {
      const FS = Module.FS;
      return FS.readdir(SaveFolder)
        .filter((name) => name !== "." && name !== "..")
        .sort()
        .map((name) => {
          const stat = FS.stat(SaveFolder + "/" + name);
          return name + ":" + stat.mtime.getTime() + ":" + stat.size;
        })
        .join("|");
    }
    function settled() {
      const done = waiting;
      waiting = [];
      for (const resolve of done) resolve();
    }
    function persist() {
      if (stopped) return;
      if (copying) {
        again = true;
        return;
      }
      const now = stamp();
      if (now === copied) {
        settled();
        return;
      }
      copying = true;
      Module.FS.syncfs(false, (error) => {
        copying = false;
        if (error) {
          page.saveError = String(error);
          console.error("saves: cannot copy the save folder to the browser's storage:", error);
        } else {
          copied = now;
          page.persisted += 1;
        }
        if (again) {
          again = false;
          persist();
        } else {
          settled();
        }
      });
    }
    persist.settle = () =>
      new Promise((resolve) => {
        waiting.push(resolve);
        if (copying) again = true;
        else persist();
      });
    persist.stop = () => {
      stopped = true;
    };
    return persist;
  }

  // The folder as the browser's storage holds it, before the game opens its store.
  function mountSaves(Module) {
    const FS = Module.FS;
    FS.mkdir(SaveFolder);
    FS.mount(Module.IDBFS, {}, SaveFolder);
    Module.addRunDependency("saves");
    FS.syncfs(true, (error) => {
      if (error) {
        page.saveError = String(error);
        console.error("saves: cannot read the browser's storage; starting afresh:", error);
      }
      Module.removeRunDependency("saves");
    });
  }

  function watchLifecycle(Module, host) {
    const setFocus = (focused) => page.state === "running" && Module._tidetown_set_focus(host, focused ? 1 : 0);
    document.addEventListener("visibilitychange", () => setFocus(!document.hidden));
    window.addEventListener("pagehide", () => setFocus(false));
    window.addEventListener("pageshow", (event) => {
      if (event.persisted && !document.hidden) setFocus(true);
    });
  }

  // Routes the game's standard error: its information lines are information, its errors errors.
  function printErr(text) {
    if (text.startsWith("[info] ")) console.info(text.slice(7));
    else if (text.startsWith("[error] ")) console.error(text.slice(8));
    else console.warn(text);
  }

  // Kept for starts without the network once the game runs (the files are in the browser's
  // cache by then, so keeping them downloads nothing again), and a newer build looked for; found,
  // it is fetched whole meanwhile and the next start opens it. The worker is told this build runs,
  // so it can drop the files of older ones.
  function keepBuild() {
    if (!("serviceWorker" in navigator)) return;
    if (navigator.serviceWorker.controller) navigator.serviceWorker.controller.postMessage({ running: build.id });
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).then(
      (registration) => registration.update().catch(() => {}), // offline: the build it has
      (error) => console.error("offline: the service worker cannot be registered:", error)
    );
  }

  function showElsewhere(onPlayHere) {
    loading.hidden = true;
    const button = elsewhere.querySelector("button");
    button.disabled = false;
    button.onclick = () => {
      button.disabled = true;
      onPlayHere();
    };
    elsewhere.hidden = false;
  }

  // "Play here" in a stopped tab: it starts again, straight to asking the other tab.
  const ChoiceKey = "tidetown-play-here";
  function playHereAgain() {
    try {
      sessionStorage.setItem(ChoiceKey, "1");
    } catch (error) {
      // without the note, the reloaded tab asks once more
    }
    location.reload();
  }
  function takeChoice() {
    try {
      const chosen = sessionStorage.getItem(ChoiceKey) === "1";
      sessionStorage.removeItem(ChoiceKey);
      return chosen;
    } catch (error) {
      return false;
    }
  }

  // Resolves once this tab may play: at once when no other tab does; otherwise after the player
  // chose to play here and the other tab saved and stopped. Browsers without Web Locks play as
  // before, each tab on its own.
  async function claimPlay(channel, held) {
    if (!navigator.locks) return;
    const free = await new Promise((resolve, reject) => {
      navigator.locks
        .request(PlayLock, { ifAvailable: true }, (lock) => {
          resolve(lock !== null);
          return lock ? held : undefined;
        })
        .catch(reject);
    });
    if (free) return;
    // A tab that was stopped and then told to play here again has been reloaded to do so.
    if (!takeChoice()) {
      page.state = "waiting";
      await new Promise((resolve) => showElsewhere(resolve));
      elsewhere.hidden = true;
    }
    loading.hidden = false;
    page.state = "loading";
    const granted = new Promise((resolve, reject) => {
      navigator.locks
        .request(PlayLock, (lock) => {
          resolve();
          return held;
        })
        .catch(reject);
    });
    channel.postMessage("play-here");
    await granted;
  }

  // Another tab asked to play: this one saves, copies the save folder, stops, then lets go.
  function yieldPlay(Module, release) {
    if (page.state !== "running") return false;
    page.state = "stopped";
    Module._tidetown_stop(page.host);
    Module.tidetownPersist.settle().then(() => {
      Module.tidetownPersist.stop();
      release();
      showElsewhere(playHereAgain);
    });
    return true;
  }

  async function start() {
    // Sized first: a canvas resized after its context is made allocates its picture again.
    watchCanvasSize();
    if (!hasWebGl2()) {
      fail(
        "Tidetown needs WebGL 2.",
        "This browser does not offer it, so the game cannot be drawn. An up-to-date browser, " +
          "or one with hardware acceleration turned on in its settings, will show it."
      );
      return;
    }

    const channel = "BroadcastChannel" in window ? new BroadcastChannel(PlayLock) : { postMessage() {}, onmessage: null };
    let release;
    const held = new Promise((resolve) => (release = resolve));
    try {
      await claimPlay(channel, held);
    } catch (error) {
      console.error("tabs: cannot tell whether another tab plays:", error);
    }
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

    let wasm, data;
    try {
      [wasm, data] = await download([build.files["game.wasm"], build.files["game.data"]], build.sizes);
    } catch (error) {
      fail("Tidetown could not be loaded.", "Check the connection and reload the page. (" + error.message + ")");
      return;
    }

    // ?scene=FILE plays another scene file of the content folder, as the desktop's --scene does;
    // ?dev=1 switches the development aids on, as --dev does.
    const query = new URLSearchParams(location.search);
    const scene = query.get("scene");
    let asked = false; // to play elsewhere, before this tab's game ran
    const Module = {
      arguments: (scene ? ["--scene", scene] : []).concat(query.get("dev") === "1" ? ["--dev"] : []),
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(wasm, imports).then(
          (instance) => receive(instance, wasm),
          (error) => fail("Tidetown could not be loaded.", String(error))
        );
        return {};
      },
      getPreloadedPackage: () => data,
      preRun: [() => mountSaves(Module)],
      print: (text) => console.info(text),
      printErr,
      onAbort: (what) => fail("Tidetown stopped.", String(what)),
      tidetownFatal: (text) => fail("Tidetown cannot start.", text),
      // Each phase of the start runs in a task of its own, and shows on the page's timeline.
      tidetownPhase: (name, ms) => {
        page.startup.push({ name, ms });
        if (performance.measure) performance.measure("tidetown " + name, { start: performance.now() - ms, duration: ms });
      },
      tidetownStarted: (host) => {
        page.host = host;
        watchLifecycle(Module, host);
        page.probeSave = (value) => Module._tidetown_probe_save(value);
        page.probeLoad = () => [Module._tidetown_probe_load(0), Module._tidetown_probe_load(1)];
        page.probeState = () => {
          const text = Module._tidetown_probe_state(host);
          const json = Module.UTF8ToString(text);
          Module._free(text);
          return JSON.parse(json);
        };
        page.probeFind = (name) => {
          const text = Module.ccall("tidetown_probe_find", "number", ["number", "string"], [host, name]);
          const json = Module.UTF8ToString(text);
          Module._free(text);
          return JSON.parse(json);
        };
      },
      tidetownFrameDrawn: (frames) => {
        page.frames = frames;
        if (page.firstFrameMs === null) {
          page.firstFrameMs = performance.now();
          page.state = "running";
          loading.hidden = true;
          keepBuild();
          if (asked) yieldPlay(Module, release);
        }
      },
    };
    channel.onmessage = (event) => {
      if (event.data === "play-here" && !yieldPlay(Module, release) && page.state === "loading") asked = true;
    };
    Module.tidetownPersist = makePersister(Module);
    page.measureSafeArea = watchSafeArea(Module);
    window.Module = Module;
    const script = document.createElement("script");
    script.src = build.files["game.js"];
    script.onerror = () => fail("Tidetown could not be loaded.", "Check the connection and reload the page.");
    document.body.append(script);
  }

  start();
})();
