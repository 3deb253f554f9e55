// The page as a phone app, in Chromium on a phone-sized touch screen: it can
// be installed (a valid manifest with its icons), it starts and plays with
// the network cut after one visit, a new build replaces the old one whole,
// the progress is kept when localStorage fails and comes back and when two
// tabs play at once, the browser is asked to keep the storage, the screen
// stays awake only in play, and the phone buzzes when a special piece is
// made, when it goes off and when a level is won, never with the Sound
// switch off. The browser's own functions
// (persist, wake lock, vibrate) are stubbed in the page to see when the game
// calls them.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchBrowser, phone, root, serve, site } from "./page_server.mjs";
import { drag, onCanvas, openGame, playAMove, movesLeft, state, tap, waitForFirstFrame, waitForScene }
  from "./page_actions.mjs";

let server, browser, address, serveFrom;
const consoleErrors = [];

before(async () => {
  assert.ok(fs.existsSync(path.join(site, "sw.js")), `no finished web build in ${site}`);
  ({ server, address, serveFrom } = await serve(site));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const open = (options = {}) => openGame(browser, address, { errors: consoleErrors, ...options });

// Width and height from a PNG's header.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString("latin1"), "PNG");
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

test("the manifest is served and valid, with every icon at its stated size", async () => {
  const page = await open();
  const linked = await page.evaluate(() => document.querySelector("link[rel=manifest]")?.href);
  assert.ok(linked, "the page names no manifest");
  const answer = await page.request.get(linked);
  assert.equal(answer.status(), 200);
  assert.match(answer.headers()["content-type"], /manifest\+json/);
  const manifest = await answer.json();
  assert.equal(manifest.name, "Prickle");
  assert.ok(manifest.short_name && manifest.short_name.length <= 12);
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.orientation, "portrait");
  const pageColour = await page.evaluate(() => document.querySelector("meta[name=theme-color]").content);
  assert.equal(manifest.theme_color, pageColour);
  assert.equal(manifest.background_color, pageColour);
  assert.equal(new URL(manifest.start_url, linked).href, address);
  const sizes = [];
  for (const icon of manifest.icons) {
    const file = await page.request.get(new URL(icon.src, linked).href);
    assert.equal(file.status(), 200, icon.src);
    const { width, height } = pngSize(await file.body());
    assert.equal(`${width}x${height}`, icon.sizes, icon.src);
    sizes.push(`${icon.sizes} ${icon.purpose}`);
  }
  // What Chrome asks for before it offers to install.
  for (const needed of ["192x192 any", "512x512 any", "512x512 maskable"])
    assert.ok(sizes.includes(needed), `no ${needed} icon in ${sizes}`);
  await page.context().close();
});

// Asks the page `check` (an async function of `arg`) until it answers true.
async function waitInPage(page, check, arg, what) {
  for (const end = Date.now() + 20000; Date.now() < end; await page.waitForTimeout(200)) {
    if (await page.evaluate(check, arg)) return;
  }
  const seen = await page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    const names = await caches.keys();
    const sizes = await Promise.all(names.map(async (n) => (await (await caches.open(n)).keys()).length));
    const d = (w) => w && w.state;
    return { controlled: !!navigator.serviceWorker.controller, names, sizes,
             installing: d(r?.installing), waiting: d(r?.waiting), active: d(r?.active) };
  });
  assert.fail(`waited 20 s for ${what}: ${JSON.stringify(seen)}`);
}

// The first visit's worker keeps the build; from the next start on, the
// worker serves the page. Returns once a reload is served by it.
async function keepOffline(page) {
  await waitInPage(page, async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const names = await caches.keys();
    return registration?.active?.state === "activated" && names.length === 1 &&
           (await (await caches.open(names[0])).keys()).length === 10;
  }, null, "the build to be kept");
  await page.reload();
  await waitForFirstFrame(page);
  await waitInPage(page, async () => !!navigator.serviceWorker.controller, null, "the worker to serve the page");
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

