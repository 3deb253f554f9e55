// The game's web page in Chromium on a phone-sized touch screen: it loads
// onto the map, a tap opens a level, a finger drag plays a move, progress
// outlives a reload, a browser whose storage is full or switched off still
// plays, and so does a page whose host sends the program with a wrong type;
// the Korean font and the map's music come after the first frame (before it
// for a Korean page) and are used once in. The page's test hook
// (window.prickle) reports what the game holds; only the Korean label is
// compared as pixels.
//
//   PRICKLE_WEB_SITE    the built site (default build/web/site)
//   PRICKLE_CHROMIUM    the browser (default: chromium on PATH)
//   PRICKLE_WEB_SHOTS   a folder for screenshots of the map and a level
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { launchBrowser, phone, serve, site } from "./page_server.mjs";
import { drag, movesLeft, onCanvas, openGame, state, tap, waitForFirstFrame, waitForScene } from "./page_actions.mjs";

const shots = process.env.PRICKLE_WEB_SHOTS;

let server, browser, address;
const consoleErrors = [];
const figures = {};

before(async () => {
  assert.ok(fs.existsSync(path.join(site, "index.html")), `no web build in ${site}`);
  ({ server, address } = await serve(site));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
  if (Object.keys(figures).length) console.log("web figures:", JSON.stringify(figures));
});

async function openPage(initScript) {
  return openGame(browser, address, { initScript, errors: consoleErrors });
}

const countLines = (lines, part) => lines.filter((line) => line.includes(part)).length;

let game;

// The pictures for the docs show the game as on a phone that keeps the page's
// storage (an installed app): no notice that progress may be cleared.
const keptStorage = `navigator.storage.persist = () => Promise.resolve(true);`;

test("the page loads onto the map", async () => {
  game = await openPage(shots ? keptStorage : undefined);
  figures.firstFrameMs = Math.round(await game.evaluate(() => window.prickle.firstFrameMs()));
  const shown = await state(game);
  assert.equal(shown.scene, "Menu");
  assert.equal(await game.locator("#loading.gone").count(), 1, "the loading screen is still up");
  assert.ok(await game.evaluate(() => !!Module.SDL2?.audioContext), "no sound device was opened");
  if (shots) {
    await game.waitForTimeout(500);
    await game.screenshot({ path: path.join(shots, "web-map.png"), scale: "css" });
  }
});

// A phone's browser holds a page's sound back until the first touch. Headless
// Chromium doesn't, so the hold is put on by hand: the tap must lift it.
test("a tap on the sound switch turns sounds off, and lifts the browser's hold on sound", async () => {
  await game.evaluate(() => Module.SDL2.audioContext.suspend());
  assert.equal(await game.evaluate(() => Module.SDL2.audioContext.state), "suspended");
  await tap(game, "Camera/Sound");
  await game.waitForFunction(() => window.prickle.state().store.Sound === "No", null, { timeout: 5000 });
  await game.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, { timeout: 5000 });
});

test("a hidden tab falls silent and sounds again when shown", async () => {
  const audioWhen = (hidden) =>
    game.evaluate(async (h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      document.dispatchEvent(new Event("visibilitychange"));
      await new Promise((r) => setTimeout(r, 200));
      return Module.SDL2.audioContext.state;
    }, hidden);
  assert.equal(await audioWhen(true), "suspended");
  assert.equal(await audioWhen(false), "running");
});

test("a tap on the first level opens it, and a finger drag plays a move", async () => {
  await tap(game, "Level01");
  await waitForScene(game, "Level01");
  // The board fills from above first; a drag planned on falling pieces misses.
  await game.waitForFunction(() => window.prickle.drag() !== null, null, { timeout: 10000 });
  await game.waitForTimeout(2000);
  if (shots) await game.screenshot({ path: path.join(shots, "web-level.png"), scale: "css" });
  const before = (await state(game)).log.length;
  const planned = await game.evaluate(() => window.prickle.drag());
  await drag(game, await onCanvas(game, planned.from), await onCanvas(game, planned.to));
  await game.waitForFunction((n) => window.prickle.state().log.slice(n).some((l) => l.startsWith("numMoves")),
                             before, { timeout: 5000 });
  const lines = (await state(game)).log.slice(before);
  assert.ok(lines.includes("Swap"), "the pieces were not swapped");
  assert.deepEqual(movesLeft(lines).slice(0, 1), [19], "the level did not count the move");

  // What a frame costs the page while the board settles after the move.
  await game.evaluate(() => window.prickle.frameCost());
  await game.waitForTimeout(2000);
  const cost = await game.evaluate(() => window.prickle.frameCost());
  figures.pageFrames = cost.frames;
  figures.pageStepMs = +(cost.stepMs / cost.frames).toFixed(3);
  figures.pageDrawMs = +(cost.drawMs / cost.frames).toFixed(3);
});

