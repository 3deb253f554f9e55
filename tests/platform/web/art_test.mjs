// The page's pictures: drawn by the browser's own SVG renderer, and by the
// game's rasteriser where the browser has nothing, so none is ever missing.
// The page's hook `window.prickle.art()` counts what each one drew.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { launchBrowser, serve, site } from "./page_server.mjs";
import { openGame, state, tap, waitForScene } from "./page_actions.mjs";

let server, browser, address;

before(async () => {
  ({ server, address } = await serve(site));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const art = (page) => page.evaluate(() => window.prickle.art());

test("the map's and a level's pictures are drawn by the browser", async () => {
  const errors = [];
  const page = await openGame(browser, address, { errors });
  const onTheMap = await art(page);
  assert.equal(onTheMap.failed, 0, "an SVG did not decode");
  assert.ok(onTheMap.decoded > 0, "no SVG decoded");
  assert.ok(onTheMap.drawn > 0, "the browser drew nothing");
  assert.equal(onTheMap.notDrawn, 0, "a picture of the map was left to the game's rasteriser");
  await tap(page, "Level01");
  await waitForScene(page, "Level01");
  const inALevel = await art(page);
  assert.ok(inALevel.drawn > onTheMap.drawn, "the level's pictures were not drawn by the browser");
  assert.equal(inALevel.notDrawn, 0);
  assert.deepEqual(errors, []);
  await page.context().close();
});

test("a browser that cannot decode the pictures still shows the game, drawn by its own rasteriser", async () => {
  const page = await openGame(browser, address, {
    initScript: () => {
      HTMLImageElement.prototype.decode = () => Promise.reject(new Error("no decoding here"));
    },
  });
  const figures = await art(page);
  assert.ok(figures.failed > 0 && figures.decoded === 0, JSON.stringify(figures));
  assert.equal(figures.drawn, 0);
  assert.ok(figures.notDrawn > 0, "the game's rasteriser was not asked");
  assert.equal((await state(page)).scene, "Menu");
  await page.context().close();
});