test("after one visit the game starts and plays a move with the network cut", async () => {
  const page = await open();
  await keepOffline(page);
  await page.context().setOffline(true);
  await page.reload();
  await waitForFirstFrame(page);
  // The package fetched after the first frame comes from the cache too.
  await page.waitForFunction(() => Module.laterFilesState === "in", null, { timeout: 10000 });
  const lines = await playAMove(page);
  assert.ok(lines.includes("Swap"), "the pieces were not swapped");
  assert.deepEqual(movesLeft(lines).slice(0, 1), [19]);
  await page.context().close();
});

// A copy of the build with one file changed, finished again as the build
// does, so it has its own version.
function anotherBuild() {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), "prickle-build-"));
  for (const name of fs.readdirSync(site)) fs.copyFileSync(path.join(site, name), path.join(copy, name));
  fs.appendFileSync(path.join(copy, "index.html"), "\n<!-- the second build -->\n");
  // Its packages are another packing's, with a stamp of their own.
  for (const name of ["index.data", "later.data"]) {
    const file = path.join(copy, name);
    const bytes = fs.readFileSync(file);
    const at = bytes.indexOf('"build":"') + 9;
    assert.ok(at > 9, `${name} carries no build stamp`);
    bytes.write("5ec0nd".padEnd(16, "0"), at, "latin1");
    fs.writeFileSync(file, bytes);
  }
  execFileSync("bash", [path.join(root, "platform/web/finish_site.sh"), copy, path.join(root, "platform/web/app")]);
  return copy;
}

test("a new build's files replace the old ones whole, and the old cache goes", async () => {
  const page = await open();
  await keepOffline(page);
  const [oldCache] = await cacheNames(page);
  const second = anotherBuild();
  const secondVersion = fs.readFileSync(path.join(second, "version.txt"), "utf8").trim();
  try {
    serveFrom(second);
    // This visit still runs the old build from its cache. The browser looks
    // for a new worker (asked here at once rather than on its own time); the
    // new build, once all its files are in, takes over from the running page.
    await page.reload();
    await waitForFirstFrame(page);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await waitInPage(page, async (v) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === `prickle-${v}`;
    }, secondVersion, "the new build to take over");
    assert.notEqual(oldCache, `prickle-${secondVersion}`);
    // Offline, the next start is the new build, every file from its cache.
    await page.context().setOffline(true);
    await page.reload();
    await waitForFirstFrame(page);
    const seen = await page.evaluate(async () => ({
      caches: await caches.keys(),
      worker: navigator.serviceWorker.controller?.scriptURL,
      text: (await fetch("index.html").then((r) => r.text())).slice(-80),
    }));
    assert.match(seen.text, /the second build/, JSON.stringify(seen));
    const kept = await page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      return Promise.all(["index.html", "index.js", "index.wasm", "index.data"].map(async (name) =>
        (await (await cache.match(name)).arrayBuffer()).byteLength));
    });
    const sizes = ["index.html", "index.js", "index.wasm", "index.data"].map((name) =>
      fs.statSync(path.join(second, name)).size);
    assert.deepEqual(kept, sizes);
  } finally {
    serveFrom(site);
    fs.rmSync(second, { recursive: true, force: true });
    await page.context().close();
  }
});

// No service worker yet: a new build goes up on the server while the first
// visit's later package is on its way, and the page must not put the new
// build's files beside its old program.
test("a new build put up during a first visit is not mixed into the running one", async () => {
  const second = anotherBuild();
  const context = await browser.newContext(phone);
  let deployed;
  const deploy = new Promise((resolve) => { deployed = resolve; });
  await context.route("**/later.data", async (route) => { await deploy; await route.continue(); });
  const page = await context.newPage();
  const said = [];
  page.on("console", (m) => said.push(m.text()));
  try {
    await page.goto(address);
    await waitForFirstFrame(page);
    serveFrom(second);
    deployed();
    await page.waitForFunction(() => ["in", "failed"].includes(window.Module.laterFilesState), null,
                               { timeout: 10000 });
    assert.equal(await page.evaluate(() => window.Module.laterFilesState), "failed",
                 "the new build's later package was put in");
    assert.ok(said.some((line) => /later\.data is of another build/.test(line)), said.join("\n"));
  } finally {
    serveFrom(site);
    fs.rmSync(second, { recursive: true, force: true });
    await context.close();
  }
});

