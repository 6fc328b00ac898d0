// A refused touch says why: a locked room on the map, tapped, shakes and
// tells the player which room opens it, in words by the card.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { eventually, openGame, probe, screenshot, sleep, tapObject, useBrowserAndSite } from './support/browser.mjs';

const world = useBrowserAndSite();

describe('a refusal on the map', () => {
  test('a locked room tapped shows "Tidy room 1 to unlock" beside it, then the message fades', async () => {
    const tab = await openGame(world.engine, `${world.site.url}?scene=Map`);
    try {
      await eventually(() => probe(tab, 'ButtonPlayRoom2'), (o) => o?.active, 4000);
      await sleep(800); // the carousel settles on room 1
      // A tap that lands while the carousel still glides is taken as a drag;
      // a player taps again, and so does the test (three tries at most).
      let bubble = null;
      for (let tries = 0; tries < 3 && !bubble?.activeSelf; tries++) {
        await tapObject(tab, 'ButtonPlayRoom2');
        bubble = await eventually(() => probe(tab, 'RefusalNote/Bubble'), (o) => o?.activeSelf, 2000);
      }
      assert.equal(bubble?.activeSelf, true, 'the message shows');
      assert.equal((await probe(tab, 'RefusalNote/Bubble/Label')).text, 'Tidy room 1 to unlock');
      const card = await probe(tab, 'ButtonPlayRoom2');
      assert.ok(Math.abs(bubble.pagePoint.x - card.pagePoint.x) < 200, 'the message is by the card it is about');
      await sleep(300);
      await screenshot(tab, 'refusal-locked-room.png');
      const gone = await eventually(() => probe(tab, 'RefusalNote/Bubble'), (o) => !o?.activeSelf, 4000);
      assert.equal(gone.activeSelf, false, 'the message fades away');
      assert.equal((await probe(tab, 'Main Camera')).active, true);
      assert.deepEqual(await tab.problems(), []);
    } finally {
      await tab.close();
    }
  });
});
