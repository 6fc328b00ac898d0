// Running out of time in a room on a phone: the extra-time offer, the demo
// rewarded video with its countdown, and play going on from one minute.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { dump, eventually, openGame, probe, screenshot, sleep, tapObject, useBrowserAndSite } from './support/browser.mjs';

const world = useBrowserAndSite();
const statics = async (tab) => (await dump(tab)).statics;


describe('extra time for a video', () => {
  test('time runs out, the player watches the video and plays on from 1:00', async () => {
    // From the splash screen, so the advert component it creates is there.
    const tab = await openGame(world.engine, world.site.url);
    try {
      await eventually(async () => (await dump(tab)).scene, (scene) => scene === 'Home', 6000);
      // A returning player: the tutorial was finished on an earlier visit.
      await tab.evaluate(() => window.tidyrush.call('GameData.TuturialOver'));
      await eventually(() => probe(tab, 'BtnAccept'), (o) => o?.active, 4000);
      await sleep(700); // the prompt takes touches once its opening has played
      await tapObject(tab, 'BtnAccept');
      await eventually(() => probe(tab, 'PopUpPrivacyPolicy'), (o) => !o?.activeSelf, 3000);
      await sleep(500);
      await tapObject(tab, 'BtnPlay');
      assert.equal(await eventually(async () => (await dump(tab)).scene, (scene) => scene === 'Map', 4000), 'Map');
      await sleep(800); // the map takes touches once its entry has played
      await tapObject(tab, 'ButtonPlayRoom1');
      assert.equal(await eventually(async () => (await dump(tab)).scene, (scene) => scene === 'Room', 4000), 'Room');
      await eventually(() => statics(tab), (s) => s['RoomScene.bPause'] === false, 5000);

      // Skip to the last seconds of the room.
      assert.equal(await tab.evaluate(() => window.tidyrush.set('GameData.TimeLeft', 6)), null);
      const offer = await eventually(() => probe(tab, 'PopUpWatchVideoForTime'), (o) => o?.active, 12000);
      assert.ok(offer?.active, 'the extra-time offer opens when the time is out');
      await sleep(700);
      await screenshot(tab, 'extra-time-offer.png');

      await tapObject(tab, 'PopUpWatchVideoForTime/AnimationHolder/Body/Buttons/BtnWatch');
      const card = await eventually(() => probe(tab, 'RewardedVideo'), (o) => o?.active, 4000);
      assert.ok(card?.active, 'the demo rewarded video shows');
      await sleep(1500);
      await screenshot(tab, 'extra-time-video.png');

      const after = await eventually(
        () => statics(tab),
        (s) => s['GameData.TimeLeft'] >= 55 && s['GameData.TimeLeft'] <= 60 && s['RoomScene.bPause'] === false,
        12000,
      );
      assert.equal(after['GameData.bOutOfTime'], false);
      assert.ok(after['GameData.TimeLeft'] >= 55, `play goes on from a minute (${after['GameData.TimeLeft']} s left)`);
      const later = await eventually(() => statics(tab), (s) => s['GameData.TimeLeft'] < after['GameData.TimeLeft'], 3000);
      assert.ok(later['GameData.TimeLeft'] < after['GameData.TimeLeft'], 'the countdown runs again');
      await screenshot(tab, 'extra-time-playing.png');
      assert.deepEqual(await tab.problems(), []);
    } finally {
      await tab.close();
    }
  });
});
