// The browser's side of the game's platform, inside tidyrooms.js: the player's store kept in the
// browser's IndexedDB, and the calls the page makes into the game.
//
// The store lives in /libsdl (SDL's user data folder in a browser). Before main runs it is filled from
// IndexedDB; each write the store makes durable is copied back (one copy at a time, another after it
// when more was written meanwhile). A browser that refuses its storage leaves the game playing on a
// store that lasts as long as the page, with one line on the console.
var tidyStore = { mounted: false, busy: false, again: false, refused: false };

function tidyStoreRefused(err) {
  if (tidyStore.refused) return;
  tidyStore.refused = true;
  console.warn('tidyrooms: the browser refused its storage (' + (err && (err.message || err.name) || err) +
               '); progress is kept only while this page is open');
}

function tidyPersistStore() {
  if (!tidyStore.mounted || tidyStore.refused) return;
  if (tidyStore.busy) { tidyStore.again = true; return; }
  tidyStore.busy = true;
  FS.syncfs(false, function (err) {
    tidyStore.busy = false;
    if (err) { tidyStoreRefused(err); return; }
    if (tidyStore.again) { tidyStore.again = false; tidyPersistStore(); }
  });
}
Module['tidyPersistStore'] = tidyPersistStore;

// Under node the game is a command-line program: the host's files are where its options say (a replay
// to play back, a store, a log), so each of the host's top folders is seen at its own path and the
// working folder is the host's. The packed assets stay at /assets, which no host folder covers.
function tidyMountHost() {
  var fs = require('fs');
  fs.readdirSync('/').forEach(function (name) {
    if (name === 'assets' || name === 'dev' || name === 'proc' || name === 'sys') return;
    var host = '/' + name;
    try {
      if (!fs.statSync(host).isDirectory()) return;
      if (!FS.analyzePath(host).exists) FS.mkdir(host);
      FS.mount(NODEFS, { root: host }, host);
    } catch (err) {
      // A folder node cannot open (no permission) stays out of sight; every other one is there.
    }
  });
  try {
    FS.chdir(process.cwd());
  } catch (err) {
    console.warn('tidyrooms: the working folder ' + process.cwd() + ' is not reachable; relative paths start at /');
  }
}

// Opening the browser's database takes tens of milliseconds: it is opened as this script loads, while
// the game's code and data are still downloading, and the store's files are read from it once they
// are in (only then is there memory to read them into).
Module['preInit'] = Module['preInit'] || [];
Module['preInit'].push(function () {
  if (ENVIRONMENT_IS_NODE) return;
  try {
    if (typeof indexedDB !== 'undefined' && indexedDB) IDBFS.getDB('/libsdl', function () {});
  } catch (err) {
    // Whatever the browser refuses here, the mount below meets again and says.
  }
});

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (ENVIRONMENT_IS_NODE) {
    tidyMountHost();
    return;
  }
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
  } catch (err) {
    tidyStoreRefused(err);
    return;
  }
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  tidyStore.mounted = true;
  addRunDependency('tidy-store');
  FS.syncfs(true, function (err) {
    if (err) tidyStoreRefused(err);
    removeRunDependency('tidy-store');
  });
});