// The same while the first package is on its way: the page loads again and
// runs the new build whole.
test("a new build put up before the first package arrives is run whole after one reload", async () => {
  const second = anotherBuild();
  const context = await browser.newContext(phone);
  let deployed;
  const deploy = new Promise((resolve) => { deployed = resolve; });
  let held = 0;
  await context.route("**/index.data", async (route) => {
    if (held++ === 0) await deploy;
    await route.continue();
  });
  const page = await context.newPage();
  try {
    const loaded = page.goto(address);
    await page.waitForFunction(() => document.readyState !== "loading");
    serveFrom(second);
    deployed();
    await loaded;
    // The second build's page says so in a comment at its end.
    const isSecond = () => new XMLSerializer().serializeToString(document).includes("the second build");
    await page.waitForFunction(isSecond, null, { timeout: 15000 });
    await waitForFirstFrame(page);
    assert.equal(await page.evaluate(() => window.Module.laterFilesState === "failed"), false);
  } finally {
    serveFrom(site);
    fs.rmSync(second, { recursive: true, force: true });
    await context.close();
  }
});

// Stubs navigator.storage.persist to answer `granted`; the page records calls.
const persistStub = (granted) => `
  window.persistCalls = 0;
  navigator.storage.persisted = () => Promise.resolve(false);
  navigator.storage.persist = () => { window.persistCalls++; return Promise.resolve(${granted}); };`;

test("persistent storage is asked for, and a refusal is said once, in the player's language", async () => {
  const page = await open({ initScript: persistStub(false), contextOptions: { locale: "ru-RU" } });
  await page.waitForFunction(() => window.persistCalls === 1, null, { timeout: 5000 });
  await page.waitForFunction(() => !document.getElementById("notice").hidden, null, { timeout: 5000 });
  assert.match(await page.locator("#notice").textContent(), /Браузер может стереть прогресс/);
  // The notice hides nothing of the game: the game steps down below it, its
  // buttons with it, and takes the whole window back once the notice goes.
  await waitForFirstFrame(page);
  const band = await page.locator("#notice").boundingBox();
  const canvas = await page.locator("#canvas").boundingBox();
  const height = await page.evaluate(() => window.innerHeight);
  assert.ok(canvas.y >= band.y + band.height - 0.5, JSON.stringify({ band, canvas }));
  assert.ok(Math.abs(canvas.y + canvas.height - height) < 1, JSON.stringify({ canvas, height }));
  await page.waitForTimeout(300);
  for (const button of ["Camera/Language", "Camera/Sound", "Level01"]) {
    const at = await page.evaluate((path) => window.prickle.where(path), button);
    assert.ok(at && canvas.y + at.y > band.y + band.height, `${button} ${JSON.stringify(at)}`);
  }
  await page.waitForFunction(() => document.getElementById("notice").hidden, null, { timeout: 12000 });
  await page.waitForFunction(() => document.getElementById("canvas").getBoundingClientRect().top === 0);
  const whole = await page.locator("#canvas").boundingBox();
  assert.ok(Math.abs(whole.height - height) < 1, JSON.stringify({ whole, height }));
  await page.reload();
  await waitForFirstFrame(page);
  await page.waitForFunction(() => window.persistCalls === 1, null, { timeout: 5000 });
  await page.waitForTimeout(300);
  assert.equal(await page.locator("#notice").isHidden(), true, "said again on the next start");
  await page.context().close();

  const granted = await open({ initScript: persistStub(true) });
  await granted.waitForFunction(() => window.persistCalls === 1, null, { timeout: 5000 });
  await granted.waitForTimeout(300);
  assert.equal(await granted.locator("#notice").isHidden(), true);
  await granted.context().close();
});

// localStorage that refuses every write while `window.storageFull` is true.
const fullStorage = `
  window.storageFull = true;
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    if (window.storageFull && key.startsWith("prickle/"))
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    return setItem.call(this, key, value);
  };`;

