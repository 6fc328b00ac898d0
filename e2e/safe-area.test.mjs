// A phone with a notch, held in landscape either way round: the page reads
// the safe-area insets and the room's interface moves inside them. No engine
// here reports insets of its own, so the test pads the page's inset probe as
// iOS would (47 CSS pixels beside the notch, 21 above the home bar).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { eventually, openGame, probe, screenshot, useBrowserAndSite } from './support/browser.mjs';

const world = useBrowserAndSite();

const firstTool = 'Canvas/HUD/LeftPanel/Tool01/Tool01Mask';
const lowestButton = 'Canvas/HUD/RightPanel/BtnMenu';
const notch = 47;
const homeBar = 21;
const pageWidth = 844;
const pageHeight = 390;

// How far each side's interface stays from its screen edge.
const clearance = {
  left: (tab) => probe(tab, firstTool).then((o) => o.pageRect.x),
  right: (tab) => probe(tab, lowestButton).then((o) => pageWidth - (o.pageRect.x + o.pageRect.width)),
};

describe('the safe area on the web', () => {
  for (const side of ['left', 'right']) {
    test(`the room keeps its tools and buttons clear of a notch on the ${side} and of the home bar`, async () => {
      const tab = await openGame(world.engine, `${world.site.url}?scene=Room`);
      try {
        const before = await clearance[side](tab);
        assert.ok(before < notch, `without insets the ${side} side is ${before} px from its edge`);

        const padding = side === 'left' ? `0 0 ${homeBar}px ${notch}px` : `0 ${notch}px ${homeBar}px 0`;
        await tab.evaluate((p) => {
          document.getElementById('safe-area').style.padding = p;
        }, padding);
        const moved = await eventually(() => clearance[side](tab), (x) => x >= notch);
        assert.ok(moved >= notch, `the ${side} side is ${moved} px from its edge, beside the notch`);
        const bottom = (await probe(tab, lowestButton)).pageRect;
        assert.ok(bottom.y + bottom.height <= pageHeight - homeBar, `the lowest button ends at ${bottom.y + bottom.height}`);
        await screenshot(tab, `safe-area-notch-${side}.png`);

        await tab.evaluate(() => {
          document.getElementById('safe-area').style.padding = '';
        });
        const back = await eventually(() => clearance[side](tab), (x) => x < notch);
        assert.equal(back, before, 'the interface goes back when the insets do');
        assert.deepEqual(await tab.problems(), []);
      } finally {
        await tab.close();
      }
    });
  }
});
