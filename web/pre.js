// Runs inside the game's module, before the program starts (linked with
// --pre-js): where the data and the save live, the save's copy in IndexedDB,
// and the hooks the page and its test read (window.reef, docs/WEB.md).

// The save folder the program uses ($HOME/.local/share/reefshot, HOME being
// emscripten's /home/web_user), mounted from IndexedDB.
var reefSaveDir = '/home/web_user/.local/share/reefshot';

var reefSave = { busy: false, again: false, stamp: '', syncs: 0, errors: 0 };

// Names, sizes and change times of the save folder's files: a commit changes
// at least one of them.
function reefSaveStamp() {
  var text = '';
  try {
    FS.readdir(reefSaveDir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var st = FS.stat(reefSaveDir + '/' + name);
      text += name + ':' + st.size + ':' + st.mtime.getTime() + ';';
    });
  } catch (e) {
    // No folder yet: nothing to keep.
  }
  return text;
}

// Copies the save folder to IndexedDB; one copy at a time, and one more when
// something changed while it ran.
function reefSyncSave() {
  if (reefSave.busy) {
    reefSave.again = true;
    return;
  }
  reefSave.busy = true;
  FS.syncfs(false, function (err) {
    reefSave.busy = false;
    if (err) {
      reefSave.errors++;
      console.error('Save could not be written to IndexedDB: ' + err);
    } else {
      reefSave.syncs++;
    }
    if (reefSave.again) {
      reefSave.again = false;
      reefSyncSave();
    }
  });
}

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['REEF_ASSETS'] = '/reef/assets';
  ENV['REEF_SOUNDS'] = '/reef/sounds';
  FS.mkdirTree(reefSaveDir);
  FS.mount(IDBFS, {}, reefSaveDir);
  addRunDependency('reef-save');
  FS.syncfs(true, function (err) {
    if (err) {
      reefSave.errors++;
      console.error('Save could not be read from IndexedDB (starting afresh): ' + err);
    }
    reefSave.stamp = reefSaveStamp();
    removeRunDependency('reef-save');
  });
});

// A tab that goes to the background may be killed without another frame.
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && reefSaveStamp() !== '') reefSyncSave();
});
window.addEventListener('pagehide', function () {
  if (reefSaveStamp() !== '') reefSyncSave();
});

// Called by the program after every frame (app/lib/Program.cpp): the commits
// of that frame are all made by then.
Module['reefAfterFrame'] = function (running) {
  var stamp = reefSaveStamp();
  if (stamp !== reefSave.stamp) {
    reefSave.stamp = stamp;
    reefSyncSave();
  }
  if (Module['onReefFrame']) Module['onReefFrame'](running);
};

Module['reefDump'] = function () {
  var text = UTF8ToString(_reef_web_dump());
  return text ? JSON.parse(text) : null;
};
Module['reefCannonLevel'] = function () {
  return _reef_web_cannon_level();
};
Module['reefSaveState'] = function () {
  return { syncs: reefSave.syncs, errors: reefSave.errors, busy: reefSave.busy || reefSave.again };
};
Module['reefSyncSave'] = reefSyncSave;
