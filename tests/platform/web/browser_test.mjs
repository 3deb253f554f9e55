// The game's web page in Chromium on a phone-sized touch screen: it loads
// onto the map, a tap opens a level, a finger drag plays a move, progress
// outlives a reload, a browser whose storage is full or switched off still
// plays, and so does a page whose host sends the program with a wrong type;
// the Korean font and the map's music come after the first frame (before it
// for a Korean page) and are used once in. The page's test hook
// (window.prickle) reports what the game holds; only the Korean label is
// compared as pixels. A page asked for a replay ("?replay=FILE") shows that
// play at its pace instead of the game, with buttons a finger pauses, steps
// and speeds it with, and refuses one of other content; a level played to
// its end is kept in the page, listed by "?replays" to download and watch.
//
//   PRICKLE_WEB_SITE    the built site (default build/web/site)
//   PRICKLE_CHROMIUM    the browser (default: chromium on PATH)
//   PRICKLE_WEB_SHOTS   a folder for screenshots of the map and a level
//   PRICKLE_SIM         the native prickle-sim that saves a play to replay and
//                       plays the page's kept play (default build/release/tools/sim/prickle-sim)
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchBrowser, phone, root, serve, site } from "./page_server.mjs";
import { drag, movesLeft, onCanvas, openGame, state, tap, waitForFirstFrame, waitForNoticeBand, waitForScene } from "./page_actions.mjs";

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
  await waitForNoticeBand(page);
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
  await waitForNoticeBand(page);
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

// A losing play of Level15 by the goal bot, saved by the native bench from
// the same content the page packs.
function simulator() {
  const sim = process.env.PRICKLE_SIM || path.join(root, "build/release/tools/sim/prickle-sim");
  assert.ok(fs.existsSync(sim), `no native prickle-sim at ${sim} to save or play a replay with`);
  return sim;
}

function savedLoss() {
  const sim = simulator();
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "prickle-replay-"));
  execFileSync(sim, ["simulate", "--content", path.join(root, "content"), "--scene", "Level15",
                     "--plays", "20", "--save", folder, "--limit", "1"], { stdio: "ignore" });
  const file = fs.readdirSync(folder)[0];
  const text = fs.readFileSync(path.join(folder, file), "utf8");
  fs.rmSync(folder, { recursive: true });
  return text;
}

async function replayPage(text) {
  const context = await browser.newContext(phone);
  await context.route("**/plays/test.replay", (route) => route.fulfill({ body: text }));
  const page = await context.newPage();
  page.on("pageerror", (e) => consoleErrors.push(e.message));
  await page.goto(`${address}?replay=plays/test.replay`);
  return page;
}

test("a page asked for a replay shows the play move by move to its end, on a store of its own", async () => {
  const text = savedLoss();
  const moves = text.split("\n").filter((line) => line.startsWith("move ")).length;
  const page = await replayPage(text);
  await waitForFirstFrame(page);
  assert.equal((await state(page)).scene, "Level15");
  // At the play's pace: a few seconds for its moves.
  await page.waitForFunction((n) => document.title.includes(`move ${n} of ${n}`), moves, { timeout: 30000 });
  const title = await page.title();
  assert.ok(!title.includes("refused"), title);
  // The game's keys are "prickle/…" (the page's own notices "prickle-page/…").
  const kept = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("prickle/")));
  assert.deepEqual(kept, [], "a replay keeps nothing in the player's store");
  await page.context().close();
});

test("a page asked for a replay of other content says so and does not start", async () => {
  const text = savedLoss().replace(/^content .*$/m, "content 0000000000000000");
  const page = await replayPage(text);
  await page.waitForFunction(() => /has changed since the play was recorded/.test(
    document.getElementById("status").textContent), null, { timeout: 30000 });
  await page.context().close();
});

// Plays the open level to its end with a finger, one move that makes a line
// after another, each once the board has settled from the last.
async function playToTheEnd(page) {
  for (let tries = 0; tries < 80; tries++) {
    if ((await page.evaluate(() => window.prickle.keptReplays())).length > 0) return;
    const planned = await page.evaluate(() => window.prickle.drag());
    if (planned) {
      const before = (await state(page)).log.length;
      await drag(page, await onCanvas(page, planned.from), await onCanvas(page, planned.to));
      await page.waitForFunction((n) => window.prickle.state().log.slice(n).some((l) => l.startsWith("numMoves")),
                                 before, { timeout: 3000 }).catch(() => {});
    }
    await page.waitForTimeout(1200);
  }
  assert.fail("the level did not end");
}

