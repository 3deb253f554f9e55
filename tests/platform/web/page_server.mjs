// Serves the built site on 127.0.0.1 and starts Debian's Chromium for the
// browser test and the figures script.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
export const site = path.resolve(process.env.PRICKLE_WEB_SITE || path.join(root, "build/web/site"));

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json", ".png": "image/png",
};

// The address of a server for `folder`; close it with `server.close()`, and
// point it at another build with `serveFrom(folder)`. Like the serve
// command, it sends the build's gzip copy of a file when the browser takes
// gzip. Cross-origin isolation gives the page's clock its finest steps,
// which the frame-cost figures need.
export async function serve(folder = site) {
  let root = folder;
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, "http://page").pathname;
    const file = path.join(root, name === "/" ? "index.html" : path.normalize(name));
    if (!file.startsWith(root + path.sep)) return response.writeHead(404).end();
    const zipped = /gzip/.test(request.headers["accept-encoding"] || "") && fs.existsSync(file + ".gz");
    fs.readFile(zipped ? file + ".gz" : file, (error, bytes) => {
      if (error) return response.writeHead(404).end();
      response.writeHead(200, {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache",
        "Cross-Origin-Opener-Policy": "same-origin",
        "Cross-Origin-Embedder-Policy": "require-corp",
        ...(zipped ? { "Content-Encoding": "gzip" } : {}),
      });
      response.end(bytes);
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    server,
    address: `http://127.0.0.1:${server.address().port}/`,
    serveFrom: (other) => { root = path.resolve(other); },
  };
}

function findChromium() {
  if (process.env.PRICKLE_CHROMIUM) return process.env.PRICKLE_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
}

// Headless, and kept off the network: this machine reaches none. (Headless
// Chromium lets pages play sound before any touch, so the unlocking on a
// phone's first touch cannot be seen here.)
export function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
}

export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
