// The page around the game: the loading bar, the program's arguments, sound
// on the first tap, the offline cache, and window.reef, the hooks the browser
// test (web/test.js) and a developer's console read.
'use strict';

(function () {
  var canvas = document.getElementById('canvas');
  var fill = document.getElementById('fill');
  var statusLine = document.getElementById('status');
  var loading = document.getElementById('loading');

  // The game's layout is made for screens at least 720 pixels high; a phone
  // of low density (844x390 at one pixel each) would crowd its menus. The
  // canvas is then drawn at more pixels than the screen's and the browser
  // scales it down. SDL reads the density from devicePixelRatio.
  var browserRatio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
    Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), 'devicePixelRatio');
  function screenRatio() {
    var r = browserRatio && browserRatio.get ? browserRatio.get.call(window) : 1;
    return r > 0 ? r : 1;
  }
  function gameRatio() {
    var shorter = Math.min(window.innerWidth, window.innerHeight) || 720;
    return Math.max(screenRatio(), Math.min(3, 720 / shorter));
  }
  try {
    Object.defineProperty(window, 'devicePixelRatio', { get: gameRatio, configurable: true });
  } catch (e) {
    // The browser keeps its own: the layout is then the screen's.
  }

  // ?scene=NAME opens that scene (the test opens the arena, "Play"); the
  // program refuses a name it does not know. Without it the game opens on
  // its first scene, the splash, as on the desktop.
  var args = [];
  var params = new URLSearchParams(location.search);
  var scene = params.get('scene');
  if (scene) args.push('--scene', scene);
  // The first screen size: the page's, in device pixels, within the
  // program's limits (the window follows the page afterwards).
  var ratio = window.devicePixelRatio || 1;
  var clamp = function (v) { return Math.max(64, Math.min(8192, Math.round(v))); };
  args.push('--size', clamp(window.innerWidth * ratio) + 'x' + clamp(window.innerHeight * ratio));

  var reef = {
    firstFrameMs: null,  // since the page was opened (performance.now())
    frames: 0,
    ended: false,
    logs: [],
    dump: function () { return Module.reefDump(); },
    gold: function () {
      var d = Module.reefDump();
      return d && d.prefs && d.prefs.gold ? d.prefs.gold.value : null;
    },
    cannonLevel: function () { return Module.reefCannonLevel(); },
    save: function () { return Module.reefSaveState(); },
    audioState: function () {
      var ctx = Module.SDL2 && Module.SDL2.audioContext;
      return ctx ? ctx.state : 'none';
    },
    // Samples the next drawn frame on a grid: {count, distinct, dark}.
    sample: function () {
      return new Promise(function (resolve) { pendingSamples.push(resolve); });
    }
  };
  window.reef = reef;
  var pendingSamples = [];

  function sampleCanvas() {
    var grid = 16, c = document.createElement('canvas');
    c.width = grid; c.height = grid;
    var g = c.getContext('2d');
    g.drawImage(canvas, 0, 0, grid, grid);
    var px = g.getImageData(0, 0, grid, grid).data, seen = {}, distinct = 0, dark = 0;
    for (var i = 0; i < px.length; i += 4) {
      var key = (px[i] >> 3) + ',' + (px[i + 1] >> 3) + ',' + (px[i + 2] >> 3);
      if (!seen[key]) { seen[key] = true; distinct++; }
      if (px[i] + px[i + 1] + px[i + 2] < 24) dark++;
    }
    return { count: grid * grid, distinct: distinct, dark: dark };
  }

  // Browsers keep sound off until a gesture: every tap or key until it runs
  // resumes the audio context SDL made (music and effects alike).
  function resumeAudio() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state !== 'running') ctx.resume();
  }
  ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, true);
  });
  // No scrolling, zooming or long-press menu on the game.
  ['touchstart', 'touchmove', 'gesturestart'].forEach(function (type) {
    document.addEventListener(type, function (e) { if (e.cancelable) e.preventDefault(); }, { passive: false });
  });

  var Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) { reef.logs.push(text); console.log(text); },
    printErr: function (text) { reef.logs.push(text); console.warn(text); },
    // "Downloading data... (loaded/total)" while the data package arrives.
    setStatus: function (text) {
      var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) fill.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[3])).toFixed(1) + '%';
      statusLine.textContent = m ? 'Loading the sea…' : (text || 'Starting…');
    },
    onReefFrame: function (running) {
      reef.frames++;
      if (reef.firstFrameMs === null) {
        reef.firstFrameMs = performance.now();
        fill.style.width = '100%';
        loading.style.display = 'none';
      }
      if (pendingSamples.length) {
        var s = sampleCanvas();
        pendingSamples.splice(0).forEach(function (resolve) { resolve(s); });
      }
      if (!running) {
        reef.ended = true;
        document.getElementById('ended').style.display = 'flex';
      }
    },
    onAbort: function (what) {
      statusLine.textContent = 'The game could not start: ' + what;
    },
    // main has returned: the loop runs from here on, unless the program
    // refused to start (an unknown ?scene=, a save it cannot use), which its
    // last log line says.
    postRun: [function () {
      setTimeout(function () {
        if (reef.firstFrameMs !== null) return;
        var last = reef.logs.length ? reef.logs[reef.logs.length - 1] : 'no frame was drawn';
        statusLine.textContent = 'The game could not start: ' + last;
      }, 1500);
    }]
  };
  window.Module = Module;

  // The offline cache: the page and its data, for a second visit without a
  // network (web/sw.js).
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('No offline cache: ' + e);
      });
    });
  }
})();
