// The game as a new player meets it on a phone: the splash screen, the home
// screen with its privacy prompt, the map, and room 1 with its tutorial
// followed through its four steps — with real touches, each screen saved as a
// screenshot for a person to look at.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { dump, eventually, openGame, probe, screenshot, useBrowserAndSite, waitForGame } from './support/browser.mjs';

const world = useBrowserAndSite();

const scene = async (page) => (await dump(page)).scene;
const phase = async (page) => (await dump(page)).statics['Tutorial.TutorialPhase'];

// Where a world point shows on the page: the camera shows 10.8 world units of
// height, centred on the origin.
async function worldToPage(page, world) {
  return page.evaluate(([x, y]) => {
    const box = document.querySelector('canvas').getBoundingClientRect();
    const worldWidth = (10.8 * box.width) / box.height;
    return { x: box.left + (x / worldWidth + 0.5) * box.width, y: box.top + (0.5 - y / 10.8) * box.height };
  }, world);
}

// A finger pressed at `from`, moved in small steps to `to` and lifted.
async function touchDrag(page, from, to, steps = 15) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, point) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [{ x: point.x, y: point.y }] : [] });
  await touch('touchStart', from);
  await page.waitForTimeout(50);
  for (let i = 1; i <= steps; i++) {
    await touch('touchMove', { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
    await page.waitForTimeout(20);
  }
  await page.waitForTimeout(80);
  await touch('touchEnd', null);
  await cdp.detach();
}

// Drags `path` so that its position (not the finger) ends on `target`'s;
// `lift` is how far above the finger (CSS px) the game holds what it carries.
async function dragOnto(page, path, target, lift = 0) {
  const thing = await probe(page, path);
  const goal = await probe(page, target);
  const from = await worldToPage(page, thing.position);
  const to = await worldToPage(page, goal.position);
  const press = thing.pagePoint;
  await touchDrag(page, press, { x: press.x + to.x - from.x, y: press.y + to.y - from.y + lift });
}

async function waitForPhase(page, wanted, ms = 15000) {
  assert.equal(await eventually(() => phase(page), (p) => p === wanted, ms), wanted, `tutorial phase ${wanted}`);
}

async function tap(page, path) {
  const target = await eventually(() => probe(page, path), (o) => o?.active, 3000);
  assert.ok(target?.active, `${path} is on screen`);
  await page.touchscreen.tap(target.pagePoint.x, target.pagePoint.y);
}

describe('a new player on a phone', () => {
  test('splash, home with the privacy prompt accepted, the map, room 1 and its tutorial', async () => {
    const { context, page, problems } = await openGame(world.browser, world.site.url);
    try {
      assert.equal(await scene(page), 'Splash');
      await screenshot(page, 'flow-1-splash.png');

      assert.equal(await eventually(() => scene(page), (s) => s === 'Home', 5000), 'Home');
      const prompt = await eventually(() => probe(page, 'BtnAccept'), (o) => o?.active, 4000);
      assert.ok(prompt?.active, 'the privacy prompt opens a second after the home screen');
      await page.waitForTimeout(700); // the prompt takes touches once its opening has played
      await screenshot(page, 'flow-2-home-privacy.png');
      await tap(page, 'BtnAccept');
      const closed = await eventually(() => probe(page, 'PopUpPrivacyPolicy'), (o) => !o?.activeSelf, 3000);
      assert.equal(closed.activeSelf, false, 'accepting closes the prompt');
      await screenshot(page, 'flow-3-home.png');

      await page.waitForTimeout(500);
      await tap(page, 'BtnPlay');
      assert.equal(await eventually(() => scene(page), (s) => s === 'Map', 4000), 'Map');
      await page.waitForTimeout(800);
      await screenshot(page, 'flow-4-map.png');

      await tap(page, 'ButtonPlayRoom1');
      assert.equal(await eventually(() => scene(page), (s) => s === 'Room', 3000), 'Room');
      const state = await dump(page);
      assert.equal(state.statics['GameData.CurrentLevel'], 1);
      assert.equal(state.statics['Tutorial.bTutorial'], true, 'a first visit runs the tutorial');

      // The tutorial's own places, as the room's content binds them.
      const camera = await probe(page, 'Main Camera');
      const places = camera.componentFields.find((c) => c.type === 'Tutorial').fields;

      // 1: the first tool onto the dirt the hand showed.
      await waitForPhase(page, 2);
      await screenshot(page, 'flow-5-tutorial-tool.png');
      const dirt = (await probe(page, places.F1End)).children[0];
      await dragOnto(page, 'Duster', `${places.F1End}/${dirt}`);
      // 2: a tap on the item that changes its picture.
      await waitForPhase(page, 4);
      const tapItem = (await probe(page, places.F2Start)).children[0];
      const item = await probe(page, `${places.F2Start}/${tapItem}`);
      await page.touchscreen.tap(item.pagePoint.x, item.pagePoint.y);
      // 3: the item to carry onto its place, held a third of 100 device pixels above the finger.
      await waitForPhase(page, 7);
      await screenshot(page, 'flow-6-tutorial-drag.png');
      const carried = (await probe(page, places.F3Start)).children[0];
      await dragOnto(page, `${places.F3Start}/${carried}`, places.F3End, 100 / 3);
      // 4: the hint button.
      await waitForPhase(page, 9);
      await tap(page, places.btnHints);
      await waitForPhase(page, 100, 8000);
      await screenshot(page, 'flow-7-tutorial-done.png');

      await page.reload();
      await waitForGame(page);
      const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('tidyrush.prefs')));
      assert.deepEqual(stored.values.TUTORIAL, { int: 1 }, '"TUTORIAL" is stored once the tutorial is over');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
