// The browser tests' world: the web build's site served on a free local
// port, and a phone held in landscape (844 x 390 CSS pixels, touch, device
// pixel ratio 3 where the engine can show one) in one of three engines,
// chosen by TIDY_ENGINE: "chromium" (the default), "firefox" or "webkit".
// Every engine gives the same small tab (engine-*.mjs):
//   goto(url), evaluate(fn, arg), touch('start'|'move'|'end', point),
//   tap(point), click(point), screenshot(file), reload(), back(), url(),
//   resize(width, height), problems(), close()
// and the tests are written once against it. touch() returns once the game
// has had its event in a frame, as a phone's browser reports a finger at
// most once a frame: a drag's steps are then seen one by one, however slowly
// the engine draws here.
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { after, before } from 'node:test';

import { startServer } from '../../apps/web/serve.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const siteDir = process.env.TIDY_WEB_SITE || join(repo, 'build/web/site');

export const engines = ['chromium', 'firefox', 'webkit'];
export const engineName = process.env.TIDY_ENGINE || 'chromium';
if (!engines.includes(engineName)) throw new Error(`TIDY_ENGINE is ${engineName}; it is one of ${engines.join(', ')}`);

// Screenshots for a person to look at, a folder for each engine.
export const shotDir = join(repo, 'build/web/e2e', engineName);

export const phone = { width: 844, height: 390, scale: 3, touch: true };
export const computer = { width: 1280, height: 720, scale: 1, touch: false };
// A tablet held sideways (4:3).
export const tablet = { width: 1024, height: 768, scale: 2, touch: true };

// The options of a test only Chromium runs (it needs the DevTools protocol
// or a script of its own before the page's); skipped in the other engines.
export const chromiumOnly = (why) => (engineName === 'chromium' ? {} : { skip: `Chromium only: ${why}` });

export async function launchEngine(name = engineName) {
  const { launch } = await import(`./engine-${name}.mjs`);
  return launch();
}

// `log` is handed every answer the server gives (apps/web/serve.mjs).
export async function serveSite({ log = null } = {}) {
  const { server, port } = await startServer({ root: siteDir, port: 0, host: '127.0.0.1', log });
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () =>
      new Promise((done) => {
        server.closeAllConnections();
        server.close(done);
      }),
  };
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Waits until `read` gives what `accept` wants, for at most `ms`.
export async function eventually(read, accept, ms = 3000) {
  const end = Date.now() + ms;
  let value = await read();
  while (!accept(value) && Date.now() < end) {
    await sleep(50);
    value = await read();
  }
  return value;
}

// A new phone with an empty store, on the game at `url`. Its problems()
// are the page errors and error lines seen, for the test to check.
export async function openGame(engine, url, device = phone) {
  const tab = await engine.newTab(device);
  try {
    await tab.goto(url);
    await waitForGame(tab);
  } catch (error) {
    await tab.close();
    throw error;
  }
  return tab;
}

export async function waitForGame(tab) {
  const running = await eventually(() => tab.evaluate(() => Boolean(window.tidyrush?.running)), (r) => r, 20000);
  if (!running) throw new Error('the game did not start');
}

export const dump = (tab) => tab.evaluate(() => window.tidyrush.dump());
export const probe = (tab, path) => tab.evaluate((p) => window.tidyrush.object(p), path);

// Whether the element with `id` takes room on the page.
export const isShown = (tab, id) =>
  tab.evaluate((i) => {
    const element = document.getElementById(i);
    return Boolean(element && element.getClientRects().length && getComputedStyle(element).visibility !== 'hidden');
  }, id);

export async function screenshot(tab, name) {
  mkdirSync(shotDir, { recursive: true });
  const file = join(shotDir, name);
  await tab.screenshot(file);
  return file;
}

// One engine and one served site for a test file, opened before its tests
// and closed after them: `const world = useBrowserAndSite();` then
// `world.engine` and `world.site.url` inside the tests.
export function useBrowserAndSite() {
  const world = { engine: null, site: null };
  before(async () => {
    world.engine = await launchEngine();
    world.site = await serveSite();
  });
  after(async () => {
    await world.engine?.close();
    await world.site?.close();
  });
  return world;
}

// Where a world point shows on the page: the camera shows 10.8 world units of
// height, centred on the origin.
export async function worldToPage(tab, world) {
  return tab.evaluate(([x, y]) => {
    const box = document.querySelector('canvas').getBoundingClientRect();
    const worldWidth = (10.8 * box.width) / box.height;
    return { x: box.left + (x / worldWidth + 0.5) * box.width, y: box.top + (0.5 - y / 10.8) * box.height };
  }, world);
}

// A finger pressed at `from`, moved in small steps to `to` and lifted; with
// `via`, it first moves there (a finger just past the drag threshold, where a
// dragged tool takes its offset to the finger).
export async function touchDrag(tab, from, to, steps = 15, via = null) {
  await tab.touch('start', from);
  await sleep(50);
  const start = via ?? from;
  if (via) {
    await tab.touch('move', via);
    await sleep(20);
  }
  for (let i = 1; i <= steps; i++) {
    await tab.touch('move', { x: start.x + ((to.x - start.x) * i) / steps, y: start.y + ((to.y - start.y) * i) / steps });
    await sleep(20);
  }
  await sleep(80);
  await tab.touch('end');
}

// Drags the object at `path` so that its position (not the finger) ends on
// `target`'s; `lift` is how far above the finger (device pixels) the game
// holds what it carries. A dragged tool keeps the offset to the finger it has
// when its drag starts, a small step past the drag threshold: `tool` takes
// that step first.
const pastDragThreshold = 12;
export async function dragOnto(tab, path, target, lift = 0, tool = false) {
  const thing = await probe(tab, path);
  const goal = await probe(tab, target);
  const from = await worldToPage(tab, thing.position);
  const to = await worldToPage(tab, goal.position);
  const liftCss = lift / (await tab.evaluate(() => window.devicePixelRatio));
  const press = thing.pagePoint;
  const start = tool ? { x: press.x + pastDragThreshold, y: press.y } : press;
  await touchDrag(tab, press, { x: start.x + to.x - from.x, y: start.y + to.y - from.y + liftCss }, 15, tool ? start : null);
}

// Until no tool is in use and the one at `path` lies still in its slot:
// a tool glides home after use, and the game takes no other touch until it
// is there. A player picks things up once it is.
export async function waitForToolAtRest(tab, path, ms = 8000) {
  const read = () =>
    tab.evaluate((p) => ({
      held: window.tidyrush.dump().statics['CleaningTool.activeToolNo'],
      at: window.tidyrush.object(p).position,
    }), path);
  let last = await read();
  const still = await eventually(
    async () => {
      const now = await read();
      const resting = now.held === 0 && now.at[0] === last.at[0] && now.at[1] === last.at[1];
      last = now;
      return resting;
    },
    (resting) => resting,
    ms,
  );
  if (!still) throw new Error(`${path} did not come to rest in its slot`);
}

// A tap on the object at `path` once it is on screen.
export async function tapObject(tab, path, ms = 4000) {
  const target = await eventually(() => probe(tab, path), (o) => o?.active, ms);
  if (!target?.active) throw new Error(`${path} is not on screen`);
  await tab.tap(target.pagePoint);
}
