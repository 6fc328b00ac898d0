// The game as a new player meets it on a phone: the splash screen, the home
// screen with its privacy prompt, the map, and room 1 — with real touches,
// each screen saved as a screenshot for a person to look at.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { dump, eventually, openGame, probe, screenshot, useBrowserAndSite } from './support/browser.mjs';

const world = useBrowserAndSite();

const scene = async (page) => (await dump(page)).scene;

async function tap(page, path) {
  const target = await eventually(() => probe(page, path), (o) => o?.active, 3000);
  assert.ok(target?.active, `${path} is on screen`);
  await page.touchscreen.tap(target.pagePoint.x, target.pagePoint.y);
}

describe('a new player on a phone', () => {
  test('splash, home with the privacy prompt accepted, the map, then room 1', async () => {
    const { context, page, problems } = await openGame(world.browser, world.site.url);
    try {
      assert.equal(await scene(page), 'Splash');
      await screenshot(page, 'flow-1-splash.png');

      assert.equal(await eventually(() => scene(page), (s) => s === 'Home', 5000), 'Home');
      const prompt = await eventually(() => probe(page, 'BtnAccept'), (o) => o?.active, 4000);
      assert.ok(prompt?.active, 'the privacy prompt opens a second after the home screen');
      await page.waitForTimeout(600);
      await screenshot(page, 'flow-2-home-privacy.png');
      await tap(page, 'BtnAccept');
      const closed = await eventually(() => probe(page, 'PopUpPrivacyPolicy'), (o) => !o?.activeSelf, 3000);
      assert.equal(closed.activeSelf, false, 'accepting closes the prompt');
      await screenshot(page, 'flow-3-home.png');

      await tap(page, 'BtnPlay');
      assert.equal(await eventually(() => scene(page), (s) => s === 'Map', 3000), 'Map');
      await page.waitForTimeout(500);
      await screenshot(page, 'flow-4-map.png');

      await tap(page, 'ButtonPlayRoom1');
      assert.equal(await eventually(() => scene(page), (s) => s === 'Room', 3000), 'Room');
      const state = await dump(page);
      assert.equal(state.statics['GameData.CurrentLevel'], 1);
      await page.waitForTimeout(2200);
      await screenshot(page, 'flow-5-room1.png');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
