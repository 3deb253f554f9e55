// The page's data package (pack_content.sh lays it out): read as soon as its
// bytes are in, which is usually well before the program has arrived and
// compiled, and put into the program's file system (/content, /fonts) before
// the game starts. The shell starts the download with the page's first bytes
// (Module.contentArrived); a page without it fetches the package here.
// Linked in front of the program (--pre-js). `Module.contentUnpacked` is the
// listing and the files' bytes, for the pictures' early decoding
// (browser_art_decode.js).
(function () {
  var arrived = Module.contentArrived || fetch("index.data").then(function (response) {
    if (!response.ok) throw new Error("index.data: " + response.status);
    return response.arrayBuffer();
  });

  // A 4-byte length, the JSON listing {files: [{path, start, end}]}, then
  // the files, their offsets counted from the end of the listing.
  Module.contentUnpacked = arrived.then(function (buffer) {
    var size = new DataView(buffer).getUint32(0, true);
    var listing = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, size)));
    return { files: listing.files, bytes: new Uint8Array(buffer, 4 + size) };
  });

  // The game starts once every file is in place.
  Module.preRun = [].concat(Module.preRun || [], function () {
    addRunDependency("data package");
    Module.contentUnpacked.then(function (content) {
      content.files.forEach(function (file) {
        var slash = file.path.lastIndexOf("/");
        var folder = file.path.substring(0, slash);
        Module.FS_createPath("/", folder, true, true);
        // The file's bytes stay where they are in the package (no copy).
        Module.FS_createDataFile(folder, file.path.substring(slash + 1),
                                 content.bytes.subarray(file.start, file.end), true, true, true);
      });
      if (Module.markStartup) Module.markStartup("dataUnpackedMs");
      removeRunDependency("data package");
    }, function (e) {
      // The shell has said so to the player; a page without it says it here.
      if (!Module.contentArrived) console.log("The data package could not be loaded: " + e);
    });
  });
})();