const replayStatus = (page) => page.evaluate(() => window.prickle.replayControl(""));
// "replay Level15, move 3 of 14, frame 120, paused": [move, moves, frame].
const whereInReplay = (status) => status.match(/move (\d+) of (\d+), frame (\d+)/).slice(1).map(Number);

test("a level a person plays to its end in the page is kept, to download and to watch again", async () => {
  const page = await openPage();
  await tap(page, "Level01");
  await waitForScene(page, "Level01");
  await page.waitForFunction(() => window.prickle.drag() !== null, null, { timeout: 10000 });
  await page.waitForTimeout(2000);
  // A page whose frames come unevenly: the main thread busy for 40 to 110 ms
  // now and then, as on a phone doing other work.
  await page.evaluate(() => {
    let n = 0;
    setInterval(() => {
      const until = performance.now() + 40 + 70 * ((n++ * 7) % 5) / 4;
      while (performance.now() < until);
    }, 270);
  });
  await playToTheEnd(page);
  const kept = await page.evaluate(() => window.prickle.keptReplays());
  assert.equal(kept.length, 1);
  const [{ name, text }] = kept;
  assert.match(name, /^\d{8}-\d{6}-0-Level01\.replay$/);
  assert.match(text, /^prickle-replay 1\nscene Level01\n/);
  assert.match(text, /^player person$/m);
  assert.match(text, /^outcome (won|lost) /m);
  const moves = text.split("\n").filter((line) => line.startsWith("move ")).length;
  assert.ok(moves >= 1, text);
  assert.match(text, /^screen \d/m, "the page's frames are kept with the play");
  // The desktop game's replay text: the native tool plays it on the page's
  // own frames to the page's outcome, frames and all.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "prickle-kept-"));
  fs.writeFileSync(path.join(folder, name), text);
  const replayed = spawnSync(simulator(), ["play", "--content", path.join(root, "content"), "--replay",
                                           path.join(folder, name)], { encoding: "utf8" });
  fs.rmSync(folder, { recursive: true });
  assert.equal(replayed.status, 0, replayed.stdout + replayed.stderr);
  assert.match(replayed.stdout, /, as recorded\n$/, replayed.stdout);

  // The designer's way out: "?replays" lists it, each play downloads as its file.
  await page.goto(`${address}?replays`);
  await page.waitForSelector("#replays li");
  assert.equal(await page.locator("#replays li").count(), 1);
  assert.equal(await page.locator("#replays li .name").textContent(), name);
  const [download] = await Promise.all([page.waitForEvent("download"),
                                        page.locator("#replays li a[download]").tap()]);
  assert.equal(download.suggestedFilename(), name);
  assert.equal(fs.readFileSync(await download.path(), "utf8"), text);

  // Watched again from the list: the same moves on the same level, sped up by a finger.
  await page.locator("#replays li a", { hasText: "Watch" }).tap();
  await waitForFirstFrame(page);
  assert.equal((await state(page)).scene, "Level01");
  for (let i = 0; i < 4; i++) await page.locator("#replay-faster").tap();
  await page.waitForFunction((n) => document.title.includes(`move ${n} of ${n}`), moves, { timeout: 60000 });
  assert.ok(!(await page.title()).includes("refused"), await page.title());
  await page.context().close();
});

