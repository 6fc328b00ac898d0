// On a phone, what covers the game costs the player nothing, and the back key
// acts on what is on screen: back on the pause popup resumes, an advert card
// holds the room's clock while it is up and back closes it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { dump, eventually, openGame, probe, screenshot, tapObject, useBrowserAndSite } from './support/browser.mjs';

const world = useBrowserAndSite();
const statics = async (page) => (await dump(page)).statics;
const scene = async (page) => (await dump(page)).scene;

// Splash to a playing room 1, as a returning player gets there by touch.
async function playRoomOne(page) {
  await eventually(() => scene(page), (s) => s === 'Home', 6000);
  await page.evaluate(() => window.tidyrush.call('GameData.TuturialOver'));
  await eventually(() => probe(page, 'BtnAccept'), (o) => o?.active, 4000);
  await page.waitForTimeout(700);
  await tapObject(page, 'BtnAccept');
  await eventually(() => probe(page, 'PopUpPrivacyPolicy'), (o) => !o?.activeSelf, 3000);
  await page.waitForTimeout(500);
  await tapObject(page, 'BtnPlay');
  await eventually(() => scene(page), (s) => s === 'Map', 4000);
  await page.waitForTimeout(800);
  await tapObject(page, 'ButtonPlayRoom1');
  await eventually(() => scene(page), (s) => s === 'Room', 4000);
  await eventually(() => statics(page), (s) => s['RoomScene.bPause'] === false, 5000);
}

describe('fair play on a phone', () => {
  test('back pauses and resumes; the replay advert holds the new room still until back closes it', async () => {
    const { context, page, problems } = await openGame(world.browser, world.site.url);
    try {
      await playRoomOne(page);

      await page.goBack();
      let s = await eventually(() => statics(page), (v) => v['MenuManager.activeMenu'] === 'PopUpPause', 3000);
      assert.equal(s['MenuManager.activeMenu'], 'PopUpPause', 'back pauses the room');
      await page.waitForTimeout(1000); // the popup's opening has played
      await page.goBack();
      s = await eventually(() => statics(page), (v) => v['RoomScene.bPause'] === false, 3000);
      assert.equal(s['RoomScene.bPause'], false, 'back on the pause popup resumes');
      assert.equal(s['MenuManager.activeMenu'], '');

      await page.goBack();
      await eventually(() => statics(page), (v) => v['MenuManager.activeMenu'] === 'PopUpPause', 3000);
      await page.waitForTimeout(3200); // the pause blocks touches for its first three seconds
      await tapObject(page, 'PopUpPause/AnimationHolder/Body/Buttons/BtnReplay');
      const card = await eventually(() => probe(page, 'Interstitial'), (o) => o?.active, 4000);
      assert.ok(card?.active, 'the interstitial shows on the way to the room again');
      await eventually(() => scene(page), (v) => v === 'Room', 4000);
      await page.waitForTimeout(500);
      const before = (await statics(page))['GameData.TimeLeft'];
      await page.waitForTimeout(10000);
      const state = await dump(page);
      assert.equal(state.statics['GameData.TimeLeft'], before, 'no room time passes behind the card');
      assert.deepEqual(state.backend.held, ['advert']);
      assert.ok((await probe(page, 'Interstitial'))?.active, 'the card is still up');
      await screenshot(page, 'fair-play-interstitial.png');

      await page.goBack();
      await eventually(() => probe(page, 'Interstitial'), (o) => !o?.active, 3000);
      assert.equal((await statics(page))['MenuManager.activeMenu'], '', 'back closed the card and nothing under it');
      const after = await eventually(() => statics(page), (v) => v['GameData.TimeLeft'] < before, 5000);
      assert.ok(after['GameData.TimeLeft'] < before, 'the room plays once the card is gone');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
