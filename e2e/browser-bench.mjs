// How the web game runs on a slow phone: chromium with the phone's screen and
// its processor four times slower than this machine's, on the site served
// from localhost. Each run opens a new phone and measures
//   - the first drawn frame and the home screen (the end of the first frame
//     that drew it), after navigation;
//   - entering each room: the Room scene's first frame, in which the room is
//     built (the scene is loaded between frames through the query hook, and
//     the load is timed too). As the native benchmark measures it, entering
//     a room is the median of repeated entries: every room is entered in
//     turn, two rounds to warm up, then four more that are the figure. The
//     first round is reported on its own: a room's first entry after the page
//     loaded also waits for the browser to compile the game's code for it
//     (Chromium compiles WebAssembly lazily, a function at its first call,
//     and runs it unoptimised at first);
//   - the game's work in each frame over ten seconds of play in room 8, with
//     a tool dragged about (the frame callback's time, from Emscripten's
//     main-loop hooks; headless chromium draws with a software GPU, so the
//     time between frames says more about this machine than about a phone);
//   - the wasm heap at the end.
// Figures are medians over the runs.
//
//   node e2e/browser-bench.mjs [--runs N] [--json]
import { fileURLToPath } from 'node:url';

import { startServer } from '../apps/web/serve.mjs';
import { launchEngine, phone, serveSite, touchDrag } from './support/browser.mjs';
import { launchChromium } from './support/engine-chromium.mjs';

export const CPU_SLOWDOWN = 4;
const WARM_UP_ROUNDS = 2;
const MEASURED_ROUNDS = 4;
const PLAY_SECONDS = 10;

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
};

// Every frame's work, and the scene it began in, from the main loop's own
// hooks; installed once the page's script has made the Module object.
function recordFrames() {
  const frames = [];
  let start = 0;
  let scene = '';
  window.Module.preMainLoop = () => {
    start = performance.now();
    scene = window.tidyrush.running ? window.tidyrush.scene() : '';
  };
  window.Module.postMainLoop = () => frames.push({ at: start, ms: performance.now() - start, scene });
  window.benchFrames = frames;
}

// When the first frame that began in `scene` had drawn it.
async function firstDrawnIn(page, scene) {
  const handle = await page.waitForFunction(
    (name) => {
      const frame = window.benchFrames.find((f) => f.scene === name);
      return frame && frame.at + frame.ms;
    },
    scene,
    { polling: 50, timeout: 30000 },
  );
  return handle.jsonValue();
}

async function framesSoFar(page) {
  return page.evaluate(() => window.benchFrames.length);
}

// The work of the first frame after `count` frames, once it has run.
async function frameAfter(page, count) {
  await page.waitForFunction((n) => window.benchFrames.length > n, count, { polling: 20, timeout: 20000 });
  return page.evaluate((n) => window.benchFrames[n].ms, count);
}

// The Room scene's load and its first frame, which builds the room.
async function enterRoom(page, room) {
  // In one go, so that no frame runs between counting and loading.
  const { before, loaded, loadMs } = await page.evaluate((n) => {
    window.tidyrush.set('RoomScene.selectedRoom', n);
    const start = performance.now();
    const ok = window.tidyrush.load('Room');
    return { before: window.benchFrames.length, loaded: ok, loadMs: performance.now() - start };
  }, room);
  if (!loaded) throw new Error(`room ${room} could not be loaded`);
  return { loadMs, entryMs: await frameAfter(page, before) };
}

// Run in the page: the game's own room count, read from its statics (each
// room's catalogue is one of them).
const roomCount = () =>
  Object.keys(window.tidyrush.dump().statics).filter((name) => /^ItemsData\.Room\d+$/.test(name)).length;

async function playLastRoom(tab) {
  const { page } = tab;
  await page.waitForTimeout(2500);  // the room's entry pause
  const slot = await page.evaluate(() => window.tidyrush.object('Tool01Mask'));
  const centre = { x: phone.width / 2, y: phone.height / 2 };
  const from = await framesSoFar(page);
  const end = Date.now() + PLAY_SECONDS * 1000;
  while (Date.now() < end) {
    if (slot?.pagePoint) await touchDrag(tab, slot.pagePoint, centre, 20);
    await page.waitForTimeout(300);
  }
  return page.evaluate((n) => window.benchFrames.slice(n), from);
}

