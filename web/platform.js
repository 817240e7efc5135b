// Runs inside the page's module before the game starts: the saved-progress folder on IndexedDB,
// and the game's options from the page's address.

// The data directory the game defaults to in a browser (engine/services/DataDirectory.cpp).
var DAMWORKS_DATA_DIR = '/data';

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(DAMWORKS_DATA_DIR);
  // Under node (tests, the bot) there is no IndexedDB: the folder lives in memory for the run.
  if (typeof indexedDB === 'undefined') return;
  FS.mount(IDBFS, {}, DAMWORKS_DATA_DIR);
  addRunDependency('damworks-data');
  FS.syncfs(true, function (error) {
    if (error) err('saved progress could not be read: ' + error);
    removeRunDependency('damworks-data');
  });
});

// Writes the folder back to IndexedDB; a request during a write is queued behind it.
// persistedCount counts the writes done, for whoever waits for one (the browser tests).
var damworksSyncing = false, damworksSyncAgain = false;
Module['persistedCount'] = 0;
Module['persistData'] = function () {
  if (typeof indexedDB === 'undefined') return;
  if (damworksSyncing) { damworksSyncAgain = true; return; }
  damworksSyncing = true;
  FS.syncfs(false, function (error) {
    if (error) err('progress could not be saved: ' + error);
    else Module['persistedCount']++;
    damworksSyncing = false;
    if (damworksSyncAgain) { damworksSyncAgain = false; Module['persistData'](); }
  });
};

// ?autoplay=1&seed=7&seconds=300: only these options, and only as numbers, reach the game.
if (typeof location !== 'undefined' && typeof document !== 'undefined') {
  var damworksQuery = new URLSearchParams(location.search);
  var damworksArguments = [];
  if (damworksQuery.get('autoplay') === '1') damworksArguments.push('--autoplay');
  ['seed', 'seconds'].forEach(function (name) {
    var value = damworksQuery.get(name);
    if (value !== null && /^[0-9]+(\.[0-9]+)?$/.test(value)) damworksArguments.push('--' + name, value);
  });
  Module['arguments'] = damworksArguments;
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['persistData']();
  });
}