test("a full storage keeps the progress in memory, says so once, and writes it when there is room", async () => {
  const page = await open({ initScript: persistStub(true) + fullStorage });
  await tap(page, "Camera/Sound");
  await page.waitForFunction(() => window.prickle.state().store.Sound === "No", null, { timeout: 5000 });
  await page.waitForFunction(() => !document.getElementById("notice").hidden, null, { timeout: 5000 });
  assert.match(await page.locator("#notice").textContent(), /can't be saved right now/);
  assert.equal(await page.evaluate(() => localStorage.getItem("prickle/Sound")), null);
  // Room again: the waiting write goes in without another move of the player.
  await page.evaluate(() => { window.storageFull = false; document.getElementById("notice").hidden = true; });
  await page.waitForFunction(() => localStorage.getItem("prickle/Sound") === "s:No", null, { timeout: 8000 });
  const kept = (await state(page)).store;
  assert.deepEqual(await page.evaluate(() => window.Module.noticesShown), ["unsaved"]);
  await page.reload();
  await waitForFirstFrame(page);
  assert.deepEqual((await state(page)).store, kept);
  await page.context().close();
});

test("progress the browser cleared from localStorage comes back from the IndexedDB copy", async () => {
  const page = await open();
  await tap(page, "Camera/Sound");
  await page.waitForFunction(() => window.prickle.state().store.Sound === "No", null, { timeout: 5000 });
  const kept = (await state(page)).store;
  await page.waitForTimeout(300);  // the copy is written behind localStorage
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await waitForFirstFrame(page);
  assert.deepEqual((await state(page)).store, kept);
  assert.equal(await page.evaluate(() => localStorage.getItem("prickle/Sound")), "s:No");
  await page.context().close();
});

// An IndexedDB whose writes abort unseen (a full quota) while
// `window.copyFull` is true: each transaction that puts a value is aborted.
const fullCopy = `
  window.copyFull = false;
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (value, key) {
    const request = put.call(this, value, key);
    if (window.copyFull) this.transaction.abort();
    return request;
  };`;

test("an IndexedDB copy that stopped taking writes is not read back over newer progress", async () => {
  const page = await open({ initScript: fullCopy });
  await tap(page, "Camera/Sound");
  await page.waitForFunction(() => window.prickle.state().store.Sound === "No", null, { timeout: 5000 });
  await page.waitForTimeout(300);  // the copy holds "No" now
  await page.evaluate(() => { window.copyFull = true; });
  await tap(page, "Camera/Sound");
  await page.waitForFunction(() => window.prickle.state().store.Sound === "Yes", null, { timeout: 5000 });
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => localStorage.getItem("prickle/Sound")), "s:Yes");
  await page.reload();
  await waitForFirstFrame(page);
  assert.equal((await state(page)).store.Sound, "Yes", "the copy's older value came back");
  assert.equal(await page.evaluate(() => localStorage.getItem("prickle/Sound")), "s:Yes");
  await page.context().close();
});

test("a second tab's writes are read at once by the first, its best stars too", async () => {
  const first = await open();
  const second = await first.context().newPage();
  await second.goto(address);
  await waitForFirstFrame(second);
  await tap(second, "Camera/Sound");
  await first.waitForFunction(() => window.prickle.state().store.Sound === "No", null, { timeout: 5000 });
  await second.evaluate(() => localStorage.setItem("prickle/Level01stars", "i:3"));
  await first.waitForFunction(() => window.prickle.state().store.Level01stars === 3, null, { timeout: 5000 });
  await first.context().close();
});

// Tabs that never hear another tab's writes: the page's storage listener is
// not taken.
const deafToOtherTabs = `
  const listen = window.addEventListener;
  window.addEventListener = function (type, ...rest) {
    if (type !== "storage") return listen.call(this, type, ...rest);
  };`;

