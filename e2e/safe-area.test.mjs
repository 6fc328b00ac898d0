// A phone with a notch on its left in landscape: the page reads the
// safe-area insets and the room's interface moves inside them. No engine
// here reports insets of its own, so the test pads the page's inset probe as
// iOS would (47 CSS pixels beside the notch, 21 above the home bar).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { eventually, openGame, probe, screenshot, useBrowserAndSite } from './support/browser.mjs';

const world = useBrowserAndSite();

const tool = 'Canvas/HUD/LeftPanel/Tool01/Tool01Mask';
const lowestButton = 'Canvas/HUD/RightPanel/BtnMenu';

describe('the safe area on the web', () => {
  test('the room keeps its tools and buttons clear of a notch and the home bar', async () => {
    const tab = await openGame(world.engine, `${world.site.url}?scene=Room`);
    try {
      const before = (await probe(tab, tool)).pageRect;
      assert.ok(before.x < 47, `without insets the first tool starts at ${before.x}`);

      await tab.evaluate(() => {
        document.getElementById('safe-area').style.padding = '0 0 21px 47px';
      });
      const moved = await eventually(() => probe(tab, tool), (o) => o.pageRect.x >= 47);
      assert.ok(moved.pageRect.x >= 47, `the first tool starts at ${moved.pageRect.x}, beside the notch`);
      const bottom = (await probe(tab, lowestButton)).pageRect;
      assert.ok(bottom.y + bottom.height <= 390 - 21, `the lowest button ends at ${bottom.y + bottom.height}`);
      await screenshot(tab, 'safe-area-notch-left.png');

      await tab.evaluate(() => {
        document.getElementById('safe-area').style.padding = '';
      });
      const back = await eventually(() => probe(tab, tool), (o) => o.pageRect.x < 47);
      assert.equal(back.pageRect.x, before.x, 'the interface goes back when the insets do');
      assert.deepEqual(await tab.problems(), []);
    } finally {
      await tab.close();
    }
  });
});
