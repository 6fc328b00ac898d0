// Keeps the last build of the game so that it starts without a network.
// Network first: a new build is seen at once; when the network or the server
// is gone, the kept files answer.
const CACHE = 'tidyrush-__VERSION__';
// The atlas pages of high-density screens are kept where the page that
// registered the worker draws them (it asks for "sw.js?pages=dense").
const DENSE_PAGES = __DENSE_PAGES__;
const FILES = __FILES__.concat(new URL(self.location.href).searchParams.get('pages') === 'dense' ? DENSE_PAGES : []);

// A first visit's page puts the files it loaded into this cache before it
// registers the worker (tidyrush-page.js); only the rest is fetched here.
self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => Promise.all(FILES.map((file) => cache.match(file).then((kept) => kept || cache.add(file)))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('tidyrush-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// "?scene=Room" and the like choose inside the game; the file is the same.
function keyOf(request) {
  const url = new URL(request.url);
  return url.origin + url.pathname;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok && response.type === 'basic') {
          const copy = response.clone();
          event.waitUntil(caches.open(CACHE).then((cache) => cache.put(keyOf(request), copy)));
        }
        return response;
      })
      .catch(() => caches.match(keyOf(request)).then((kept) => kept || Response.error())));
});