// Tab 1 opens the game, tab 2 wins Level01 with 3 stars, then tab 1 wins it
// with 1: the best of 3 stays in both tabs' view and in the storage, also
// where tab 1 never heard tab 2's write and decides from the view it opened
// with. Each win is kept by the results
// card's own call, through the page's test hook.
test("a win of fewer stars in another tab does not lower the best stars", async () => {
  for (const heard of [true, false]) {
    const first = await open({ initScript: heard ? undefined : deafToOtherTabs });
    const second = await first.context().newPage();
    await second.goto(address);
    await waitForFirstFrame(second);
    for (const page of [first, second]) {
      await tap(page, "Level01");
      await waitForScene(page, "Level01");
    }
    const stars = (page) => page.evaluate(() => window.prickle.state().store.Level01stars);
    assert.equal(await second.evaluate(() => window.prickle.keepBestStars(3)), 3);
    if (heard) await first.waitForFunction(() => window.prickle.state().store.Level01stars === 3, null, { timeout: 5000 });
    else {
      await first.waitForTimeout(500);
      assert.equal(await stars(first), undefined, "tab 1 heard the write it was kept from");
    }
    assert.equal(await first.evaluate(() => window.prickle.keepBestStars(1)), 3, `heard: ${heard}`);
    assert.equal(await stars(first), 3, `heard: ${heard}`);
    await first.waitForTimeout(300);  // the copy is written behind localStorage
    for (const page of [first, second])
      assert.equal(await page.evaluate(() => localStorage.getItem("prickle/Level01stars")), "i:3", `heard: ${heard}`);
    assert.equal(await stars(second), 3);
    await first.reload();
    await waitForFirstFrame(first);
    assert.equal(await stars(first), 3, `after a reload, heard: ${heard}`);
    await first.context().close();
  }
});

// The wake lock, stubbed: each request and release goes on window.wakeLog.
const wakeLockStub = `
  window.wakeLog = [];
  Object.defineProperty(navigator, "wakeLock", { value: {
    request(kind) {
      window.wakeLog.push("request " + kind);
      const lock = new EventTarget();
      lock.release = () => { window.wakeLog.push("release"); lock.dispatchEvent(new Event("release")); return Promise.resolve(); };
      return Promise.resolve(lock);
    } } });`;

async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

test("the screen is kept awake in a level, let go when the tab hides and on the map", async () => {
  const page = await open({ initScript: wakeLockStub });
  const log = () => page.evaluate(() => window.wakeLog);
  await page.waitForTimeout(300);
  assert.deepEqual(await log(), [], "asked on the map");
  await tap(page, "Level01");
  await waitForScene(page, "Level01");
  await page.waitForFunction(() => window.wakeLog.length === 1, null, { timeout: 5000 });
  await setHidden(page, true);
  await setHidden(page, false);
  await page.waitForFunction(() => window.wakeLog.length === 3, null, { timeout: 5000 });
  await page.waitForFunction(() => !!window.prickle.where("PauseControl/PauseButton"), null, { timeout: 5000 });
  await tap(page, "PauseControl/PauseButton");
  await page.waitForFunction(() => !!window.prickle.where("PauseControl/PausePanel/Map"), null, { timeout: 5000 });
  await tap(page, "PauseControl/PausePanel/Map");
  await waitForScene(page, "Menu");
  await page.waitForFunction(() => window.wakeLog.length === 4, null, { timeout: 5000 });
  assert.deepEqual(await log(), ["request screen", "release", "request screen", "release"]);
  await page.context().close();
});

// navigator.vibrate, stubbed: each pattern goes on window.buzzes. Level06 is
// open, so its tutorial comes first: a prepared board where the one move
// the hedgehog teaches makes a line of four, then a second board with a row
// piece that the taught move sets off.
const buzzStub = `
  localStorage.setItem("prickle/Level06", "s:Unlock");
  window.buzzes = [];
  navigator.vibrate = (pattern) => { window.buzzes.push(pattern); return true; };`;

// The one move the tutorial board takes, once its pieces have settled.
async function playTheTaughtMove(page, board) {
  await page.waitForFunction((b) => !!window.prickle.where(b) && window.prickle.drag() !== null, board,
                             { timeout: 10000 });
  await page.waitForTimeout(800);
  const planned = await page.evaluate(() => window.prickle.drag());
  await drag(page, await onCanvas(page, planned.from), await onCanvas(page, planned.to));
}

