// The offline cache: on install it keeps the page, its scripts, the wasm and
// the data package of this build; every later visit is served from there
// first, so the game starts without a network. scripts/web writes the build's
// own name into CACHE, so a new build installs anew and drops the old copy.
'use strict';
const CACHE = 'reefshot-@BUILD@';
const FILES = ['./', 'index.html', 'page.js', 'reefshot.js', 'reefshot.wasm', 'reefshot.data'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('reefshot-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address may carry a query (?scene=Play): the cached page serves it.
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)));
});
