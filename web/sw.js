// The service worker: keeps one version of the game's files for playing offline. The build
// (cmake/web_pack.cmake) writes the list of files and the version, a hash of all their contents,
// into this file, so a new build is a new worker with a cache of its own. It fetches the whole
// list when it installs and, once in charge, deletes the caches of other versions; every file
// the list names is served from this version's cache, so a page never mixes files of two builds.
// The status text is the one file asked for on the network first (it may change between builds),
// from the cache when offline. Anything else goes to the network as if there were no worker.
"use strict";
var VERSION = "@FLAIL_VERSION@";
var FILES = @FLAIL_FILES@;
var FRESH = ["remote_status.txt"];
var CACHE = "flail-" + VERSION;

self.addEventListener("install", function (event) {
  // A new version waits for no page: the page registers this worker only after it has loaded all
  // it needs, and every later load takes all its files from one cache.
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: "reload" }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf("flail-") === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

/// The listed file a request is for ("" for the page itself at its folder), or null.
function listed(request) {
  if (request.method !== "GET") return null;
  var url = new URL(request.url);
  var scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return null;
  var name = url.pathname.slice(scope.pathname.length) || "index.html";
  return FILES.indexOf(name) >= 0 ? name : null;
}

self.addEventListener("fetch", function (event) {
  var name = listed(event.request);
  if (!name) return;
  if (FRESH.indexOf(name) >= 0) {
    event.respondWith(fetch(event.request).catch(function () {
      return caches.open(CACHE).then(function (cache) { return cache.match(name); });
    }));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (hit) { return hit || fetch(event.request); });
  }));
});