test("the phone buzzes when a special piece is made and when it goes off, and not on the map", async () => {
  const page = await open({ initScript: buzzStub });
  const buzzes = () => page.evaluate(() => window.buzzes);
  // Level06 sits high on the map: a finger scrolls it into view.
  await drag(page, { x: 200, y: 300 }, { x: 200, y: 700 });
  await page.waitForTimeout(1000);
  await tap(page, "Level06");
  await waitForScene(page, "Level06a");
  assert.deepEqual(await buzzes(), [], "a buzz on the map");
  await playTheTaughtMove(page, "BoardOne");
  await page.waitForFunction(() => window.buzzes.length >= 1, null, { timeout: 5000 });
  assert.deepEqual(await buzzes(), [25], "a line of four leaves a special piece");
  await playTheTaughtMove(page, "BoardTwo");
  await page.waitForFunction(() => window.buzzes.length >= 2, null, { timeout: 5000 });
  assert.deepEqual((await buzzes()).slice(0, 2), [25, 40], "the row piece goes off");
  // The packed sounds (ADPCM WAVs) load and play.
  const shown = await state(page);
  assert.ok(shown.sounds.length > 0, "no sound was started");
  assert.deepEqual(shown.log.filter((line) => line.includes("cannot load the sound")), []);
  await page.context().close();
});

// Level01 is won at its last move with 700 points: twenty lines of three
// (the board's own move finder plans each) make at least 1200.
test("the phone buzzes longer when a level is won", async () => {
  const page = await open({ initScript: buzzStub });
  await tap(page, "Level01");
  await waitForScene(page, "Level01");
  const movesMade = () => page.evaluate(() => window.prickle.state().log.filter((l) => l.startsWith("numMoves")).length);
  const won = () => page.evaluate(() => window.buzzes.includes(120));
  for (let tries = 0; tries < 40 && (await movesMade()) < 20 && !(await won()); tries++) {
    await page.waitForFunction(() => window.prickle.drag() !== null, null, { timeout: 10000 });
    const before = await movesMade();
    const planned = await page.evaluate(() => window.prickle.drag());
    await drag(page, await onCanvas(page, planned.from), await onCanvas(page, planned.to));
    // A drag while pieces still fall is refused; the next try plans again.
    await page.waitForFunction((n) => window.prickle.state().log.filter((l) => l.startsWith("numMoves")).length > n,
                               before, { timeout: 3000 }).catch(() => {});
    await page.waitForTimeout(700);
  }
  await page.waitForFunction(() => window.buzzes.includes(120), null, { timeout: 5000 }).catch(() => {});
  const buzzes = await page.evaluate(() => window.buzzes);
  assert.equal(buzzes.filter((b) => b === 120).length, 1, `no single win buzz in [${buzzes}] after ${await movesMade()} moves`);
  assert.deepEqual(buzzes.filter((b) => b !== 120 && b !== 25 && b !== 40), [], "a buzz of another kind");
  await page.context().close();
});

test("with the Sound switch off the phone does not buzz", async () => {
  const page = await open({ initScript: buzzStub + `localStorage.setItem("prickle/Sound", "s:No");` });
  assert.equal((await state(page)).store.Sound, "No");
  await drag(page, { x: 200, y: 300 }, { x: 200, y: 700 });
  await page.waitForTimeout(1000);
  await tap(page, "Level06");
  await waitForScene(page, "Level06a");
  // The taught move makes a special piece; the tutorial then shows its second board.
  await playTheTaughtMove(page, "BoardOne");
  await page.waitForFunction(() => !!window.prickle.where("BoardTwo"), null, { timeout: 10000 });
  await page.waitForTimeout(500);
  assert.deepEqual(await page.evaluate(() => window.buzzes), []);
  await page.context().close();
});

test("no errors on the page's console", () => {
  assert.deepEqual(consoleErrors, []);
});
