// Room 1 played by hand on a phone by a player who has finished the tutorial:
// the first tool dragged onto a cobweb, an object carried to its place and a
// tilted picture tapped upright, with real touches on the canvas. The task
// counter is read through the query hook.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  dragOnto,
  dump,
  eventually,
  openGame,
  probe,
  screenshot,
  useBrowserAndSite,
  waitForGame,
  waitForToolAtRest,
} from './support/browser.mjs';

const world = useBrowserAndSite();

const completedTasks = async (tab) => (await dump(tab)).statics['GameData.CompletedTasks'];

describe('room 1 on a phone', () => {
  test('a tool cleans a cobweb, an object goes to its place, a picture turns upright', async () => {
    const tab = await openGame(world.engine, `${world.site.url}?room=1`);
    try {
      // The tutorial was finished on an earlier visit; the store keeps that across the reload.
      await tab.evaluate(() => window.tidyrush.call('GameData.TuturialOver'));
      await tab.reload();
      await waitForGame(tab);
      assert.equal((await dump(tab)).statics['Tutorial.bTutorial'], false);
      // The room releases play two seconds after entry.
      await eventually(async () => (await dump(tab)).statics['RoomScene.bPause'], (paused) => paused === false, 5000);
      assert.equal(await completedTasks(tab), 0);

      // The duster: its position follows the finger with the offset it was picked up at.
      await dragOnto(tab, 'Duster', 'Cobweb', 0, true);
      assert.equal(await eventually(() => completedTasks(tab), (n) => n === 1, 6000), 1, 'the cobweb was cleaned');
      await waitForToolAtRest(tab, 'Duster');

      // The candle is held 100 device pixels above the finger while carried.
      const candle = await probe(tab, 'Candle');
      const item = candle.componentFields.find((c) => c.type === 'Item').fields;
      await dragOnto(tab, 'Candle', item.EndPosition, 100);
      assert.equal(await eventually(() => completedTasks(tab), (n) => n === 2, 4000), 2, 'the candle landed');

      const picture = await probe(tab, 'Picture1');
      await tab.tap(picture.pagePoint);
      assert.equal(await eventually(() => completedTasks(tab), (n) => n === 3, 4000), 3, 'the picture turned');

      const counter = await eventually(
        () => probe(tab, 'txtCompletedTasks'),
        (label) => label?.text === '3',
        2000,
      );
      await screenshot(tab, 'room1-three-tasks.png');
      assert.equal(counter?.text, '3', 'the task counter shows three');
      assert.deepEqual(await tab.problems(), []);
    } finally {
      await tab.close();
    }
  });
});