test("the page keeps the newest 300 plays, downloads them all at once, and says so of a kept play it lacks", async () => {
  const page = await openPage();
  const play = (i) => ({ name: `20270104-1530${String(i).padStart(3, "0")}-0-Level01.replay`,
                         text: `prickle-replay 1\nscene Level01\noutcome lost score_short score ${i}\n` });
  await page.evaluate(async (plays) => {
    for (const p of plays) await Module.keptReplays.keep(p.name, p.text, 300);
  }, Array.from({ length: 305 }, (_, i) => play(i)));
  const kept = await page.evaluate(() => window.prickle.keptReplays());
  assert.equal(kept.length, 300);
  assert.deepEqual(kept[0], play(5), "the oldest were not the ones let go");
  assert.deepEqual(kept[299], play(304));

  await page.goto(`${address}?replays`);
  await page.waitForSelector("#replays li");
  assert.equal(await page.locator("#replays h1").textContent(), "300 plays kept in this browser");
  assert.equal(await page.locator("#replays li .name").first().textContent(), play(304).name, "not the newest first");
  assert.equal(await page.locator("#replays li .outcome").first().textContent(), "lost (score short), score 304");
  // All at once as one tar file, which unpacks to the folder calibrate reads.
  const [download] = await Promise.all([page.waitForEvent("download"), page.locator("#download-all").tap()]);
  assert.match(download.suggestedFilename(), /^prickle-replays-20270104-153030\.tar$/);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "prickle-kept-"));
  execFileSync("tar", ["xf", await download.path(), "-C", folder]);
  const unpacked = fs.readdirSync(folder).sort();
  assert.deepEqual(unpacked, kept.map((p) => p.name));
  assert.equal(fs.readFileSync(path.join(folder, play(123).name), "utf8"), play(123).text);
  fs.rmSync(folder, { recursive: true });

  await page.goto(`${address}?replay=kept:nothing.replay`);
  await page.waitForFunction(() => /keeps no play named nothing\.replay/.test(
    document.getElementById("status").textContent), null, { timeout: 30000 });
  await page.context().close();
});

test("a replay's buttons pause it, step it and speed it up by touch, each a finger's size", async () => {
  const page = await replayPage(savedLoss());
  await waitForFirstFrame(page);
  // Every button takes a fingertip and its word is readable; the game ends above the bar.
  for (const button of await page.locator("#replay-controls button").all()) {
    const box = await button.boundingBox();
    assert.ok(box.width >= 44 && box.height >= 44, `${await button.textContent()}: ${JSON.stringify(box)}`);
    assert.ok(parseFloat(await button.evaluate((b) => getComputedStyle(b).fontSize)) >= 11);
  }
  assert.ok(parseFloat(await page.locator("#replay-status").evaluate((b) => getComputedStyle(b).fontSize)) >= 11);
  const canvas = await page.locator("#canvas").boundingBox();
  const bar = await page.locator("#replay-controls").boundingBox();
  assert.ok(canvas.y + canvas.height <= bar.y + 0.5, `${JSON.stringify(canvas)} ${JSON.stringify(bar)}`);

  await page.locator("#replay-pause").tap();
  let shown = await replayStatus(page);
  assert.ok(shown.paused, shown.status);
  assert.equal(await page.locator("#replay-pause").textContent(), "Go on");
  const [, moves, frame] = whereInReplay(shown.status);
  await page.waitForTimeout(300);
  assert.equal(whereInReplay((await replayStatus(page)).status)[2], frame, "a paused replay went on");
  await page.locator("#replay-step").tap();
  await page.waitForFunction((f) => / frame (\d+)/.exec(window.prickle.replayControl("").status)[1] == f + 1,
                             frame, { timeout: 5000 });
  const [move] = whereInReplay((await replayStatus(page)).status);
  await page.locator("#replay-next").tap();
  await page.waitForFunction((m) => / move (\d+) of/.exec(window.prickle.replayControl("").status)[1] == m + 1,
                             move, { timeout: 10000 });
  shown = await replayStatus(page);
  assert.ok(shown.paused, "the replay goes on past the next move: " + shown.status);
  assert.ok(whereInReplay(shown.status)[0] <= moves);

  await page.locator("#replay-pause").tap();
  await page.locator("#replay-faster").tap();
  await page.locator("#replay-faster").tap();
  await page.locator("#replay-slower").tap();
  shown = await replayStatus(page);
  assert.equal(shown.speed, 2);
  assert.ok(!shown.paused);
  await page.waitForFunction(() => / 2x$/.test(document.title), null, { timeout: 5000 });
  assert.match(await page.locator("#replay-status").textContent(), / 2x$/);
  await page.context().close();
});

test("no errors on the page's console", () => {
  assert.deepEqual(consoleErrors, []);
});
