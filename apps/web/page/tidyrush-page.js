// The page around the game: loads the wasm and the content with a progress
// bar, keeps a history entry so the browser's back action becomes the game's
// back key, pauses the game while the page is hidden or its WebGL context is
// lost and saves its store when the page goes, lets one tab of the game play
// at a time, starts sound on the first touch, holds the wake lock when the
// game asks, shows the goodbye screen when the game quits, and offers the
// query hook `window.tidyrush` that the browser tests find things with.
'use strict';
(() => {
  const build = window.tidyrushBuild || { version: 'dev', sizes: {} };
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');

  let running = false;
  let quit = false;
  // From the engine's start (main boots the game right after) to a failure.
  let started = false;

  // --- Offline: after the first visit the game starts without a network ---

  // The downloads go into the worker's cache as they arrive, and the
  // worker's install, which the first frame starts, fetches only the rest:
  // WebKit's worker downloaded them again in full. A page a worker serves
  // has them kept already. A download that breaks off is not kept. The
  // worker keeps the atlas pages this screen draws: a dense screen's worker
  // is told so in its address.
  const offline = 'serviceWorker' in navigator && window.isSecureContext;
  const keeping = [];
  function keepForOffline(name, response) {
    if (!offline || navigator.serviceWorker.controller) return;
    const copy = response.clone();
    keeping.push(caches.open(`tidyrush-${build.version}`).then((cache) => cache.put(name, copy)));
  }
  function startOffline() {
    if (!offline) return;
    Promise.allSettled(keeping).then(() =>
      navigator.serviceWorker.register(densePages.length ? 'sw.js?pages=dense' : 'sw.js')
        .catch((e) => console.warn('No offline start:', e)));
  }

  // --- Loading ---

  const downloads = ['tidyrush.wasm', 'tidyrush.data'];
  // A screen of more than 1.5 device pixels to the CSS pixel also gets the
  // atlas pages made at twice the size, as WebP, as responsive images choose;
  // other screens draw the content package's own pages, and so does a dense
  // screen for any page its browser cannot decode or its GPU cannot hold.
  const densePages = window.devicePixelRatio > 1.5 && typeof createImageBitmap === 'function'
    ? build.densePages || [] : [];
  const received = {};

  function showProgress() {
    let expected = 0;
    let got = 0;
    for (const name of downloads) {
      const size = build.sizes[name] || 0;
      expected += size;
      got += Math.min(received[name] || 0, size);
    }
    const share = expected ? got / expected : 0;
    $('progress-fill').style.width = `${Math.round(share * 100)}%`;
    $('progress').setAttribute('aria-valuenow', String(Math.round(share * 100)));
    $('loading-text').textContent = share >= 1 ? 'Starting…' : `Loading… ${Math.round(share * 100)}%`;
  }

  // The bytes are counted as they arrive, so the bar moves during the download.
  // The request is the one the page's head started (index.html).
  async function fetchCounted(name, type) {
    const response = await (window.tidyrushDownloads?.[name] ?? fetch(name));
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    keepForOffline(name, response);
    const count = new TransformStream({
      transform(chunk, controller) {
        received[name] = (received[name] || 0) + chunk.byteLength;
        showProgress();
        controller.enqueue(chunk);
      },
    });
    return new Response(response.body.pipeThrough(count), { headers: { 'Content-Type': type } });
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${src} did not load`));
      document.head.appendChild(script);
    });
  }

  function fail(reason) {
    if (quit) return;
    takeEcho();
    console.error(running ? 'Tidy Rush stopped:' : 'Tidy Rush could not start:', reason);
    if (running) $('failure-text').textContent = 'The game stopped because of an error.';
    running = false;
    started = false;
    $('loading').hidden = true;
    canvas.hidden = true;
    $('failure').hidden = false;
  }
  $('retry').addEventListener('click', () => window.location.reload());

  const wasm = fetchCounted('tidyrush.wasm', 'application/wasm');
  const content = fetchCounted('tidyrush.data', 'application/octet-stream').then((r) => r.arrayBuffer());
  let contentBytes = null;
  // Fetched after the first frame (sharpen); a dense page that does not
  // come is drawn from the package's page.
  let denseBlobs = Promise.resolve([]);
  const fetchDensePages = () => Promise.all(densePages.map((name) =>
    fetchCounted(name, 'image/webp').then((r) => r.blob()).catch((e) => {
      console.warn(`${name} did not come (${e.message}): its sprites draw from the package's page`);
      return null;
    })));
  // Which file each atlas page on the GPU came from (null: the game decoded
  // it itself); `window.tidyrush.atlasPages` tells a test.
  let pagesShown = [];
  // The atlas pages go onto the GPU while the wasm still compiles, when the
  // page has nothing else to do: the browser decodes them off the main
  // thread (premultiplied, rows bottom first, as the game draws them), and
  // they are uploaded into the canvas's WebGL context, which the game then
  // takes over; it has to ask for it with the same attributes as these
  // (WebCanvas.cpp). The game decodes itself any page missing here. The
  // same happens again when a lost context comes back.
  //
  // A dense screen starts with the package's pages too: decoding and
  // uploading pages four times as large held its first frame by some 0.8 s,
  // and their download would share the network with the wasm's. Its dense
  // pages are fetched and go up after the first frame, and the game draws
  // from them from then on (sharpen): the sprites' texture coordinates hold
  // on both.
  // `dense` holds the pages' WebP blobs; `onlyDense` leaves out a page
  // without one, where the package's page is on the GPU already.
  function uploadAtlasPages(bytes, dense, onlyDense) {
    const gl = typeof createImageBitmap === 'function' &&
      canvas.getContext('webgl', { alpha: false, depth: false, stencil: false, antialias: false,
        premultipliedAlpha: true, preserveDrawingBuffer: false });
    if (!gl) return Promise.resolve([]);
    const maxSize = gl.getParameter(gl.MAX_TEXTURE_SIZE);
    // Each page goes up as soon as it is decoded.
    const upload = (picture) => {
      const texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, picture);
      picture.close();
      return texture;
    };
    const decode = (blob) => createImageBitmap(blob, {
      premultiplyAlpha: 'premultiply',
      colorSpaceConversion: 'none',
      imageOrientation: 'flipY',
    });
    const fromPackage = ([start, end], n) =>
      decode(new Blob([new Uint8Array(bytes, start, end - start)], { type: 'image/png' }))
        .then((picture) => [picture, `atlas-${n}.png`]);
    // A dense page larger than this GPU takes is left for the package's.
    const fromDense = (n) => !dense[n] ? Promise.reject(new Error('not here')) : decode(dense[n]).then((picture) => {
      if (picture.width <= maxSize && picture.height <= maxSize) return [picture, densePages[n]];
      picture.close();
      throw new Error(`${picture.width}x${picture.height} is more than this GPU's ${maxSize}`);
    });
    const shown = [...pagesShown];
    return Promise.all(
      (build.pages || []).map((place, n) =>
        fromDense(n)
          .catch((e) => {
            if (onlyDense) throw e;
            return fromPackage(place, n);
          })
          .then(([picture, file]) => {
            shown[n] = file;
            return upload(picture);
          }, () => {
            if (!onlyDense) shown[n] = null;
            return null;
          })))
      .then((textures) => {
        pagesShown = shown;
        return textures;
      });
  }
  const noDense = [];
  const atlasTextures = content.then((bytes) => uploadAtlasPages(bytes, noDense, false)).catch(() => []);
  const atlasPages = () => Promise.all([content, denseBlobs])
    .then(([bytes, dense]) => uploadAtlasPages(bytes, dense, false)).catch(() => []);
  // Settles once the dense pages are in (and kept for offline).
  function sharpen() {
    if (!densePages.length) return Promise.resolve();
    const loss = contextLosses;
    denseBlobs = fetchDensePages();
    Promise.all([content, denseBlobs])
      .then(([bytes, dense]) => uploadAtlasPages(bytes, dense, true))
      .then((textures) => {
        // A context lost meanwhile: its restore uploads the dense pages itself.
        if (loss !== contextLosses || contextBack || !running) return;
        window.Module.atlasTextures = textures;
        window.Module._tidy_web_adopt_atlas_pages();
      })
      .catch((e) => console.warn('The sharper atlas pages could not be used:', e));
    return denseBlobs;
  }

  // Info lines reach the console in one call: a room's entry logs dozens,
  // and a console call each cost a phone more than building the room.
  // Warnings and errors go at once, after the info lines before them.
  let infoLines = [];
  function flushInfo() {
    if (infoLines.length) console.log(infoLines.join('\n'));
    infoLines = [];
  }
  function echo(line) {
    if (line.startsWith('[error]') || line.startsWith('[warning]')) {
      flushInfo();
      if (line.startsWith('[error]')) console.error(line);
      else console.warn(line);
    } else {
      if (!infoLines.length) queueMicrotask(flushInfo);
      infoLines.push(line);
    }
  }

  // The game's log, taken between frames rather than handed over inside
  // them; a failure takes what is left first.
  const ECHO_INTERVAL_MS = 100;
  function takeEcho() {
    let text = '';
    try {
      text = window.Module.ccall('tidy_web_take_echo', 'string', [], []);
    } catch (e) {
      return;  // not started yet, or stopped
    }
    for (const line of text.split('\n')) if (line) echo(line);
    flushInfo();
  }

  window.Module = {
    canvas,
    print: echo,
    printErr: echo,
    onAbort: (what) => fail(what),
    // Compiles while the rest still downloads.
    instantiateWasm(imports, receive) {
      wasm
        .then((response) =>
          WebAssembly.instantiateStreaming
            ? WebAssembly.instantiateStreaming(response, imports)
            : response.arrayBuffer().then((bytes) => WebAssembly.instantiate(bytes, imports)))
        .then((result) => receive(result.instance, result.module))
        .catch(fail);
      return {};
    },
    // The content package script asks for its bytes when it runs.
    getPreloadedPackage: () => contentBytes,
    // Main waits for the atlas pages.
    onRuntimeInitialized: () => {
      started = true;
      setInterval(takeEcho, ECHO_INTERVAL_MS);
    },
    preRun: [
      () => {
        window.Module.addRunDependency('atlas pages');
        pagesForStart().then((textures) => {
          window.Module.atlasTextures = textures;
          window.Module.removeRunDependency('atlas pages');
        });
      },
    ],
  };

  content
    .then((bytes) => {
      contentBytes = bytes;
      return loadScript('tidyrush.data.js');
    })
    .then(() => loadScript('tidyrush.js'))
    .catch(fail);

  function callGame(name, ...args) {
    const fn = window.Module['_' + name];
    if (running && fn) fn(...args);
  }

  // --- Sound: browsers start audio only from a touch, a click or a key ---

  const audioContexts = [];
  let soundAllowed = false;
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    const TrackedAudioContext = function (...args) {
      const context = new NativeAudioContext(...args);
      audioContexts.push(context);
      if (soundAllowed && document.visibilityState === 'visible') context.resume();
      return context;
    };
    TrackedAudioContext.prototype = NativeAudioContext.prototype;
    window.AudioContext = TrackedAudioContext;
    window.webkitAudioContext = TrackedAudioContext;
  }
  // iOS leaves a context "interrupted" after a call or an alarm.
  function resumeSound() {
    for (const context of audioContexts)
      if (context.state === 'suspended' || context.state === 'interrupted') context.resume();
  }
  function suspendSound() {
    for (const context of audioContexts) if (context.state === 'running') context.suspend();
  }
  function allowSound() {
    if (quit) return;
    soundAllowed = true;
    resumeSound();
  }

  // --- Keeping the screen on ---

  let wantAwake = false;
  let wakeLock = null;
  async function applyWakeLock() {
    if (!navigator.wakeLock) return;
    if (wantAwake && !wakeLock && document.visibilityState === 'visible') {
      try {
        const lock = await navigator.wakeLock.request('screen');
        lock.addEventListener('release', () => {
          if (wakeLock === lock) wakeLock = null;
        });
        wakeLock = lock;
        // The game may have let go while the request was under way.
        if (!wantAwake) applyWakeLock();
      } catch (e) {
        // Refused (battery saver, a hidden page): the screen may sleep.
      }
    } else if (!wantAwake && wakeLock) {
      const lock = wakeLock;
      wakeLock = null;
      lock.release();
    }
  }

  // --- The browser's back action ---

  // The page keeps one history entry pushed: a back action pops it, the game
  // gets its back key and the entry goes back. It is first pushed from the
  // player's first gesture: WebKit's back (an iPhone's swipe) skips an entry
  // pushed before any, and left the game.
  let backTrapped = false;
  function trapBack() {
    window.history.pushState({ tidyrushBack: true }, '');
  }
  window.addEventListener('popstate', () => {
    if (quit) return;
    callGame('tidy_web_back');
    trapBack();
  });

  // --- The player's gestures: what browsers wait for before sound and history ---

  // A touch's end (WebKit's rule for sound), a click or a key other than
  // Escape (which browsers do not count as a gesture).
  function onGesture(event) {
    if (quit || (event.type === 'keydown' && event.key === 'Escape')) return;
    allowSound();
    if (!backTrapped) {
      backTrapped = true;
      trapBack();
    }
  }
  for (const type of ['touchend', 'pointerup', 'click', 'keydown'])
    window.addEventListener(type, onGesture, { capture: true, passive: true });

  // --- A lost drawing context ---

  // Phones take the GPU from pages in the background. Preventing the default
  // is what has the browser give the context back; until then the game holds
  // still (no drawing, the room's clock stopped). Once it is back, the atlas
  // pages go onto the GPU again as at the start, then the game rebuilds the
  // rest and draws on. The game hears of it from its boot on, not only from
  // its first frame: a page hidden while it loads draws its first frame only
  // when it is shown, and may lose its context and get it back before then.
  // Lost before that, the game's start waits for the context (pagesForStart).
  let contextLosses = 0;
  let contextBack = null;  // while the context is lost: settles when it is back
  let resolveContextBack = null;
  const setContextLost = (lost) => started && !quit && window.Module._tidy_web_set_context_lost(lost);
  const uploadAgain = atlasPages;
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    ++contextLosses;
    if (!contextBack) contextBack = new Promise((resolve) => { resolveContextBack = resolve; });
    setContextLost(1);
  });
  canvas.addEventListener('webglcontextrestored', () => {
    contextBack = null;
    resolveContextBack();
    if (!started) return;
    const loss = contextLosses;
    uploadAgain().then((textures) => {
      if (loss !== contextLosses) return;  // lost again meanwhile: the next restore starts over
      window.Module.atlasTextures = textures;
      setContextLost(0);
    });
  });

  // The atlas pages the game starts with, in a context that is there: the
  // game's boot makes its shader in it.
  async function pagesForStart() {
    for (;;) {
      if (contextBack) await contextBack;
      const losses = contextLosses;
      const textures = await (losses === 0 ? atlasTextures : uploadAgain());
      if (losses === contextLosses && !contextBack) return textures;
    }
  }

  // --- Hidden and shown, leaving ---

  document.addEventListener('visibilitychange', () => {
    const hidden = document.visibilityState === 'hidden';
    callGame('tidy_web_set_paused', hidden ? 1 : 0);
    if (hidden) {
      suspendSound();
    } else {
      if (soundAllowed) resumeSound();
      applyWakeLock();
    }
  });
  window.addEventListener('pagehide', () => callGame('tidy_web_save'));

  // The "turn your phone" screen (index.html) covers the game: the game is
  // held still under it, as behind an advert, so no room time is lost.
  const portrait = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
  const followCover = () => callGame('tidy_web_set_covered', portrait.matches ? 1 : 0);
  portrait.addEventListener('change', followCover);

  // --- One tab plays at a time ---

  // Each open tab holds the store in memory and saves its own copy, so the
  // tab closed last would win: an older tab left open would put back the
  // rooms and the tutorial of its own start over what a newer tab made. So
  // the newest tab plays. It writes its mark beside the store as it opens;
  // the other tabs see the mark change (the storage event), stop saving and
  // stand still behind a cover whose button reloads the tab, which then
  // plays with the newest store (an in-place reload of the store would leave
  // the game's objects with values read from the old one). The store asks
  // before each write (anotherTabPlays), so a tab that missed the event
  // (frozen, or kept in the back-forward cache) still finds out before it
  // writes. Where local storage is refused there is no store to keep, and
  // every tab plays. Not Web Locks: browsers give them to secure pages only,
  // and a phone on the local network reaches the game over plain http.
  const PLAYING_KEY = 'tidyrush.playing';
  const tabMark = `${Date.now().toString(36)}.${Math.random().toString(36).slice(2)}`;
  let playsElsewhere = false;

  function markPlaying() {
    try {
      window.localStorage.setItem(PLAYING_KEY, tabMark);
      return true;
    } catch (e) {
      return false;
    }
  }
  function markedElsewhere() {
    try {
      const mark = window.localStorage.getItem(PLAYING_KEY);
      return mark !== null && mark !== tabMark;
    } catch (e) {
      return false;
    }
  }
  const marked = markPlaying();

  function giveWay() {
    callGame('tidy_web_give_way');
    suspendSound();
    wantAwake = false;
    applyWakeLock();
    $('elsewhere').hidden = false;
  }
  // Once another tab plays, this one never plays again without a reload.
  function anotherTabPlays() {
    if (!playsElsewhere && marked && markedElsewhere()) {
      playsElsewhere = true;
      // Asked from inside the game's save: the game is told after it.
      setTimeout(giveWay);
    }
    return playsElsewhere;
  }
  window.addEventListener('storage', (event) => {
    if (event.key === PLAYING_KEY || event.key === null) anotherTabPlays();
  });
  document.addEventListener('visibilitychange', anotherTabPlays);
  window.addEventListener('pageshow', anotherTabPlays);
  $('play-here').addEventListener('click', () => {
    markPlaying();
    window.location.reload();
  });

  // --- Called by the game ---

  let resolveReady;
  const ready = new Promise((resolve) => {
    resolveReady = resolve;
  });

  window.tidyrushPage = {
    firstFrameDrawn() {
      running = true;
      hook.firstFrameMs = performance.now();
      $('loading').hidden = true;
      followCover();
      // Another tab took over while this one loaded.
      if (playsElsewhere) giveWay();
      resolveReady();
      // The worker's install then finds the dense pages kept already.
      sharpen().finally(startOffline);
    },
    openInNewTab(url) {
      // With "noopener" window.open answers null even when the tab opened, so
      // the tab is opened blank, cut from this page, and sent on: null then
      // means the browser really blocked it.
      const tab = window.open('', '_blank');
      if (!tab) {
        console.warn(`The browser blocked opening ${url}`);
        return;
      }
      tab.opener = null;
      tab.location.href = url;
    },
    keepScreenAwake(awake) {
      wantAwake = awake;
      applyWakeLock();
    },
    showGoodbye() {
      quit = true;
      running = false;
      wantAwake = false;
      applyWakeLock();
      suspendSound();
      canvas.hidden = true;
      $('goodbye').hidden = false;
    },
    showFailure(message) {
      $('failure-text').textContent = message;
      fail(message);
    },
    anotherTabPlays,
  };
  $('play-again').addEventListener('click', () => window.location.reload());

  // --- The query hook for tests ---

  function ask(fn, ...args) {
    if (!window.Module.ccall) return null;
    return JSON.parse(window.Module.ccall(fn, 'string', args.map(() => 'string'), args));
  }

  // Screen points are device pixels from the canvas's bottom left; pages
  // count CSS pixels from the top left.
  function toPage(x, y) {
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (x * box.width) / canvas.width, y: box.top + ((canvas.height - y) * box.height) / canvas.height };
  }

  const hook = {
    version: build.version,
    ready,
    firstFrameMs: null,
    get running() {
      return running;
    },
    get quit() {
      return quit;
    },
    get screenKeptAwake() {
      return wantAwake;
    },
    // The file each atlas page on the GPU was decoded from ("atlas-0@2x.webp",
    // "atlas-0.png" of the package), null where the game decoded it.
    get atlasPages() {
      return pagesShown;
    },
    // The state dump: scene, time, statics, the log since the last dump and the backend's state.
    dump(objectPath = '') {
      return ask('tidy_web_dump', objectPath);
    },
    // The current scene's name, cheaply.
    scene() {
      return ask('tidy_web_scene');
    },
    // One object by path, inactive ones included: its state, "pageRect"
    // (CSS pixels, or null) and "pagePoint", where a touch meant for it goes.
    object(path) {
      const object = ask('tidy_web_object', path);
      if (!object) return null;
      const [x, y] = object.tapPoint;
      object.pagePoint = toPage(x, y);
      const r = object.screenRect;
      if (r) {
        const topLeft = toPage(r.x, r.y + r.height);
        const bottomRight = toPage(r.x + r.width, r.y);
        object.pageRect = { x: topLeft.x, y: topLeft.y, width: bottomRight.x - topLeft.x, height: bottomRight.y - topLeft.y };
      } else {
        object.pageRect = null;
      }
      return object;
    },
    // A static operation by name, as the simulator's `call` ("GameData.UnlockLevel").
    call(operation) {
      return ask('tidy_web_call', operation);
    },
    // Loads a scene between two frames ("Room" enters RoomScene.selectedRoom); false if it failed.
    load(scene) {
      return ask('tidy_web_load', scene);
    },
    // A static field from text, as the simulator's `set`; returns the problem or null.
    set(name, value) {
      return ask('tidy_web_set', name, String(value));
    },
  };
  window.tidyrush = hook;
})();
