// The game as a new player meets it on a phone: the splash screen, the home
// screen with its privacy prompt, the map, and room 1 with its tutorial
// followed through its four steps — with real touches, each screen saved as a
// screenshot for a person to look at.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  dragOnto,
  dump,
  eventually,
  openGame,
  probe,
  screenshot,
  tapObject,
  useBrowserAndSite,
  waitForGame,
} from './support/browser.mjs';

const world = useBrowserAndSite();

const scene = async (page) => (await dump(page)).scene;
const phase = async (page) => (await dump(page)).statics['Tutorial.TutorialPhase'];

async function waitForPhase(page, wanted, ms = 15000) {
  assert.equal(await eventually(() => phase(page), (p) => p === wanted, ms), wanted, `tutorial phase ${wanted}`);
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
      await tapObject(page, 'BtnAccept');
      const closed = await eventually(() => probe(page, 'PopUpPrivacyPolicy'), (o) => !o?.activeSelf, 3000);
      assert.equal(closed.activeSelf, false, 'accepting closes the prompt');
      await screenshot(page, 'flow-3-home.png');

      await page.waitForTimeout(500);
      await tapObject(page, 'BtnPlay');
      assert.equal(await eventually(() => scene(page), (s) => s === 'Map', 4000), 'Map');
      await page.waitForTimeout(800);
      await screenshot(page, 'flow-4-map.png');

      await tapObject(page, 'ButtonPlayRoom1');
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
      await dragOnto(page, 'Duster', `${places.F1End}/${dirt}`, 0, true);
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
      await tapObject(page, places.btnHints);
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
