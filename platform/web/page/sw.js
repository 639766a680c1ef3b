// Keeps the site for offline play: the first visit stores every file the pages need, and
// each request then goes to the network first (so a new build is seen at once) and to the
// stored copy when the network is gone. The site's build writes the list of files in, as
// each of its programs and pages names its own.
"use strict";
const store = "zfdk";
const files = [@FILES@];

self.addEventListener("install", (e) => {
    e.waitUntil(caches.open(store).then((c) => c.addAll(files)).then(() => self.skipWaiting()));
});
self.addEventListener("activate", (e) => e.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (e) => {
    if (e.request.method !== "GET" || !e.request.url.startsWith(self.location.origin)) {
        return;
    }
    e.respondWith(fetch(e.request).then((response) => {
        if (response.ok) {
            const copy = response.clone();
            caches.open(store).then((c) => c.put(e.request, copy));
        }
        return response;
    }).catch(() => caches.match(e.request, {ignoreSearch: true}).then(
        (stored) => stored || Response.error())));
});
