// The plays people finished in this page, kept as replays (the text the
// desktop game writes to its replays folder) in the page's own IndexedDB
// database "prickle-replays", one record a play under its file name; the
// names begin with the time, so the oldest sort first and the newest few
// hundred stay. Nothing is sent anywhere. Linked in front of the program
// (--pre-js), before page_content.js, which takes the replay asked for.
//
// `Module.keptReplays.keep(name, text, most)` keeps one (the game calls it),
// `.list()` resolves with [{name, text}] oldest first, `.read(name)` with
// one's bytes. A page opened with "?replays" (the shell sets
// Module.keptReplaysPage) shows the list instead of the game, each play to
// download as its file or to watch ("?replay=kept:NAME"), and all of them
// at once as one tar file.
(function () {
  var databaseName = "prickle-replays";
  var tableName = "plays";
  var opened = null;

  function open() {
    if (opened) return opened;
    opened = new Promise(function (resolve, reject) {
      if (typeof indexedDB === "undefined") return reject(new Error("this browser has no IndexedDB"));
      var opening = indexedDB.open(databaseName, 1);
      opening.onupgradeneeded = function () { opening.result.createObjectStore(tableName); };
      opening.onsuccess = function () { resolve(opening.result); };
      opening.onerror = function () { reject(opening.error); };
      opening.onblocked = function () { reject(new Error("the database is held by another tab")); };
    });
    opened.catch(function () { opened = null; });  // asked again next time
    return opened;
  }

  function done(request) {
    return new Promise(function (resolve, reject) {
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
  }

  function keep(name, text, most) {
    return open().then(function (database) {
      var table = database.transaction(tableName, "readwrite").objectStore(tableName);
      table.put(text, name);
      // Keys come back in order: the oldest first.
      return done(table.getAllKeys()).then(function (names) {
        for (var i = 0; i + most < names.length; i++) table.delete(names[i]);
      });
    }).catch(function (e) {
      // A play that cannot be kept is given up: the game goes on.
      console.log("The play " + name + " could not be kept in the page: " + e);
    });
  }

  function list() {
    return open().then(function (database) {
      var table = database.transaction(tableName, "readonly").objectStore(tableName);
      return Promise.all([done(table.getAllKeys()), done(table.getAll())]);
    }).then(function (got) {
      return got[0].map(function (name, i) { return { name: name, text: got[1][i] }; });
    });
  }

  function read(name) {
    return open().then(function (database) {
      return done(database.transaction(tableName, "readonly").objectStore(tableName).get(name));
    }).then(function (text) {
      if (typeof text !== "string") throw new Error("this page keeps no play named " + name);
      return new TextEncoder().encode(text).buffer;
    });
  }

  Module.keptReplays = { keep: keep, list: list, read: read };

  // "?replay=kept:NAME": a play this page kept, read here rather than fetched.
  if (Module.keptReplayAsked) {
    Module.replayArrived = read(Module.keptReplayAsked);
    Module.replayArrived.catch(function (e) {
      if (Module.onStartFailure) Module.onStartFailure(String(e.message || e));
    });
  }

  // ---- the "?replays" page ----
  function outcomeOf(text) {
    var line = (text.match(/^outcome (.*)$/m) || [])[1] || "";
    var words = line.split(" ");
    return words[0] + (words[0] === "lost" ? " (" + words[1].replace(/_/g, " ") + ")" : "") +
           ", score " + (words[words.indexOf("score") + 1] || "?");
  }

  // A tar archive (ustar) of the plays, each a file under its name.
  function tarOf(plays) {
    var encoder = new TextEncoder();
    var files = plays.map(function (play) { return { name: play.name, bytes: encoder.encode(play.text) }; });
    var size = 1024;  // two empty blocks end the archive
    files.forEach(function (f) { size += 512 + Math.ceil(f.bytes.length / 512) * 512; });
    var tar = new Uint8Array(size);
    var at = 0;
    function field(offset, length, text) {
      tar.set(encoder.encode(text).subarray(0, length), at + offset);
    }
    function octal(offset, length, value) {
      field(offset, length, value.toString(8).padStart(length - 1, "0"));
    }
    var now = Math.floor(Date.now() / 1000);
    files.forEach(function (f) {
      field(0, 100, f.name);
      octal(100, 8, 420);  // rw-r--r--
      octal(108, 8, 0);
      octal(116, 8, 0);
      octal(124, 12, f.bytes.length);
      octal(136, 12, now);
      field(148, 8, "        ");  // the checksum counts its own field as spaces
      field(156, 1, "0");
      field(257, 8, "ustar\u000000");
      var sum = 0;
      for (var i = 0; i < 512; i++) sum += tar[at + i];
      field(148, 8, sum.toString(8).padStart(6, "0") + "\u0000 ");
      tar.set(f.bytes, at + 512);
      at += 512 + Math.ceil(f.bytes.length / 512) * 512;
    });
    return tar;
  }

  function fileLink(play) {
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([play.text], { type: "text/plain" }));
    link.download = play.name;
    link.textContent = "Download";
    link.className = "button";
    return link;
  }

  function showList(plays) {
    var panel = document.createElement("div");
    panel.id = "replays";
    var heading = document.createElement("h1");
    heading.textContent = plays.length === 1 ? "1 play kept in this browser"
                                             : plays.length + " plays kept in this browser";
    panel.appendChild(heading);
    var all = document.createElement("button");
    all.id = "download-all";
    all.className = "button";
    all.textContent = "Download all";
    all.disabled = plays.length === 0;
    panel.appendChild(all);
    var rows = document.createElement("ol");
    // The newest first: the play just finished is on top.
    plays.slice().reverse().forEach(function (play) {
      var row = document.createElement("li");
      var name = document.createElement("div");
      name.className = "name";
      name.textContent = play.name;
      var outcome = document.createElement("div");
      outcome.className = "outcome";
      outcome.textContent = outcomeOf(play.text);
      var watch = document.createElement("a");
      watch.className = "button";
      watch.textContent = "Watch";
      watch.href = "?replay=kept:" + encodeURIComponent(play.name);
      var download = fileLink(play);
      row.append(name, outcome, watch, download);
      rows.appendChild(row);
    });
    panel.appendChild(rows);
    // All of them as one tar file ("tar xf" gives the folder calibrate
    // reads): browsers let a page start only a few downloads a second.
    all.addEventListener("click", function () {
      var link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([tarOf(plays)], { type: "application/x-tar" }));
      link.download = "prickle-replays-" + plays[plays.length - 1].name.substring(0, 15) + ".tar";
      link.click();
    });
    document.body.appendChild(panel);
    document.getElementById("loading").classList.add("gone");
  }

  if (Module.keptReplaysPage) {
    list().then(showList, function (e) {
      if (Module.onStartFailure) Module.onStartFailure("the kept plays could not be read: " + (e.message || e));
    });
  }
})();
