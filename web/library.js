// The page's side of what the game asks of it (src/app/web/WebPage.hpp), and
// two of emscripten's own functions answered the page's way: the screen's pixel
// ratio, capped, and a file's sync, which keeps the save in IndexedDB.
mergeInto(LibraryManager.library, {
  // A phone's screen may have three device pixels or more to a CSS pixel; two
  // look as sharp at arm's length and cost less than half the drawing.
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() {
    return Math.min(window.devicePixelRatio || 1, 2);
  },

  // The save lives in /save, a folder kept in IndexedDB. SQLite syncs its file
  // at the end of every flush; that is the moment the folder is written back
  // to IndexedDB, one write at a time, another after it when more came meanwhile.
  // Module.zandoriSaved() tells whether every sync seen is in IndexedDB.
  $zandoriSave__postset: 'Module["zandoriSaved"] = function() { return !zandoriSave.queued && !zandoriSave.busy && ' +
                         'zandoriSave.kept === zandoriSave.seen; };',
  $zandoriSave: {
    seen: 0,      // syncs of a file in /save so far
    kept: 0,      // how many of them IndexedDB holds
    queued: false,
    busy: false,
    again: false,
    // Called from inside a flush: the folder is read once the flush is over.
    written: function() {
      zandoriSave.seen++;
      if (!zandoriSave.queued) {
        zandoriSave.queued = true;
        setTimeout(zandoriSave.write, 0);
      }
    },
    write: function() {
      zandoriSave.queued = false;
      if (zandoriSave.busy) {
        zandoriSave.again = true;
        return;
      }
      zandoriSave.busy = true;
      var writing = zandoriSave.seen;
      FS.syncfs(false, function(err) {
        zandoriSave.busy = false;
        if (err) console.error('zandori: the save could not be kept in the browser: ' + err);
        else zandoriSave.kept = writing;
        if (zandoriSave.again) {
          zandoriSave.again = false;
          zandoriSave.write();
        }
      });
    },
    synced: function(fd) {
      var stream = SYSCALLS.getStreamFromFD(fd);
      if (stream.path && stream.path.indexOf('/save/') === 0) zandoriSave.written();
      return stream;
    },
  },

  fd_sync__deps: ['$zandoriSave', '$SYSCALLS', '$FS'],
  fd_sync__sig: 'ii',
  fd_sync: function(fd) {
    try {
      var stream = zandoriSave.synced(fd);
      if (stream.stream_ops && stream.stream_ops.fsync) return -stream.stream_ops.fsync(stream);
      return 0;
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  },

  __syscall_fdatasync__deps: ['$zandoriSave', '$SYSCALLS', '$FS'],
  __syscall_fdatasync__sig: 'ii',
  __syscall_fdatasync: function(fd) {
    try {
      zandoriSave.synced(fd);
      return 0;
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },

  // SDL's own JavaScript calls these without saying so: the page brings them.
  zandori_page_started__deps: ['$autoResumeAudioContext', '$dynCall'],
  zandori_page_started: function() {
    Module['zandoriPage'].started();
  },

  zandori_page_ended: function(message) {
    Module['zandoriPage'].ended(UTF8ToString(message));
  },

  zandori_page_scripts_done: function(passed, failed, exitCode) {
    Module['zandoriPage'].scriptsDone(passed, failed, exitCode);
  },

  zandori_page_open_link: function(url) {
    var address = UTF8ToString(url);
    if (!/^https?:\/\//i.test(address)) return 0;
    var opened = window.open(address, '_blank');
    if (!opened) return 0;  // a blocked pop-up
    opened.opener = null;   // the link's page gets no hold on the game's
    return 1;
  },
});
