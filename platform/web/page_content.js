// The page's data packages (pack_content.sh lays them out). The first is
// read as soon as its bytes are in, which is usually well before the program
// has arrived and compiled, and put into the program's file system (/content,
// /fonts) before the game starts. The shell starts its download with the
// page's first bytes (Module.contentArrived); a page without it fetches the
// package here. Linked in front of the program (--pre-js).
// `Module.contentUnpacked` is the listing and the files' bytes, for the
// pictures' early decoding (browser_art_decode.js).
//
// The files the first package names as coming later (the Korean font, the
// map's music) are there from the start as empty files, so that every scene
// naming them loads; `Module.fetchLaterFiles()` fetches the second package
// (once; the shell asks after the first frame, or at once for a Korean
// player) and puts its files in their place. `Module.laterFiles` names them
// and `Module.laterFilesState` says how far they are: "waiting", "fetching",
// "in", or "failed" while a failed fetch waits to be tried again; the game
// looks at it every frame (web_game.cpp).
//
// Each package carries the stamp of its build, and the program knows its
// own (finish_site.sh writes it in below): a package of another build (a new
// one put up on the server during a first visit, before any service worker
// keeps the files) is never placed beside this program. A first package of
// another build reloads the page, which then gets the new build whole; a
// later one is refused and asked for again.
(function () {
  var packageBuild = "@PACKAGE_BUILD@";
  function checkBuild(listing, name) {
    if (packageBuild.charAt(0) === "@" || listing.build === packageBuild) return;
    throw new Error(name + " is of another build (" + listing.build + "; this page runs " +
                    packageBuild + ")");
  }
  var arrived = Module.contentArrived || fetch("index.data").then(function (response) {
    if (!response.ok) throw new Error("index.data: " + response.status);
    return response.arrayBuffer();
  });

  // A 4-byte length, the JSON listing {files: [{path, start, end}], later},
  // then the files, their offsets counted from the end of the listing.
  function unpack(buffer, name) {
    var size = new DataView(buffer).getUint32(0, true);
    var listing = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, size)));
    checkBuild(listing, name);
    return { files: listing.files, later: listing.later || [], bytes: new Uint8Array(buffer, 4 + size) };
  }
  Module.contentUnpacked = arrived.then(function (buffer) { return unpack(buffer, "index.data"); });
  Module.contentUnpacked.catch(function (e) {
    // A new build went up between the page and its package: the page is
    // loaded again, once a minute at most, so it runs one build whole.
    if (!/another build/.test(String(e))) return;
    try {
      var key = "prickle-reloaded-for-build";
      var last = +(sessionStorage.getItem(key) || 0);
      if (Date.now() - last < 60000) return;
      sessionStorage.setItem(key, String(Date.now()));
    } catch (ignored) {
      return;  // no way to tell a loop of reloads: the shell's message stands
    }
    location.reload();
  });

  function place(path, bytes) {
    var slash = path.lastIndexOf("/");
    var folder = path.substring(0, slash);
    Module.FS_createPath("/", folder, true, true);
    // The file's bytes stay where they are in the package (no copy).
    Module.FS_createDataFile(folder, path.substring(slash + 1), bytes, true, true, true);
  }

  var placed;  // resolves once the first package's files are in place
  var placedNow = new Promise(function (resolve) { placed = resolve; });

  // The game starts once every file is in place.
  Module.preRun = [].concat(Module.preRun || [], function () {
    addRunDependency("data package");
    Module.contentUnpacked.then(function (content) {
      content.files.forEach(function (file) {
        place(file.path, content.bytes.subarray(file.start, file.end));
      });
      Module.laterFiles = content.later;
      content.later.forEach(function (path) { place(path, new Uint8Array(0)); });
      if (Module.markStartup) Module.markStartup("dataUnpackedMs");
      removeRunDependency("data package");
      placed();
    }, function (e) {
      // The shell has said so to the player; a page without it says it here.
      if (!Module.contentArrived) console.log("The data package could not be loaded: " + e);
    });
  });

  // A replay the page was asked to show ("?replay="): among the files before
  // the program starts.
  if (Module.replayArrived) {
    Module.preRun = [].concat(Module.preRun || [], function () {
      addRunDependency("replay");
      Module.replayArrived.then(function (bytes) {
        Module.FS_createDataFile("/", "replay.replay", new Uint8Array(bytes), true, true, true);
        removeRunDependency("replay");
      }, function () { /* the shell has said so */ });
    });
  }

  // ---- the later package ----
  Module.laterFilesState = "waiting";
  var retryMs = 2000;
  function fetchLater() {
    Module.laterFilesState = "fetching";
    var download = Module.laterArrived || fetch("later.data").then(function (response) {
      if (!response.ok) throw new Error("later.data: " + response.status);
      return response.arrayBuffer();
    });
    Module.laterArrived = null;  // a second try fetches anew
    Promise.all([download, placedNow]).then(function (got) {
      var content = unpack(got[0], "later.data");
      content.files.forEach(function (file) {
        try { Module.FS_unlink(file.path); } catch (e) { /* not named before: placed anew */ }
        place(file.path, content.bytes.subarray(file.start, file.end));
      });
      Module.laterFilesState = "in";
      if (Module.markStartup) Module.markStartup("laterInMs");
    }).catch(function (e) {
      // Offline on a first visit, say: the game goes on without them and
      // they are asked for again, less often each time.
      console.log("The later files could not be loaded (" + e + "); trying again in " + retryMs + " ms");
      Module.laterFilesState = "failed";
      setTimeout(fetchLater, retryMs);
      retryMs = Math.min(retryMs * 2, 30000);
    });
  }
  var asked = false;
  Module.fetchLaterFiles = function () {
    if (asked) return;
    asked = true;
    if (Module.markStartup && !Module.laterArrived) Module.markStartup("laterAskedMs");
    fetchLater();
  };
  // Fetched early by the shell (a Korean player), they go in as soon as they
  // can; a page without the shell has no first frame to wait for.
  if (Module.laterArrived || !Module.contentArrived) placedNow.then(Module.fetchLaterFiles);
})();
