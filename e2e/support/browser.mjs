// The browser tests' world: the web build's site served on a free local
// port, Debian's chromium driven by playwright-core, and a phone held in
// landscape (844 x 390 CSS pixels, touch, device pixel ratio 3).
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';

import { after, before } from 'node:test';

import { chromium } from 'playwright-core';

import { startServer } from '../../apps/web/serve.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const siteDir = process.env.TIDY_WEB_SITE || join(repo, 'build/web/site');
// Screenshots for a person to look at.
export const shotDir = join(repo, 'build/web/e2e');

export const phone = { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };

function chromiumPath() {
  return process.env.TIDY_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

export async function launchBrowser() {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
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

// A tablet held sideways (4:3).
export const tablet = { viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };

// A new phone (or `device`) with an empty store. Page errors and the game's
// error lines are collected for the test to check.
export async function openGame(browser, url, device = phone) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  await page.goto(url);
  await waitForGame(page);
  return { context, page, problems };
}

export async function waitForGame(page) {
  await page.waitForFunction(() => window.tidyrush?.running, null, { timeout: 15000 });
}

export const dump = (page) => page.evaluate(() => window.tidyrush.dump());
export const probe = (page, path) => page.evaluate((p) => window.tidyrush.object(p), path);

// Waits until `read` gives what `accept` wants, for at most `ms`.
export async function eventually(read, accept, ms = 3000) {
  const end = Date.now() + ms;
  let value = await read();
  while (!accept(value) && Date.now() < end) {
    await new Promise((r) => setTimeout(r, 50));
    value = await read();
  }
  return value;
}

export async function screenshot(page, name) {
  mkdirSync(shotDir, { recursive: true });
  const file = join(shotDir, name);
  await page.screenshot({ path: file });
  return file;
}

// One browser and one served site for a test file, opened before its tests
// and closed after them: `const world = useBrowserAndSite();` then
// `world.browser` and `world.site.url` inside the tests.
export function useBrowserAndSite() {
  const world = { browser: null, site: null };
  before(async () => {
    world.browser = await launchBrowser();
    world.site = await serveSite();
  });
  after(async () => {
    await world.browser?.close();
    await world.site?.close();
  });
  return world;
}

// Where a world point shows on the page: the camera shows 10.8 world units of
// height, centred on the origin.
export async function worldToPage(page, world) {
  return page.evaluate(([x, y]) => {
    const box = document.querySelector('canvas').getBoundingClientRect();
    const worldWidth = (10.8 * box.width) / box.height;
    return { x: box.left + (x / worldWidth + 0.5) * box.width, y: box.top + (0.5 - y / 10.8) * box.height };
  }, world);
}

// A finger pressed at `from`, moved in small steps to `to` and lifted; with
// `via`, it first moves there (a finger just past the drag threshold, where a
// dragged tool takes its offset to the finger).
export async function touchDrag(page, from, to, steps = 15, via = null) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, point) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ x: point.x, y: point.y }] : [] });
  await touch('touchStart', from);
  await page.waitForTimeout(50);
  const start = via ?? from;
  if (via) {
    await touch('touchMove', via);
    await page.waitForTimeout(20);
  }
  for (let i = 1; i <= steps; i++) {
    await touch('touchMove', { x: start.x + ((to.x - start.x) * i) / steps, y: start.y + ((to.y - start.y) * i) / steps });
    await page.waitForTimeout(20);
  }
  await page.waitForTimeout(80);
  await touch('touchEnd', null);
  await cdp.detach();
}

// Drags the object at `path` so that its position (not the finger) ends on
// `target`'s; `lift` is how far above the finger (CSS px) the game holds what
// it carries. A dragged tool keeps the offset to the finger it has when its
// drag starts, a small step past the drag threshold: `tool` takes that step
// first.
const pastDragThreshold = 12;
export async function dragOnto(page, path, target, lift = 0, tool = false) {
  const thing = await probe(page, path);
  const goal = await probe(page, target);
  const from = await worldToPage(page, thing.position);
  const to = await worldToPage(page, goal.position);
  const press = thing.pagePoint;
  const start = tool ? { x: press.x + pastDragThreshold, y: press.y } : press;
  await touchDrag(page, press, { x: start.x + to.x - from.x, y: start.y + to.y - from.y + lift }, 15, tool ? start : null);
}

// A tap on the object at `path` once it is on screen.
export async function tapObject(page, path, ms = 4000) {
  const target = await eventually(() => probe(page, path), (o) => o?.active, ms);
  if (!target?.active) throw new Error(`${path} is not on screen`);
  await page.touchscreen.tap(target.pagePoint.x, target.pagePoint.y);
}