test("a reload keeps the progress", async () => {
  const kept = (await state(game)).store;
  assert.equal(kept.Sound, "No");
  await game.reload();
  await waitForFirstFrame(game);
  const shown = await state(game);
  assert.equal(shown.scene, "Menu");
  assert.deepEqual(shown.store, kept);
  await game.context().close();
});

test("a full storage is said once on the log and the game goes on", async () => {
  const page = await openPage(() => {
    Storage.prototype.setItem = function () {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  });
  await tap(page, "Camera/Sound");
  await page.waitForFunction(() => window.prickle.state().store.Sound === "No", null, { timeout: 5000 });
  await tap(page, "Camera/Sound");
  await page.waitForFunction(() => window.prickle.state().store.Sound !== "No", null, { timeout: 5000 });
  const lines = (await state(page)).log;
  assert.equal(countLines(lines, "Browser storage cannot keep"), 1, lines.join("\n"));
  assert.match(lines.find((l) => l.includes("Browser storage cannot keep")), /QuotaExceededError/);
  await tap(page, "Level01");
  await waitForScene(page, "Level01");
  await page.context().close();
});

test("a storage switched off is said once on the log and the game goes on", async () => {
  const page = await openPage(() => {
    Object.defineProperty(window, "localStorage", {
      get() { throw new DOMException("The operation is insecure.", "SecurityError"); },
    });
  });
  // The page's word about its storage takes a band at the top, and the game
  // steps down below it: tap once the game has fitted itself to what is left.
  await page.waitForFunction(() => !document.getElementById("notice").hidden, null, { timeout: 5000 });
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  await page.waitForTimeout(100);
  await tap(page, "Camera/Sound");
  await page.waitForFunction(() => window.prickle.state().store.Sound === "No", null, { timeout: 5000 });
  const lines = (await state(page)).log;
  assert.equal(countLines(lines, "Browser storage is unavailable (SecurityError"), 1, lines.join("\n"));
  assert.equal(countLines(lines, "Browser storage cannot keep"), 0);
  await page.context().close();
});

test("a first visit fetches the program and the data package once each (the early fetch is the one used)", async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const fetched = [];
  page.on("request", (r) => fetched.push(new URL(r.url()).pathname));
  await page.goto(address);
  await waitForFirstFrame(page);
  for (const file of ["/index.wasm", "/index.data", "/index.js"])
    assert.equal(fetched.filter((f) => f === file).length, 1, `${file}: ${fetched}`);
  await context.close();
});

test("a host that sends the program with another type than application/wasm still starts the game", async () => {
  const context = await browser.newContext(phone);
  await context.route("**/index.wasm", async (route) => {
    const answer = await route.fetch();
    await route.fulfill({ response: answer, headers: { ...answer.headers(), "content-type": "application/octet-stream" } });
  });
  const page = await context.newPage();
  page.on("pageerror", (e) => consoleErrors.push(e.message));
  await page.goto(address);
  await waitForFirstFrame(page);
  assert.equal((await state(page)).scene, "Menu");
  await context.close();
});

// The Korean font and the map's music come after the first frame, in a
// package of their own, unless the first frame needs the font.
const laterFile = (files, name) => files.find((f) => f.file.endsWith(name));

test("a page in another language shows its first frame before it asks for the later package", async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const asked = [];
  page.on("request", (r) => asked.push([new URL(r.url()).pathname,
                                        page.evaluate(() => window.prickle?.firstFrameMs()).catch(() => null)]));
  page.on("pageerror", (e) => consoleErrors.push(e.message));
  await page.goto(address);
  await waitForFirstFrame(page);
  await page.waitForFunction(() => Module.laterFilesState === "in", null, { timeout: 10000 });
  const startup = await page.evaluate(() => window.prickle.startup());
  assert.ok(startup.laterAskedMs >= startup.firstFrameMs, JSON.stringify(startup));
  assert.equal(asked.filter(([file]) => file === "/later.data").length, 1);
  const files = await page.evaluate(() => window.prickle.laterFiles());
  assert.deepEqual(files.map((f) => [f.file, f.arrived, f.standIns]),
                   [["/fonts/korean.ttf", true, 0], ["/content/sounds/music.ogg", true, 0]]);
  await context.close();
});

