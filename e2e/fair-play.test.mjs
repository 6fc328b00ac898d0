// On a phone, what covers the game costs the player nothing, and the back key
// acts on what is on screen: back on the pause popup resumes, an advert card
// holds the room's clock while it is up and back closes it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { dump, eventually, openGame, probe, screenshot, sleep, tapObject, useBrowserAndSite } from './support/browser.mjs';

const world = useBrowserAndSite();
const statics = async (tab) => (await dump(tab)).statics;
const scene = async (tab) => (await dump(tab)).scene;

// Splash to a playing room 1, as a returning player gets there by touch.
async function playRoomOne(tab) {
  await eventually(() => scene(tab), (s) => s === 'Home', 6000);
  await tab.evaluate(() => window.tidyrush.call('GameData.TuturialOver'));
  await eventually(() => probe(tab, 'BtnAccept'), (o) => o?.active, 4000);
  await sleep(700);
  // A click first: a real gesture in every engine, which the page's back
  // trap waits for (WebKit's touches here are made in the page).
  await tab.click({ x: 10, y: 380 });
  await tapObject(tab, 'BtnAccept');
  await eventually(() => probe(tab, 'PopUpPrivacyPolicy'), (o) => !o?.activeSelf, 3000);
  await sleep(500);
  await tapObject(tab, 'BtnPlay');
  await eventually(() => scene(tab), (s) => s === 'Map', 4000);
  await sleep(800);
  await tapObject(tab, 'ButtonPlayRoom1');
  await eventually(() => scene(tab), (s) => s === 'Room', 4000);
  await eventually(() => statics(tab), (s) => s['RoomScene.bPause'] === false, 5000);
}

describe('fair play on a phone', () => {
  test('back pauses and resumes; the replay advert holds the new room still until back closes it', async () => {
    const tab = await openGame(world.engine, world.site.url);
    try {
      await playRoomOne(tab);

      await tab.back();
      let s = await eventually(() => statics(tab), (v) => v['MenuManager.activeMenu'] === 'PopUpPause', 3000);
      assert.equal(s['MenuManager.activeMenu'], 'PopUpPause', 'back pauses the room');
      await sleep(1000); // the popup's opening has played
      await tab.back();
      s = await eventually(() => statics(tab), (v) => v['RoomScene.bPause'] === false, 3000);
      assert.equal(s['RoomScene.bPause'], false, 'back on the pause popup resumes');
      assert.equal(s['MenuManager.activeMenu'], '');

      await tab.back();
      await eventually(() => statics(tab), (v) => v['MenuManager.activeMenu'] === 'PopUpPause', 3000);
      await sleep(3200); // the pause blocks touches for its first three seconds
      await tapObject(tab, 'PopUpPause/AnimationHolder/Body/Buttons/BtnReplay');
      const card = await eventually(() => probe(tab, 'Interstitial'), (o) => o?.active, 4000);
      assert.ok(card?.active, 'the interstitial shows on the way to the room again');
      await eventually(() => scene(tab), (v) => v === 'Room', 4000);
      await sleep(500);
      const before = (await statics(tab))['GameData.TimeLeft'];
      await sleep(10000);
      const state = await dump(tab);
      assert.equal(state.statics['GameData.TimeLeft'], before, 'no room time passes behind the card');
      assert.deepEqual(state.backend.held, ['advert']);
      assert.ok((await probe(tab, 'Interstitial'))?.active, 'the card is still up');
      await screenshot(tab, 'fair-play-interstitial.png');

      await tab.back();
      await eventually(() => probe(tab, 'Interstitial'), (o) => !o?.active, 3000);
      assert.equal((await statics(tab))['MenuManager.activeMenu'], '', 'back closed the card and nothing under it');
      const after = await eventually(() => statics(tab), (v) => v['GameData.TimeLeft'] < before, 5000);
      assert.ok(after['GameData.TimeLeft'] < before, 'the room plays once the card is gone');
      assert.deepEqual(await tab.problems(), []);
    } finally {
      await tab.close();
    }
  });
});
