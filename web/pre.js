// The page around the game: what its address asks for, the files the game
// reads (fetched before it starts), the save kept in IndexedDB, and what a
// phone's browser wants of a game (a touch before sound and fullscreen, a
// save written when the page goes out of sight).
//
//   index.html                          the game, from its loading screen
//   index.html?content=URL&script=A.zs,B.zs
//                                       scenario scripts run headless, as
//                                       `zandori run --content DIR A.zs B.zs`;
//                                       the result in window.zandoriResult
(function() {
  var query = new URLSearchParams(location.search);
  var scripts = (query.get('script') || '').split(',').filter(function(s) { return s.length > 0; });
  var contentUrl = query.get('content');
  var testing = scripts.length > 0;
  var lines = [];
  var byId = function(id) { return document.getElementById(id); };

  var say = function(text) {
    var box = byId('message');
    if (!box) return;
    box.textContent = text;
    box.style.display = text ? 'flex' : 'none';
  };

  var page = {
    // The first frame is drawn: the game takes over the screen.
    started: function() {
      var loading = byId('loading');
      if (loading) loading.style.display = 'none';
      window.zandoriStartedAt = performance.now();
    },
    ended: function(message) {
      var loading = byId('loading');
      if (loading) loading.style.display = 'none';
      say(message);
      window.zandoriEnded = message;
    },
    scriptsDone: function(passed, failed, exitCode) {
      var errors = lines.filter(function(l) { return l.indexOf('ERROR ') === 0; }).length;
      window.zandoriResult = {passed: passed, failed: failed, errors: errors, lines: lines.slice(), exitCode: exitCode};
    },
  };
  Module['zandoriPage'] = page;
  Module['canvas'] = byId('canvas');
  Module['print'] = function(text) {
    console.log(text);
    if (testing) lines.push(text);
  };
  Module['printErr'] = function(text) { console.error(text); };
  Module['setStatus'] = function(text) {
    var progress = byId('progress');
    if (progress && text) progress.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading';
  };
  Module['onAbort'] = function(what) {
    page.ended('The game stopped: ' + what);
    if (testing) page.scriptsDone(0, 1, 1);
  };

  var parent = function(path) { return path.substring(0, path.lastIndexOf('/')) || '/'; };
  var makeFolders = function(path) {
    var at = '';
    path.split('/').filter(function(p) { return p.length > 0; }).forEach(function(part) {
      at += '/' + part;
      try { FS.mkdir(at); } catch (e) { /* there already */ }
    });
  };

  // Scripts: the content bundle and every script fetched first, each script
  // into the file system where its name, taken relative to the page, leads;
  // a script that cannot be fetched is a file that cannot be read, as natively.
  var fetchForScripts = function() {
    var here = '/page' + parent(decodeURIComponent(location.pathname));
    var fetches = [];
    if (contentUrl) {
      fetches.push(fetch(new URL(contentUrl, location.href)).then(function(r) {
        if (!r.ok) throw new Error('the content bundle ' + contentUrl + ' could not be fetched (' + r.status + ')');
        return r.text();
      }).then(function(text) { FS.writeFile('/bundle-in.json', text); }));
    }
    scripts.forEach(function(name) {
      var url = new URL(name, location.href);
      var path = '/page' + decodeURIComponent(url.pathname);
      fetches.push(fetch(url).then(function(r) { return r.ok ? r.text() : null; }, function() { return null; })
        .then(function(text) {
          if (text === null) return;
          makeFolders(parent(path));
          FS.writeFile(path, text);
        }));
    });
    addRunDependency('zandori-scripts');
    Promise.all(fetches).then(function() {
      makeFolders(here);
      FS.chdir(here);
      removeRunDependency('zandori-scripts');
    }, function(err) {
      console.error('zandori: ' + err.message);
      lines.push('ERROR ' + err.message);
      page.scriptsDone(0, 1, 2);
    });
  };

  // The save: /save is a folder kept in IndexedDB, read back before the game starts.
  var mountSave = function() {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('zandori-save');
    FS.syncfs(true, function(err) {
      if (err) console.error('zandori: the save kept in the browser could not be read: ' + err);
      removeRunDependency('zandori-save');
    });
  };

  // What main is given, read by the runtime before anything else runs: a
  // script's name as given when it is a plain path relative to the page (it
  // prints as given), else the path it was fetched into.
  Module['arguments'] = !testing ? ['play'] : ['run', contentUrl ? '/bundle-in.json' : '-'].concat(
    scripts.map(function(name) {
      var plain = !/^[a-z][a-z0-9+.-]*:/i.test(name) && name[0] !== '/' && !/[?#]/.test(name);
      return plain ? name : '/page' + decodeURIComponent(new URL(name, location.href).pathname);
    }));

  // (The content package put its own step here already.)
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function() {
    if (testing) fetchForScripts();
    else mountSave();
  });
  if (testing) return;

  // The first touch (or click, or key): the sound may start, and the page
  // goes fullscreen, held sideways, where the browser allows it.
  var firstTouch = function() {
    ['touchend', 'mouseup', 'keydown'].forEach(function(e) { window.removeEventListener(e, firstTouch, true); });
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    window.zandoriTouched = true;
    var root = document.documentElement;
    var full = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!full || document.fullscreenElement) return;
    try {
      var asked = full.call(root, {navigationUI: 'hide'});
      if (asked && asked.then) {
        asked.then(function() {
          if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function() {});
        }, function() { /* refused: the game plays in the page as it is */ });
      }
    } catch (e) { /* no fullscreen here */ }
  };
  ['touchend', 'mouseup', 'keydown'].forEach(function(e) { window.addEventListener(e, firstTouch, true); });

  // Out of sight (another tab, the phone locked, the page closing): the save
  // is written now, as a phone's app writes it when it is paused.
  var flush = function() { if (Module['_zandori_flush']) Module['_zandori_flush'](); };
  document.addEventListener('visibilitychange', function() { if (document.visibilityState === 'hidden') flush(); });
  window.addEventListener('pagehide', flush);

  // The graphics taken away: the save is written, and the game waits for them.
  var canvas = byId('canvas');
  canvas.addEventListener('webglcontextlost', function() {
    flush();
    say('The graphics were lost; the game is saved and waits for them to come back.');
  });
  canvas.addEventListener('webglcontextrestored', function() { say(''); });
})();