// A Korean page whose later package is held back by the test until `release`.
async function koreanPage(answer) {
  const context = await browser.newContext(phone);
  await context.route("**/later.data", answer);
  // No storage notice over the label the test looks at.
  await context.addInitScript(keptStorage);
  const page = await context.newPage();
  page.on("pageerror", (e) => consoleErrors.push(e.message));
  await page.goto(`${address}?lang=ko`);
  return page;
}

// The Language button's label, "한국어" on a Korean page, as pixels.
async function languageLabel(page) {
  const at = await page.evaluate(() => window.prickle.where("Camera/Language"));
  const canvas = await page.locator("#canvas").boundingBox();
  return page.screenshot({ clip: { x: canvas.x + at.x - 60, y: canvas.y + at.y - 14, width: 120, height: 28 } });
}

test("a Korean page holds its first frame for the Korean font and draws Korean letters", async () => {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const page = await koreanPage(async (route) => { await held; await route.continue(); });
  await page.waitForFunction(() => !!window.prickle.laterFiles()?.length, null, { timeout: 30000 });
  await page.waitForTimeout(1000);
  assert.equal(await page.evaluate(() => window.prickle.firstFrameMs()), null, "shown before the font came");
  assert.ok(laterFile(await page.evaluate(() => window.prickle.laterFiles()), "korean.ttf").standIns > 0);
  release();
  await waitForFirstFrame(page);
  const files = await page.evaluate(() => window.prickle.laterFiles());
  const font = laterFile(files, "korean.ttf");
  assert.equal(font.standIns, 0, JSON.stringify(files));
  assert.ok(font.served > 0 && font.uses > 0, JSON.stringify(files));
  assert.equal((await state(page)).store.lang, "Kor");
  await page.waitForTimeout(300);
  koreanLabel = await languageLabel(page);
  await page.context().close();
});
let koreanLabel;

// Offline on a first visit, say: the page starts without the font and
// music, tries again, and once they are in draws the Korean letters exactly
// as a page that had them from the start, and starts the music.
test("a Korean page whose later package fails at first starts, and takes the font and music when they come", async () => {
  let failing = true;
  const page = await koreanPage((route) => (failing ? route.abort() : route.continue()));
  await waitForFirstFrame(page);
  const files = await page.evaluate(() => window.prickle.laterFiles());
  assert.ok(laterFile(files, "korean.ttf").standIns > 0, JSON.stringify(files));
  await page.waitForTimeout(300);
  const boxes = await languageLabel(page);
  assert.notDeepEqual(boxes, koreanLabel, "the label looks the same without its font");
  // The music switch off and on again: the tune waits for its file.
  await tap(page, "Camera/Music");
  await page.waitForFunction(() => window.prickle.state().store.Music === "No", null, { timeout: 5000 });
  await tap(page, "Camera/Music");
  await page.waitForFunction(() => window.prickle.state().store.Music === "Yes", null, { timeout: 5000 });
  await page.waitForTimeout(200);
  assert.equal(laterFile(await page.evaluate(() => window.prickle.laterFiles()), "music.ogg").standIns, 1);
  failing = false;
  await page.waitForFunction(() => Module.laterFilesState === "in", null, { timeout: 10000 });
  await page.waitForFunction(() => window.prickle.laterFiles().every((f) => f.standIns === 0), null,
                             { timeout: 5000 });
  const music = laterFile(await page.evaluate(() => window.prickle.laterFiles()), "music.ogg");
  assert.equal(music.served, 1);
  assert.equal(music.uses, 1, "the music did not start");
  await page.waitForTimeout(300);
  assert.deepEqual(await languageLabel(page), koreanLabel, "the label differs from one drawn with its font");
  await page.context().close();
});

test("no errors on the page's console", () => {
  assert.deepEqual(consoleErrors, []);
});
