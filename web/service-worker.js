// Keeps the app itself for a visit without a network: the page, its code, its data file,
// its manifest and its deployment settings, and each font for another script once the app
// has fetched it. The catalog is the app's business: it keeps
// its own copy in the data folder and starts from it offline.
const CACHE = 'blockshelf-app-v1';
const FILES = ['blockshelf.html', 'blockshelf.js', 'blockshelf.wasm', 'blockshelf.data', 'manifest.webmanifest',
               'config.json'];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
        .then(() => self.clients.claim()));
});

// The app's files: the network first (a new build wins), the kept copy when it fails.
// Everything else (the storage service) goes to the network untouched.
self.addEventListener('fetch', (event) => {
    const url = new URL(event.request.url);
    if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
    const name = url.pathname.split('/').pop() || 'blockshelf.html';
    const font = url.pathname.split('/').slice(-2)[0] === 'fonts';
    if (!FILES.includes(name) && !font) return;
    event.respondWith(fetch(event.request)
        .then((response) => {
            if (response.ok) {
                const copy = response.clone();
                caches.open(CACHE).then((cache) => cache.put(event.request, copy));
            }
            return response;
        })
        .catch(() => caches.match(event.request, { ignoreSearch: true })));
});
