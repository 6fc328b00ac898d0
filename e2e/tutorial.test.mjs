// Room 1's tutorial on a first visit, followed by a player on a phone and on
// a tablet: every step names what to do in a caption that keeps off what the
// step shows, and the caption goes once the player has done it, by touch.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  dragOnto, dump, eventually, openGame, phone, probe, screenshot, sleep, tablet, useBrowserAndSite, worldToPage,
} from './support/browser.mjs';

const world = useBrowserAndSite();

const room = 'RoomCanvas/ImageBG/Room1/';
const captionText = 'Canvas/TutorialOverlay/CaptionArea/Caption/txtCaption';
const phase = async (tab) => (await dump(tab)).statics['Tutorial.TutorialPhase'];
const waitForPhase = async (tab, wanted, ms) =>
  assert.equal(await eventually(() => phase(tab), (p) => p === wanted, ms), wanted, `phase ${wanted}`);

// The caption showing, or '' when it is hidden.
async function caption(tab) {
  const label = await probe(tab, captionText);
  return label?.active ? label.text : '';
}

// The caption on screen says `text` and covers none of `shown`.
async function captionReads(tab, text, shown) {
  assert.equal(await caption(tab), text);
  const box = (await probe(tab, captionText)).pageRect;
  for (const path of shown) {
    const point = await worldToPage(tab, (await probe(tab, path)).position);
    const inside = point.x >= box.x && point.x <= box.x + box.width && point.y >= box.y && point.y <= box.y + box.height;
    assert.ok(!inside, `the caption "${text}" covers ${path}`);
  }
}

describe("room 1's tutorial", () => {
  for (const [screen, device] of [['phone', phone], ['tablet', tablet]]) {
    test(`speaks each step on a ${screen} and falls silent once it is done`, async () => {
      const tab = await openGame(world.engine, `${world.site.url}?room=1`, device);
      try {
        assert.equal((await dump(tab)).statics['Tutorial.bTutorial'], true, 'a first visit');

        await waitForPhase(tab, 2, 8000);
        await sleep(1200);
        await captionReads(tab, 'Drag the duster onto the cobweb', [`${room}A2`, 'Canvas/HUD/LeftPanel/Tool01']);
        await screenshot(tab, `tutorial-${screen}-1-tool.png`);
        await dragOnto(tab, 'Duster', `${room}A2`, 0, true);
        assert.ok((await eventually(() => phase(tab), (p) => p >= 3, 3000)) >= 3, 'the cobweb was cleaned');
        assert.equal(await caption(tab), '', 'done, so no caption');

        await waitForPhase(tab, 4, 6000);
        await sleep(800);
        await captionReads(tab, 'Tap the blanket to smooth it', [`${room}A23`]);
        await screenshot(tab, `tutorial-${screen}-2-tap.png`);
        const blanket = await probe(tab, `${room}A23/Blanket_A`);
        await tab.tap(blanket.pagePoint);
        assert.ok((await eventually(() => phase(tab), (p) => p >= 5, 3000)) >= 5, 'the blanket was tapped');

        // Halfway through the drag demonstration the candle rides over the hand.
        await waitForPhase(tab, 6, 4000);
        await sleep(4500);
        await screenshot(tab, `tutorial-${screen}-3-carried.png`);
        await waitForPhase(tab, 7, 6000);
        await sleep(800);
        await captionReads(tab, 'Put the candle on the bedside table', [`${room}A13`, `${room}E8`]);
        await screenshot(tab, `tutorial-${screen}-3-drag.png`);
        await dragOnto(tab, `${room}A13/Candle`, `${room}E8`, 100);
        assert.ok((await eventually(() => phase(tab), (p) => p >= 8, 3000)) >= 8, 'the candle was placed');
        assert.equal(await caption(tab), '');

        await waitForPhase(tab, 9, 6000);
        await sleep(800);
        await captionReads(tab, 'Tap the bulb for a hint', ['Canvas/HUD/RightPanel/btnHints/TutorialPoint']);
        await screenshot(tab, `tutorial-${screen}-4-hint.png`);
        const bulb = await probe(tab, 'Canvas/HUD/RightPanel/btnHints');
        await tab.tap(bulb.pagePoint);
        await waitForPhase(tab, 100, 8000);
        assert.equal(await caption(tab), '');
        assert.deepEqual(await tab.problems(), []);
      } finally {
        await tab.close();
      }
    });
  }
});
