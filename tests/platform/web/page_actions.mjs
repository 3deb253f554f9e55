// What a player does on the game's page, for the browser tests: open it on a
// phone-sized touch screen, tap an object, drag a finger, wait for a scene.
// The page's test hook (window.prickle) says where objects are.
import assert from "node:assert/strict";
import { phone } from "./page_server.mjs";

// A phone-sized page of its own in `browser`; `initScript` runs before the
// page's own code; console errors go to `errors`.
export async function openGame(browser, address, { initScript, errors, contextOptions } = {}) {
  const context = await browser.newContext({ ...phone, ...contextOptions });
  if (initScript) await context.addInitScript(initScript);
  const page = await context.newPage();
  if (errors) {
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    page.on("pageerror", (e) => errors.push(e.message));
  }
  await page.goto(address);
  await waitForFirstFrame(page);
  return page;
}

export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.prickle.firstFrameMs() !== null, null, { timeout: 30000 });
}

export const state = (page) => page.evaluate(() => window.prickle.state());

// Page coordinates of a game object, for a finger to land on. The game can
// move under the finger (a word from the page takes a band at the top and
// the game steps down below it a frame later), so the point is read until
// two readings a couple of frames apart agree.
export async function pointOf(page, objectPath) {
  const read = () => page.evaluate((p) => {
    const at = window.prickle.where(p);
    const box = document.getElementById("canvas").getBoundingClientRect();
    return at && { x: box.left + at.x, y: box.top + at.y };
  }, objectPath);
  const frames = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  let at = await read();
  for (let tries = 0; tries < 20; tries++) {
    await frames();
    const again = await read();
    if (at && again && Math.abs(at.x - again.x) < 0.5 && Math.abs(at.y - again.y) < 0.5) break;
    at = again;
  }
  assert.ok(at, `${objectPath} is not on screen`);
  return at;
}

export async function onCanvas(page, at) {
  const canvas = await page.locator("#canvas").boundingBox();
  return { x: canvas.x + at.x, y: canvas.y + at.y };
}

// The page's word about its storage takes a band at the top while it is up,
// and the game steps down below it: a finger aimed before the game has
// fitted itself to what is left would land beside its object.
export async function waitForNoticeBand(page) {
  await page.waitForFunction(() => !document.getElementById("notice").hidden, null, { timeout: 5000 });
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  await page.waitForTimeout(100);
}

export async function tap(page, objectPath) {
  const at = await pointOf(page, objectPath);
  await page.touchscreen.tap(at.x, at.y);
}

// One finger pressed at `from`, slid to `to` over a few frames, lifted.
export async function drag(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, at) =>
    cdp.send("Input.dispatchTouchEvent", { type, touchPoints: at ? [{ x: at.x, y: at.y, id: 1 }] : [] });
  await touch("touchStart", from);
  for (let step = 1; step <= 4; step++) {
    await page.waitForTimeout(20);
    await touch("touchMove", { x: from.x + ((to.x - from.x) * step) / 4, y: from.y + ((to.y - from.y) * step) / 4 });
  }
  await touch("touchEnd");
  await cdp.detach();
}

export async function waitForScene(page, name) {
  await page.waitForFunction((n) => window.prickle.state().scene === n, name, { timeout: 15000 });
}

// Opens Level01 from the map and plays one move that makes a line; returns
// the log lines the move wrote.
export async function playAMove(page) {
  await tap(page, "Level01");
  await waitForScene(page, "Level01");
  // The board fills from above first; a drag planned on falling pieces misses.
  await page.waitForFunction(() => window.prickle.drag() !== null, null, { timeout: 10000 });
  await page.waitForTimeout(2000);
  const before = (await state(page)).log.length;
  const planned = await page.evaluate(() => window.prickle.drag());
  await drag(page, await onCanvas(page, planned.from), await onCanvas(page, planned.to));
  await page.waitForFunction((n) => window.prickle.state().log.slice(n).some((l) => l.startsWith("numMoves")),
                             before, { timeout: 5000 });
  return (await state(page)).log.slice(before);
}

export const movesLeft = (lines) =>
  lines.filter((l) => l.startsWith("numMoves - _movesUsed= ")).map((l) => +l.split("= ")[1]);