async function oneRun(engine, url) {
  const tab = await engine.newTab(phone);
  const { context, page } = tab;
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.Module && window.tidyrush, null, { polling: 10 });
    await page.evaluate(recordFrames);
    const firstFrameMs = await (
      await page.waitForFunction(() => window.tidyrush.firstFrameMs, null, { polling: 20, timeout: 30000 })
    ).jsonValue();
    const homeMs = await firstDrawnIn(page, 'Home');

    await page.evaluate(() => window.tidyrush.set('GameData.TutorialShown', '1'));
    const rooms = await page.evaluate(roomCount);
    if (!rooms) throw new Error('the game names no rooms');
    const entries = Array.from({ length: rooms }, () => []);
    const roomLoadMs = [];
    for (let round = 0; round < WARM_UP_ROUNDS + MEASURED_ROUNDS; round++)
      for (let room = 1; room <= rooms; room++) {
        const { loadMs, entryMs } = await enterRoom(page, room);
        entries[room - 1].push(entryMs);
        roomLoadMs.push(loadMs);
        await page.waitForTimeout(300);
      }
    const frames = await playLastRoom(tab);
    const work = frames.map((f) => f.ms);
    const gaps = frames.slice(1).map((f, i) => f.at - frames[i].at);
    const heapBytes = await page.evaluate(() => window.Module.HEAP8.buffer.byteLength);
    if (errors.length) throw new Error(`the page failed: ${errors.join('; ')}`);
    return {
      firstFrameMs,
      homeMs,
      roomFirstEntryMs: entries.map((e) => e[0]),
      roomEntryMs: entries.map((e) => median(e.slice(WARM_UP_ROUNDS))),
      roomLoadMs: median(roomLoadMs),
      frameP50Ms: percentile(work, 50),
      frameP95Ms: percentile(work, 95),
      frameGapP95Ms: percentile(gaps, 95),
      frames: frames.length,
      heapBytes,
    };
  } finally {
    await tab.close();
  }
}

export async function benchBrowser(runs) {
  // The processor is slowed through the DevTools protocol: Chromium only.
  const engine = await launchEngine('chromium');
  const site = await serveSite();
  try {
    const results = [];
    for (let i = 0; i < runs; i++) results.push(await oneRun(engine, site.url));
    const of = (key) => median(results.map((r) => r[key]));
    return {
      runs,
      firstFrameMs: of('firstFrameMs'),
      homeMs: of('homeMs'),
      roomFirstEntryMs: results[0].roomEntryMs.map((_, i) => median(results.map((r) => r.roomFirstEntryMs[i]))),
      roomEntryMs: results[0].roomEntryMs.map((_, i) => median(results.map((r) => r.roomEntryMs[i]))),
      roomLoadMs: of('roomLoadMs'),
      frameP50Ms: of('frameP50Ms'),
      frameP95Ms: of('frameP95Ms'),
      frameGapP95Ms: of('frameGapP95Ms'),
      frames: of('frames'),
      heapBytes: Math.max(...results.map((r) => r.heapBytes)),
    };
  } finally {
    await engine.close();
    await site.close();
  }
}

// --- Three pages side by side: the floor, the peer and the game ---
//
// The floor (a blank page of ours: one WebGL context, one textured quad), the
// peer (room 8 drawn with Phaser from our content) and the game are loaded in
// turn, each in a new phone, round after round, so that a busy machine slows
// all three alike. For each page:
//   - bytes transferred (as sent, gzipped), in all and as code (scripts and
//     wasm) and content;
//   - navigation to the first drawn frame;
//   - navigation to room 8 ready for touches: the game loads room 8 as soon
//     as its first frame is drawn and the figure is the end of the room's first
//     frame; the peer's is its scene's first frame; the floor has no room;
//   - frame work p50/p95 and time between frames p50/p95 over the play
//     window in room 8 at rest (the game's main-loop hooks; the peer's Phaser
//     step from its start to the end of its render; the floor's main loop);
//   - the JS heap in use and the wasm memory at the end.
export const PAGES = ['floor', 'peer', 'game'];

// Each page's own way of telling its first frame and its frames.
const pageHooks = {
  floor: {
    ready: () => window.floor && window.Module,
    record: recordFramesPlain,
    firstFrame: () => window.floor.firstFrameMs,
    roomReady: null,
  },
  peer: {
    ready: () => window.peer,
    record: () => {
      window.benchFrames = window.peer.frames;
    },
    firstFrame: () => window.peer.firstFrameMs,
    roomReady: async (page) =>
      (await page.waitForFunction(() => window.peer.roomReadyMs, null, { polling: 20, timeout: 30000 })).jsonValue(),
  },
  game: {
    ready: () => window.Module && window.tidyrush,
    record: recordFrames,
    firstFrame: () => window.tidyrush.firstFrameMs,
    roomReady: async (page) => {
      await page.waitForFunction(() => window.tidyrush.running, null, { polling: 10, timeout: 30000 });
      const lastRoom = await page.evaluate(roomCount);
      await page.evaluate((room) => {
        window.tidyrush.set('GameData.TutorialShown', '1');
        window.tidyrush.set('RoomScene.selectedRoom', room);
        window.tidyrush.load('Room');
      }, lastRoom);
      return firstDrawnIn(page, 'Room');
    },
  },
};

// recordFrames, for a page without the game's hook (the floor).
function recordFramesPlain() {
  const frames = [];
  let start = 0;
  window.Module.preMainLoop = () => {
    start = performance.now();
  };
  window.Module.postMainLoop = () => frames.push({ at: start, ms: performance.now() - start, scene: '' });
  window.benchFrames = frames;
}

