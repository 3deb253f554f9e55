// The browser build's size and speed, next to the native game's:
//   node figures.mjs [--scene Level05] [--frames 1200] [--loads 5] [--slow-loads 3] [--no-bench]
// - what a phone downloads: each file of the site, raw and as sent (its gzip
//   copy when the build made one);
// - the time from opening the page to the first drawn frame of the map
//   (median of several fresh loads on a phone-sized touch screen), and the
//   same on a mid-range phone (Chromium's CPU and network throttling) with
//   the steps on the way: the program fetched and compiled, the data package
//   in, the runtime ready, the game open with its first scene, the first frame;
// - the frame cost of a busy level: the desktop game's bench (its software
//   renderer, scripted drags) run in the page and, when the native `prickle`
//   is built (build/release, or $PRICKLE_NATIVE), natively.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { launchBrowser, phone, root, serve, site } from "./page_server.mjs";

const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const scene = option("scene", "Level05");
const frames = +option("frames", 1200);
const loads = +option("loads", 5);
const slowLoads = +option("slow-loads", 3);
const bench = !process.argv.includes("--no-bench");

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
let rawTotal = 0, gzipTotal = 0;
console.log("Download:");
// What a browser fetches: every file but the gzip copies beside them (which
// are what goes over the wire, counted as "gzipped") and the build's notes.
const fetched = fs.readdirSync(site).filter((name) => !name.endsWith(".gz") && name !== "version.txt");
for (const name of fetched.sort()) {
  const bytes = fs.readFileSync(path.join(site, name));
  // What the server sends: the build's gzip copy, or the file as it is.
  const copy = path.join(site, `${name}.gz`);
  const gzipped = fs.existsSync(copy) ? fs.statSync(copy).size : bytes.length;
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
  const median = (values) => {
    const v = values.filter((x) => x !== undefined).sort((a, b) => a - b);
    return v.length ? Math.round(v[Math.floor(v.length / 2)]) : "-";
  };
  const steps = [["dataFetchedMs", "data in"], ["artDecodedMs", "pictures decoded"],
                 ["programFetchedMs", "program fetched"], ["programCompiledMs", "compiled"],
                 ["programInstantiatedMs", "instantiated"], ["dataUnpackedMs", "data unpacked"],
                 ["runtimeReadyMs", "started"], ["gameOpenedMs", "main done"],
                 ["gameReadyMs", "game open"], ["firstFrameMs", "first frame"]];
  const stepsOf = (runs) =>
    steps.map(([key, name]) => `${name} ${median(runs.map((r) => r[key]))}`).join(", ");
  console.log(`First frame of the map (median of ${loads} loads, ms from the page's start):`);
  console.log(`  ${stepsOf(runs)}`);

  // A mid-range phone, by Chromium's own throttling: the CPU slowed and the
  // network cut down, from opening the page (a fresh visit, or a later one
  // from the service worker's cache) to the first frame of the map.
  const throttled = async ({ cpu, mbit, latencyMs, later = false }) => {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    const bytesPerSecond = (mbit * 1e6) / 8;
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false, latency: latencyMs, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond,
    });
    // A build without a service worker has nothing kept for a later visit.
    later = later && fs.existsSync(path.join(site, "sw.js"));
    if (later) {
      await page.goto(address);
      await page.waitForFunction(() => window.prickle.firstFrameMs() !== null, null, { timeout: 120000 });
      await page.waitForFunction(async () => (await caches.keys()).length === 1 &&
                                     !!(await navigator.serviceWorker.getRegistration())?.active, null,
                                 { timeout: 120000, polling: 500 });
    }
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpu });
    if (later) await page.reload(); else await page.goto(address);
    await page.waitForFunction(() => window.prickle.firstFrameMs() !== null, null, { timeout: 180000 });
    const startup = await page.evaluate(() => window.prickle.startup());
    await context.close();
    return startup;
  };
  console.log(`First frame of the map, throttled (median of ${slowLoads} loads, ms from the page's start):`);
  for (const [name, condition] of [
    ["CPU 4x, 9 Mbit/s, 70 ms, first visit", { cpu: 4, mbit: 9, latencyMs: 70 }],
    ["CPU 4x, 9 Mbit/s, 70 ms, later visit", { cpu: 4, mbit: 9, latencyMs: 70, later: true }],
    ["CPU 6x, 1.6 Mbit/s, 150 ms, first visit", { cpu: 6, mbit: 1.6, latencyMs: 150 }],
  ]) {
    const slow = [];
    for (let i = 0; i < slowLoads; i++) slow.push(await throttled(condition));
    console.log(`  ${name}: ${median(slow.map((r) => r.firstFrameMs))}`);
    console.log(`    ${stepsOf(slow)}`);
  }

  if (bench) {
    const page = await browser.newPage();
    const lines = [];
    page.on("console", (m) => lines.push(m.text()));
    await page.goto(`${address}?bench-frames=${frames}&scene=${scene}`);
    await page.waitForFunction(() => window.prickle.startup().benchExitCode !== undefined, null,
                               { timeout: 280000 });
    console.log("In the page:");
    for (const line of lines.filter((l) => /^(prickle bench|  )/.test(l))) console.log(`  ${line}`);
  }
} finally {
  await browser.close();
  server.close();
}

const native = process.env.PRICKLE_NATIVE || path.join(root, "build/release/app/desktop/prickle");
if (!bench) {
  // the load figures alone
} else if (fs.existsSync(native)) {
  console.log("Native:");
  const out = execFileSync(native, ["--bench-frames", `${frames}`, "--scene", scene], { encoding: "utf8" });
  for (const line of out.trimEnd().split("\n")) console.log(`  ${line}`);
} else {
  console.log(`Native: no ${native}; build it with cmake --preset release`);
}
