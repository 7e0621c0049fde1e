// Runs inside the game's module before main: the saved profile lives in the browser's IndexedDB,
// mounted where the game keeps its data folder, and is read back before the game starts. Any
// write to that folder schedules a flush back to IndexedDB; hiding or leaving the page flushes at
// once, because a phone may close a background tab without another word.
var FLAIL_DATA_ROOT = "/persistent";
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.FLAIL_ASSETS = "/assets"; // packed into flail.data there (cmake/web.cmake)
  FS.mkdir(FLAIL_DATA_ROOT);
  FS.mount(IDBFS, {}, FLAIL_DATA_ROOT);
  addRunDependency("flail-profile");
  FS.syncfs(true, function (err) {
    if (err) console.warn("[flail] WARN the saved profile could not be read:", err);
    removeRunDependency("flail-profile");
  });

  var dirty = false, syncing = false, timer = 0;
  function underRoot(path) {
    return typeof path === "string" && path.indexOf(FLAIL_DATA_ROOT + "/") === 0;
  }
  // For the page and its test: whether a change is still on its way to IndexedDB, and how many
  // writes to it have finished.
  function note() { Module.flailUnsaved = dirty || syncing; }
  Module.flailUnsaved = false;
  Module.flailSaves = 0;
  function flush() {
    timer = 0;
    if (!dirty) return;
    if (syncing) { later(); return; }
    dirty = false;
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) { console.warn("[flail] WARN the profile could not be saved:", err); dirty = true; later(); }
      else Module.flailSaves++;
      note();
    });
    note();
  }
  function later() { if (!timer) timer = setTimeout(flush, 200); }
  function mark(path) { if (underRoot(path)) { dirty = true; later(); note(); } }
  // Every change to a file goes through one of these; wrapping them is cheaper than a timer walk.
  ["write", "truncate", "ftruncate", "unlink", "rename", "mkdir", "rmdir", "open"].forEach(function (name) {
    var original = FS[name];
    FS[name] = function (a, b) {
      var path = name === "ftruncate" ? (FS.getStream(a) || {}).path : (a && typeof a === "object") ? a.path : a;
      if (name === "open" && !(typeof b === "number" ? (b & 3) : /[wa+]/.test(b))) return original.apply(this, arguments);
      var result = original.apply(this, arguments);
      mark(path);
      if (name === "rename") mark(b);
      return result;
    };
  });
  Module.flailFlush = function () { dirty = true; flush(); };
  // On window, so it runs after the game's own handler on the document (which may still save).
  window.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") Module.flailFlush();
  });
  window.addEventListener("pagehide", function () { Module.flailFlush(); });
});
