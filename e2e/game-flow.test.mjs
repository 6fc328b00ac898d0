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
  sleep,
  tapObject,
  useBrowserAndSite,
  waitForGame,
  waitForToolAtRest,
} from './support/browser.mjs';

const world = useBrowserAndSite();

const scene = async (tab) => (await dump(tab)).scene;
const phase = async (tab) => (await dump(tab)).statics['Tutorial.TutorialPhase'];

async function waitForPhase(tab, wanted, ms = 15000) {
  assert.equal(await eventually(() => phase(tab), (p) => p === wanted, ms), wanted, `tutorial phase ${wanted}`);
}

describe('a new player on a phone', () => {
  test('splash, home with the privacy prompt accepted, the map, room 1 and its tutorial', async () => {
    const tab = await openGame(world.engine, world.site.url);
    try {
      assert.equal(await scene(tab), 'Splash');
      await screenshot(tab, 'flow-1-splash.png');

      assert.equal(await eventually(() => scene(tab), (s) => s === 'Home', 5000), 'Home');
      const prompt = await eventually(() => probe(tab, 'BtnAccept'), (o) => o?.active, 4000);
      assert.ok(prompt?.active, 'the privacy prompt opens a second after the home screen');
      await sleep(700); // the prompt takes touches once its opening has played
      await screenshot(tab, 'flow-2-home-privacy.png');
      await tapObject(tab, 'BtnAccept');
      const closed = await eventually(() => probe(tab, 'PopUpPrivacyPolicy'), (o) => !o?.activeSelf, 3000);
      assert.equal(closed.activeSelf, false, 'accepting closes the prompt');
      await screenshot(tab, 'flow-3-home.png');

      await sleep(500);
      await tapObject(tab, 'BtnPlay');
      assert.equal(await eventually(() => scene(tab), (s) => s === 'Map', 4000), 'Map');
      await sleep(800);
      await screenshot(tab, 'flow-4-map.png');

      await tapObject(tab, 'ButtonPlayRoom1');
      assert.equal(await eventually(() => scene(tab), (s) => s === 'Room', 3000), 'Room');
      const state = await dump(tab);
      assert.equal(state.statics['GameData.CurrentLevel'], 1);
      assert.equal(state.statics['Tutorial.bTutorial'], true, 'a first visit runs the tutorial');

      // The tutorial's own places, as the room's content binds them.
      const camera = await probe(tab, 'Main Camera');
      const places = camera.componentFields.find((c) => c.type === 'Tutorial').fields;

      // 1: the first tool onto the dirt the hand showed.
      await waitForPhase(tab, 2);
      // The hand's demonstration may still be gliding the tool home.
      await waitForToolAtRest(tab, 'Duster');
      await screenshot(tab, 'flow-5-tutorial-tool.png');
      const dirt = (await probe(tab, places.F1End)).children[0];
      await dragOnto(tab, 'Duster', `${places.F1End}/${dirt}`, 0, true);
      // 2: a tap on the item that changes its picture.
      await waitForPhase(tab, 4);
      const tapItem = (await probe(tab, places.F2Start)).children[0];
      const item = await probe(tab, `${places.F2Start}/${tapItem}`);
      await tab.tap(item.pagePoint);
      // 3: the item to carry onto its place, held 100 device pixels above the finger.
      await waitForPhase(tab, 7);
      await screenshot(tab, 'flow-6-tutorial-drag.png');
      const carried = (await probe(tab, places.F3Start)).children[0];
      await dragOnto(tab, `${places.F3Start}/${carried}`, places.F3End, 100);
      // 4: the hint button.
      await waitForPhase(tab, 9);
      await tapObject(tab, places.btnHints);
      await waitForPhase(tab, 100, 8000);
      await screenshot(tab, 'flow-7-tutorial-done.png');

      await tab.reload();
      await waitForGame(tab);
      const stored = await tab.evaluate(() => JSON.parse(localStorage.getItem('tidyrush.prefs')));
      assert.deepEqual(stored.values.TUTORIAL, { int: 1 }, '"TUTORIAL" is stored once the tutorial is over');
      assert.deepEqual(await tab.problems(), []);
    } finally {
      await tab.close();
    }
  });
});
