// Running out of time in a room on a phone: the extra-time offer, the demo
// rewarded video with its countdown, and play going on from one minute.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { dump, eventually, openGame, probe, screenshot, tapObject, useBrowserAndSite } from './support/browser.mjs';

const world = useBrowserAndSite();
const statics = async (page) => (await dump(page)).statics;


describe('extra time for a video', () => {
  test('time runs out, the player watches the video and plays on from 1:00', async () => {
    // From the splash screen, so the advert component it creates is there.
    const { context, page, problems } = await openGame(world.browser, world.site.url);
    try {
      await eventually(async () => (await dump(page)).scene, (scene) => scene === 'Home', 6000);
      // A returning player: the tutorial was finished on an earlier visit.
      await page.evaluate(() => window.tidyrush.call('GameData.TuturialOver'));
      await eventually(() => probe(page, 'BtnAccept'), (o) => o?.active, 4000);
      await page.waitForTimeout(700); // the prompt takes touches once its opening has played
      await tapObject(page, 'BtnAccept');
      await eventually(() => probe(page, 'PopUpPrivacyPolicy'), (o) => !o?.activeSelf, 3000);
      await page.waitForTimeout(500);
      await tapObject(page, 'BtnPlay');
      assert.equal(await eventually(async () => (await dump(page)).scene, (scene) => scene === 'Map', 4000), 'Map');
      await page.waitForTimeout(800); // the map takes touches once its entry has played
      await tapObject(page, 'ButtonPlayRoom1');
      assert.equal(await eventually(async () => (await dump(page)).scene, (scene) => scene === 'Room', 4000), 'Room');
      await eventually(() => statics(page), (s) => s['RoomScene.bPause'] === false, 5000);

      // Skip to the last seconds of the room.
      assert.equal(await page.evaluate(() => window.tidyrush.set('GameData.TimeLeft', 6)), null);
      const offer = await eventually(() => probe(page, 'PopUpWatchVideoForTime'), (o) => o?.active, 12000);
      assert.ok(offer?.active, 'the extra-time offer opens when the time is out');
      await page.waitForTimeout(700);
      await screenshot(page, 'extra-time-offer.png');

      await tapObject(page, 'PopUpWatchVideoForTime/AnimationHolder/Body/Buttons/BtnWatch');
      const card = await eventually(() => probe(page, 'RewardedVideo'), (o) => o?.active, 4000);
      assert.ok(card?.active, 'the demo rewarded video shows');
      await page.waitForTimeout(1500);
      await screenshot(page, 'extra-time-video.png');

      const after = await eventually(
        () => statics(page),
        (s) => s['GameData.TimeLeft'] >= 55 && s['GameData.TimeLeft'] <= 60 && s['RoomScene.bPause'] === false,
        12000,
      );
      assert.equal(after['GameData.bOutOfTime'], false);
      assert.ok(after['GameData.TimeLeft'] >= 55, `play goes on from a minute (${after['GameData.TimeLeft']} s left)`);
      const later = await eventually(() => statics(page), (s) => s['GameData.TimeLeft'] < after['GameData.TimeLeft'], 3000);
      assert.ok(later['GameData.TimeLeft'] < after['GameData.TimeLeft'], 'the countdown runs again');
      await screenshot(page, 'extra-time-playing.png');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