async function onePage(browser, kind, url, playSeconds) {
  const context = await browser.newContext({
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.scale,
    hasTouch: phone.touch,
    isMobile: phone.touch,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  // Scripts and wasm are code; everything else (page, pictures, data, font) is content.
  const sent = { code: 0, content: 0 };
  const sizes = [];
  page.on('requestfinished', (request) => {
    const kind = /\.(js|wasm)$/.test(new URL(request.url()).pathname) ? 'code' : 'content';
    sizes.push(request.sizes().then((s) => (sent[kind] += s.responseBodySize)));
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  const hooks = pageHooks[kind];
  try {
    await page.goto(url);
    await page.waitForFunction(hooks.ready, null, { polling: 10, timeout: 30000 });
    await page.evaluate(hooks.record);
    const firstFrameMs = await (
      await page.waitForFunction(hooks.firstFrame, null, { polling: 20, timeout: 30000 })
    ).jsonValue();
    const roomReadyMs = hooks.roomReady ? await hooks.roomReady(page) : null;
    if (kind === 'game') await page.waitForTimeout(2500);  // the room's entry pause
    const from = await framesSoFar(page);
    await page.waitForTimeout(playSeconds * 1000);
    const frames = await page.evaluate((n) => window.benchFrames.slice(n), from);
    const work = frames.map((f) => f.ms);
    const gaps = frames.slice(1).map((f, i) => f.at - frames[i].at);
    const { usedSize } = await cdp.send('Runtime.getHeapUsage');
    const wasmBytes = await page.evaluate(() => window.Module?.HEAP8?.buffer.byteLength ?? 0);
    await Promise.all(sizes);
    if (errors.length) throw new Error(`the ${kind} page failed: ${errors.join('; ')}`);
    if (frames.length < 2) throw new Error(`the ${kind} page drew ${frames.length} frames in ${playSeconds} s`);
    return {
      bytes: sent.code + sent.content,
      codeBytes: sent.code,
      contentBytes: sent.content,
      firstFrameMs,
      roomReadyMs,
      frameP50Ms: percentile(work, 50),
      frameP95Ms: percentile(work, 95),
      frameGapP50Ms: percentile(gaps, 50),
      frameGapP95Ms: percentile(gaps, 95),
      frames: frames.length,
      jsHeapBytes: usedSize,
      wasmBytes,
    };
  } finally {
    await context.close();
  }
}

// `roots` names each page's folder: { floor, peer, game }.
export async function benchPages(roots, rounds, playSeconds = PLAY_SECONDS) {
  const browser = await launchChromium();
  const servers = {};
  try {
    for (const kind of PAGES) servers[kind] = await startServer({ root: roots[kind], port: 0, host: '127.0.0.1' });
    const results = Object.fromEntries(PAGES.map((kind) => [kind, []]));
    for (let round = 0; round < rounds; round++)
      for (const kind of PAGES)
        results[kind].push(await onePage(browser, kind, `http://127.0.0.1:${servers[kind].port}/`, playSeconds));
    const medians = {};
    for (const kind of PAGES) {
      const runs = results[kind];
      medians[kind] = Object.fromEntries(
        Object.keys(runs[0]).map((key) => [key, runs[0][key] === null ? null : median(runs.map((r) => r[key]))]),
      );
    }
    return { rounds, playSeconds, pages: medians };
  } finally {
    await browser.close();
    for (const { server } of Object.values(servers)) {
      server.closeAllConnections();
      server.close();
    }
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const valueOf = (flag) => (args.includes(flag) ? args[args.indexOf(flag) + 1] : null);
  if (args.includes('--pages')) {
    const roots = { floor: valueOf('--floor'), peer: valueOf('--peer'), game: valueOf('--game') };
    for (const [kind, root] of Object.entries(roots)) if (!root) throw new Error(`--pages needs --${kind} DIR`);
    const result = await benchPages(roots, Number(valueOf('--rounds') ?? 3), Number(valueOf('--seconds') ?? PLAY_SECONDS));
    console.log(JSON.stringify(result));
    process.exit(0);
  }
  const runsAt = args.indexOf('--runs');
  const runs = runsAt >= 0 ? Number(args[runsAt + 1]) : 3;
  const result = await benchBrowser(runs);
  if (args.includes('--json')) {
    console.log(JSON.stringify(result));
  } else {
    const ms = (v) => `${v.toFixed(1)} ms`;
    console.log(`${runs} runs, processor ${CPU_SLOWDOWN}x slower (medians)`);
    console.log(`first drawn frame ${ms(result.firstFrameMs)}, home screen ${ms(result.homeMs)}`);
    console.log(`room entry ${result.roomEntryMs.map(ms).join(', ')}; Room scene load ${ms(result.roomLoadMs)}`);
    console.log(`room first entry after load ${result.roomFirstEntryMs.map(ms).join(', ')}`);
    console.log(`frame work p50 ${ms(result.frameP50Ms)}, p95 ${ms(result.frameP95Ms)} over ${result.frames} frames; ` +
      `time between frames p95 ${ms(result.frameGapP95Ms)}`);
    console.log(`wasm heap ${(result.heapBytes / 1048576).toFixed(1)} MB`);
  }
}
