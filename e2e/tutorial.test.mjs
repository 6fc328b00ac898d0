// Room 1's tutorial on a first visit, followed by a player on a phone and on
// a tablet: every step names what to do in a caption that keeps off what the
// step shows, and the caption goes once the player has done it. Drags are
// made with the pointer and taps with the touch screen, as any engine offers
// them.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { dump, eventually, openGame, phone, probe, screenshot, tablet, useBrowserAndSite, worldToPage } from './support/browser.mjs';

const world = useBrowserAndSite();

const room = 'RoomCanvas/ImageBG/Room1/';
const captionText = 'Canvas/TutorialOverlay/CaptionArea/Caption/txtCaption';
const phase = async (page) => (await dump(page)).statics['Tutorial.TutorialPhase'];
const waitForPhase = async (page, wanted, ms) =>
  assert.equal(await eventually(() => phase(page), (p) => p === wanted, ms), wanted, `phase ${wanted}`);

// The caption showing, or '' when it is hidden.
async function caption(page) {
  const label = await probe(page, captionText);
  return label?.active ? label.text : '';
}

// The caption on screen says `text` and covers none of `shown`.
async function captionReads(page, text, shown) {
  assert.equal(await caption(page), text);
  const box = (await probe(page, captionText)).pageRect;
  for (const path of shown) {
    const point = await worldToPage(page, (await probe(page, path)).position);
    const inside = point.x >= box.x && point.x <= box.x + box.width && point.y >= box.y && point.y <= box.y + box.height;
    assert.ok(!inside, `the caption "${text}" covers ${path}`);
  }
}

// A pointer pressed on `from`, moved in steps to `to` and lifted; with `via`
// it first moves there (just past the drag threshold, where a tool takes its
// offset to the pointer).
async function pointerDrag(page, from, to, via = null) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.waitForTimeout(50);
  const start = via ?? from;
  if (via) await page.mouse.move(via.x, via.y);
  await page.mouse.move(to.x, to.y, { steps: 15 });
  await page.waitForTimeout(80);
  await page.mouse.up();
}

// Drags `path` so that its position ends on `target`'s; `lift` is how far
// above the pointer (CSS px) a carried object rides.
async function dragOnto(page, path, target, { lift = 0, tool = false } = {}) {
  const thing = await probe(page, path);
  const from = await worldToPage(page, thing.position);
  const to = await worldToPage(page, (await probe(page, target)).position);
  const press = thing.pagePoint;
  const start = tool ? { x: press.x + 12, y: press.y } : press;
  await pointerDrag(page, press, { x: start.x + to.x - from.x, y: start.y + to.y - from.y + lift }, tool ? start : null);
}

describe("room 1's tutorial", () => {
  for (const [screen, device] of [['phone', phone], ['tablet', tablet]]) {
    test(`speaks each step on a ${screen} and falls silent once it is done`, async () => {
      const { context, page, problems } = await openGame(world.browser, `${world.site.url}?room=1`, device);
      try {
        assert.equal((await dump(page)).statics['Tutorial.bTutorial'], true, 'a first visit');

        await waitForPhase(page, 2, 8000);
        await page.waitForTimeout(1200);
        await captionReads(page, 'Drag the duster onto the cobweb', [`${room}A2`, 'Canvas/HUD/LeftPanel/Tool01']);
        await screenshot(page, `tutorial-${screen}-1-tool.png`);
        await dragOnto(page, 'Duster', `${room}A2`, { tool: true });
        assert.ok((await eventually(() => phase(page), (p) => p >= 3, 3000)) >= 3, 'the cobweb was cleaned');
        assert.equal(await caption(page), '', 'done, so no caption');

        await waitForPhase(page, 4, 6000);
        await page.waitForTimeout(800);
        await captionReads(page, 'Tap the blanket to smooth it', [`${room}A23`]);
        await screenshot(page, `tutorial-${screen}-2-tap.png`);
        const blanket = await probe(page, `${room}A23/Blanket_A`);
        await page.touchscreen.tap(blanket.pagePoint.x, blanket.pagePoint.y);
        assert.ok((await eventually(() => phase(page), (p) => p >= 5, 3000)) >= 5, 'the blanket was tapped');

        // Halfway through the drag demonstration the candle rides over the hand.
        await waitForPhase(page, 6, 4000);
        await page.waitForTimeout(4500);
        await screenshot(page, `tutorial-${screen}-3-carried.png`);
        await waitForPhase(page, 7, 6000);
        await page.waitForTimeout(800);
        await captionReads(page, 'Put the candle on the bedside table', [`${room}A13`, `${room}E8`]);
        await screenshot(page, `tutorial-${screen}-3-drag.png`);
        await dragOnto(page, `${room}A13/Candle`, `${room}E8`, { lift: 100 / device.deviceScaleFactor });
        assert.ok((await eventually(() => phase(page), (p) => p >= 8, 3000)) >= 8, 'the candle was placed');
        assert.equal(await caption(page), '');

        await waitForPhase(page, 9, 6000);
        await page.waitForTimeout(800);
        await captionReads(page, 'Tap the bulb for a hint', ['Canvas/HUD/RightPanel/btnHints/TutorialPoint']);
        await screenshot(page, `tutorial-${screen}-4-hint.png`);
        const bulb = await probe(page, 'Canvas/HUD/RightPanel/btnHints');
        await page.touchscreen.tap(bulb.pagePoint.x, bulb.pagePoint.y);
        await waitForPhase(page, 100, 8000);
        assert.equal(await caption(page), '');
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});
