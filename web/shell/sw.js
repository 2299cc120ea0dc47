// Keeps this build's page so the game starts without a network; the services (the clock, the
// version, the game services) always go to the network and wait for it, as on the desktop.
const CACHE = "tenfold-@BUILD@";
const PAGE = ["./", "index.html", "store.js", "tenfold.js", "tenfold.wasm", "tenfold.data", "manifest.webmanifest", "icon.svg"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(PAGE)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("tenfold-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  const file = url.pathname.split("/").pop();
  if (url.pathname.endsWith("/") || PAGE.includes(file))
    event.respondWith(caches.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request)));
});
