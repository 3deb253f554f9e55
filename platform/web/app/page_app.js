// The page as a phone app: the service worker that keeps it offline, the
// player's progress mirrored into IndexedDB, the browser asked to keep the
// site's storage, the screen kept awake in a level, short vibrations, and a
// few words to the player when the storage lets the game down. Linked in
// front of the program (--pre-js), so `Module` is the page's own.
(function () {
  var notice = document.getElementById("notice");
  var noticeTimer = 0;

  // What the page may have to say, in the game's five languages.
  var words = {
    unsaved: {
      En: "Progress can't be saved right now. It is kept while the game is open and saved as soon as the browser allows.",
      Ru: "Сейчас прогресс не сохраняется. Он хранится, пока игра открыта, и сохранится, как только браузер позволит.",
      Uk: "Зараз прогрес не зберігається. Він зберігається, поки гра відкрита, і буде збережений, щойно браузер дозволить.",
      Ger: "Der Fortschritt kann gerade nicht gespeichert werden. Er bleibt erhalten, solange das Spiel offen ist, und wird gespeichert, sobald der Browser es erlaubt.",
      Kor: "지금은 진행 상황을 저장할 수 없습니다. 게임이 열려 있는 동안 보관되며, 브라우저가 허용하면 바로 저장됩니다."
    },
    notPersistent: {
      En: "This browser may clear the game's progress when space runs low. Add Prickle to the home screen to keep it safe.",
      Ru: "Браузер может стереть прогресс игры, когда мало места. Добавьте Prickle на главный экран, чтобы его сохранить.",
      Uk: "Браузер може стерти прогрес гри, коли мало місця. Додайте Prickle на головний екран, щоб його зберегти.",
      Ger: "Dieser Browser kann den Spielstand löschen, wenn der Speicher knapp wird. Lege Prickle auf den Startbildschirm, damit er sicher bleibt.",
      Kor: "저장 공간이 부족하면 브라우저가 게임 진행 상황을 지울 수 있습니다. Prickle을 홈 화면에 추가하면 안전하게 보관됩니다."
    }
  };
  var browserLanguages = { ru: "Ru", uk: "Uk", de: "Ger", ko: "Kor" };

  // The language the game shows: the player's choice once it is made,
  // before that the one the game will choose from the browser's.
  function language() {
    var chosen = null;
    try {
      chosen = window.prickle && window.prickle.state() && window.prickle.state().store.lang;
    } catch (e) {
      chosen = null;
    }
    if (chosen && words.unsaved[chosen]) return chosen;
    var asked = new URLSearchParams(window.location.search).get("lang") || navigator.language || "";
    return browserLanguages[asked.slice(0, 2).toLowerCase()] || "En";
  }

  var said = {};
  function say(what) {
    if (said[what]) return;
    said[what] = true;
    var text = words[what][language()];
    // A second word while the first is still up goes below it.
    notice.textContent = notice.hidden ? text : notice.textContent + "\n\n" + text;
    notice.hidden = false;
    makeRoomForNotice();
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () {
      notice.hidden = true;
      makeRoomForNotice();
    }, 9000);
    (Module.noticesShown = Module.noticesShown || []).push(what);
  }
  // The game steps down below the notice while it is up, and takes the whole
  // window back after: the window's resize lets the game fit its view again.
  function makeRoomForNotice() {
    var canvas = document.getElementById("canvas");
    var band = notice.hidden ? 0 : Math.ceil(notice.getBoundingClientRect().height);
    canvas.style.top = band ? band + "px" : "";
    // A replay's controls keep their bar below the game.
    var bar = document.body.classList.contains("replaying") ? " - var(--replay-bar)" : "";
    canvas.style.height = band ? "calc(100% - " + band + "px" + bar + ")" : "";
    window.dispatchEvent(new Event("resize"));
  }
  // The store's word: its storage refused a write or cannot be opened. It
  // comes while the game is busy (even while it starts), so the words wait
  // for the game to be free to say which language it shows.
  Module.onStorageNotice = function (what) { setTimeout(function () { say(what); }, 0); };

  // ---- progress mirrored into IndexedDB ----
  // localStorage is read and written at once by the game; the mirror is
  // written behind it and read only when localStorage lost the progress
  // (cleared by the browser) or cannot be used at all.
  var mirrorName = "prickle";
  var mirrorTable = "progress";
  var mirror = null;
  Module.storeMirror = {};

  function openMirror(done) {
    var opening;
    try {
      opening = indexedDB.open(mirrorName, 1);
    } catch (e) {
      return done();
    }
    opening.onupgradeneeded = function () { opening.result.createObjectStore(mirrorTable); };
    opening.onsuccess = function () { mirror = opening.result; done(); };
    opening.onerror = opening.onblocked = function () { done(); };
  }

  function readMirror(done) {
    if (!mirror) return done();
    try {
      var table = mirror.transaction(mirrorTable, "readonly").objectStore(mirrorTable);
      var cursor = table.openCursor();
      cursor.onsuccess = function () {
        var at = cursor.result;
        if (!at) return done();
        Module.storeMirror[at.key] = at.value;
        at.continue();
      };
      cursor.onerror = function () { done(); };
    } catch (e) {
      done();
    }
  }

  // One write of the game's store, kept in the mirror too: a null key
  // clears every key under `prefix`, a null value removes the key. The
  // count of writes (`counter` = `writes`) goes in the same transaction, so
  // a transaction that aborts leaves the mirror's count behind, and the
  // game then reads localStorage's newer copy instead of this one.
  Module.mirrorWrite = function (prefix, key, value, counter, writes) {
    if (key === null) {
      Object.keys(Module.storeMirror).forEach(function (k) {
        if (k.startsWith(prefix)) delete Module.storeMirror[k];
      });
    } else if (value === null) {
      delete Module.storeMirror[prefix + key];
    } else {
      Module.storeMirror[prefix + key] = value;
    }
    if (counter) Module.storeMirror[counter] = writes;
    if (!mirror) return;
    try {
      var table = mirror.transaction(mirrorTable, "readwrite").objectStore(mirrorTable);
      if (key === null) table.delete(IDBKeyRange.bound(prefix, prefix + "\uffff"));
      else if (value === null) table.delete(prefix + key);
      else table.put(value, prefix + key);
      if (counter) table.put(writes, counter);
    } catch (e) {
      // The mirror is a second copy; localStorage or memory still holds it.
    }
  };

  // The mirror is read from the page's first moments, beside the downloads,
  // and the game starts once it is read (or found missing), at most a second
  // and a half after the game could have started, so a stuck database never
  // holds it back. The pictures' early decoding waits for the read
  // (Module.progressMirrorRead): the read takes many short turns of the page,
  // which the decoding would hold up.
  var mirrorRead = false;
  var whenMirrorRead = null;
  var mirrorReadDone;
  Module.progressMirrorRead = new Promise(function (resolve) { mirrorReadDone = resolve; });
  setTimeout(mirrorDone, 1500);
  function mirrorDone() {
    if (mirrorRead) return;
    mirrorRead = true;
    mirrorReadDone();
    if (whenMirrorRead) whenMirrorRead();
  }
  if (typeof indexedDB === "undefined") mirrorDone();
  else openMirror(function () { readMirror(mirrorDone); });

  Module.preRun = [].concat(Module.preRun || [], function () {
    if (mirrorRead) return;
    addRunDependency("progress mirror");
    var finished = false;
    function finish() {
      if (finished) return;
      finished = true;
      removeRunDependency("progress mirror");
    }
    whenMirrorRead = finish;
    setTimeout(finish, 1500);
  });

  // ---- the screen kept awake in a level, and vibrations ----
  var awakeWanted = false;
  var awakeLock = null;
  function holdScreen() {
    if (!awakeWanted || awakeLock || document.hidden || !navigator.wakeLock) return;
    awakeLock = "asking";
    navigator.wakeLock.request("screen").then(function (lock) {
      if (!awakeWanted || document.hidden) return lock.release();
      awakeLock = lock;
      lock.addEventListener("release", function () { if (awakeLock === lock) awakeLock = null; });
    }).catch(function () { awakeLock = null; });
  }
  function letScreenSleep() {
    var lock = awakeLock;
    awakeLock = null;
    if (lock && lock !== "asking") lock.release().catch(function () {});
  }
  Module.keepScreenAwake = function (on) {
    awakeWanted = !!on;
    if (awakeWanted) holdScreen();
    else letScreenSleep();
  };
  document.addEventListener("visibilitychange", function () {
    if (document.hidden) letScreenSleep();
    else holdScreen();
  });

  Module.vibrate = function (pattern) {
    if (navigator.vibrate) navigator.vibrate(pattern);
  };

  // ---- after the first frame: offline and persistent ----
  function keepOffline() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").then(function (registration) {
      // This page holds every file of its build in memory now, so a newer
      // build that waits may take over for the next start.
      function letWaitingTakeOver() {
        if (registration.waiting) registration.waiting.postMessage("take-over");
      }
      function watch(coming) {
        if (!coming) return;
        coming.addEventListener("statechange", function () {
          if (coming.state === "installed") letWaitingTakeOver();
        });
      }
      letWaitingTakeOver();
      watch(registration.installing);
      registration.addEventListener("updatefound", function () { watch(registration.installing); });
      // Each start looks for a newer build, which the next start then runs,
      // once the start's own work is done.
      if (registration.active) {
        setTimeout(function () {
          registration.update().then(letWaitingTakeOver, function () {});
        }, 1000);
      }
    }).catch(function (e) { console.log("The page cannot be kept offline: " + e); });
  }

  function askToKeepStorage() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted().then(function (already) {
      return already || navigator.storage.persist();
    }).then(function (granted) {
      if (granted) return;
      // Said once on this device, not at every start.
      var key = "prickle-page/told-not-persistent";
      try {
        if (localStorage.getItem(key)) return;
        localStorage.setItem(key, "1");
      } catch (e) {
        // Without localStorage the store's own notice says enough.
      }
      say("notPersistent");
    }).catch(function () {});
  }

  var firstFrame = Module.onFirstFrame;
  Module.onFirstFrame = function () {
    if (firstFrame) firstFrame();
    keepOffline();
    askToKeepStorage();
  };
})();
