// Keeps one build of the game on the phone so that it starts with no network.
// Each build has its own cache, filled whole before the build is used, so a
// page never gets files of two builds; the cache of an older build goes once
// this one takes over. The build's finishing step fills in the two lines
// below.
const version = "@VERSION@";
const files = @FILES@;
const cacheName = `prickle-${version}`;

self.addEventListener("install", (event) => {
  // "no-cache": the server is asked again, so a build's files never come
  // from the browser's own cache of an older one.
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(files.map((file) => new Request(file, { cache: "no-cache" })))));
});

// A page that has every file of its build in memory lets a waiting build
// take over at once (the page asks after its first frame); otherwise the
// new build waits until no page of the old one is open.
self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
      .filter((name) => name.startsWith("prickle-") && name !== cacheName)
      .map((name) => caches.delete(name)))).then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page itself answers to any query ("?lang=ru", "?bench-frames=600").
  const lookup = request.mode === "navigate"
      ? caches.open(cacheName).then((cache) => cache.match("./"))
      : caches.open(cacheName).then((cache) => cache.match(request, { ignoreSearch: true }));
  event.respondWith(lookup.then((kept) => kept || fetch(request)));
});
