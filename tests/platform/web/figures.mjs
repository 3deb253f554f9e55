// The browser build's size and speed, next to the native game's:
//   node figures.mjs [--scene Level05] [--frames 1200] [--loads 5]
// - what a phone downloads: each file of the site, raw and gzipped;
// - the time from opening the page to the first drawn frame of the map
//   (median of several fresh loads on a phone-sized touch screen);
// - the frame cost of a busy level: the desktop game's bench (its software
//   renderer, scripted drags) run in the page and, when the native `prickle`
//   is built (build/release, or $PRICKLE_NATIVE), natively.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { launchBrowser, phone, root, serve, site } from "./page_server.mjs";

const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const scene = option("scene", "Level05");
const frames = +option("frames", 1200);
const loads = +option("loads", 5);

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
let rawTotal = 0, gzipTotal = 0;
console.log("Download:");
for (const name of fs.readdirSync(site).sort()) {
  const bytes = fs.readFileSync(path.join(site, name));
  const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
  rawTotal += bytes.length;
  gzipTotal += gzipped;
  console.log(`  ${name.padEnd(12)} ${kb(bytes.length).padStart(12)} raw ${kb(gzipped).padStart(12)} gzipped`);
}
console.log(`  ${"all".padEnd(12)} ${kb(rawTotal).padStart(12)} raw ${kb(gzipTotal).padStart(12)} gzipped`);

const { server, address } = await serve(site);
const browser = await launchBrowser();
try {
  const runs = [];
  for (let i = 0; i < loads; i++) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(address);
    await page.waitForFunction(() => window.prickle.firstFrameMs() !== null, null, { timeout: 30000 });
    runs.push(await page.evaluate(() => window.prickle.startup()));
    await context.close();
  }
  const median = (key) => {
    const v = runs.map((r) => r[key]).sort((a, b) => a - b);
    return Math.round(v[Math.floor(v.length / 2)]);
  };
  console.log(`First frame of the map (median of ${loads} loads, ms from the page's start):`);
  console.log(`  program fetched ${median("programFetchedMs")}, compiled ${median("programCompiledMs")}, ` +
              `started ${median("runtimeReadyMs")}, first frame ${median("firstFrameMs")}`);

  const page = await browser.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  await page.goto(`${address}?bench-frames=${frames}&scene=${scene}`);
  await page.waitForFunction(() => window.prickle.startup().benchExitCode !== undefined, null,
                             { timeout: 280000 });
  console.log("In the page:");
  for (const line of lines.filter((l) => /^(prickle bench|  )/.test(l))) console.log(`  ${line}`);
} finally {
  await browser.close();
  server.close();
}

const native = process.env.PRICKLE_NATIVE || path.join(root, "build/release/app/desktop/prickle");
if (fs.existsSync(native)) {
  console.log("Native:");
  const out = execFileSync(native, ["--bench-frames", `${frames}`, "--scene", scene], { encoding: "utf8" });
  for (const line of out.trimEnd().split("\n")) console.log(`  ${line}`);
} else {
  console.log(`Native: no ${native}; build it with cmake --preset release`);
}
