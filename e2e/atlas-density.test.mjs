// The atlas pages a screen draws: a screen of pixel ratio above 1.5 takes the
// pages made at twice the size, a standard screen the content package's own;
// the offline copy keeps the screen's set, and a dense page that does not
// come is drawn from the package's tab.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  chromiumOnly, dump, eventually, phone, serveSite, screenshot, sleep, useBrowserAndSite, waitForGame,
} from './support/browser.mjs';

const world = useBrowserAndSite();

const densePage = /^atlas-\d+@2x\.webp$/;
const packagePage = /^atlas-\d+\.png$/;

// `prepare(tab)` runs before the game's page is opened.
async function openAt(scale, site, prepare = async () => {}) {
  const tab = await world.engine.newTab({ ...phone, scale });
  try {
    await prepare(tab);
    await tab.goto(`${site.url}?scene=Room`);
    await waitForGame(tab);
  } catch (error) {
    await tab.close();
    throw error;
  }
  return tab;
}

// A dense screen starts on the package's pages and takes its own after the first frame.
const shownPages = (tab, expected = densePage) => eventually(() => tab.evaluate(() => window.tidyrush.atlasPages),
  (files) => files.length >= 2 && files.every((file) => expected.test(file)), 5000);
const keptPages = (tab) => tab.evaluate(async () => {
  const kept = [];
  for (const name of await caches.keys())
    for (const request of await (await caches.open(name)).keys()) kept.push(new URL(request.url).pathname.slice(1));
  return kept.filter((file) => file.startsWith('atlas-'));
});

describe('atlas pages by screen density', () => {
  for (const { ratio, expected, other } of [
    { ratio: 3, expected: densePage, other: packagePage },
    { ratio: 1, expected: packagePage, other: densePage },
  ]) {
    test(`a page at pixel ratio ${ratio} draws ${ratio > 1.5 ? 'the dense pages' : "the package's pages"}, online and offline`, async () => {
      const answers = [];
      const site = await serveSite({ log: (answer) => answers.push(answer.path.slice(1)) });
      let tab = null;
      try {
        tab = await openAt(ratio, site);
        const shown = await shownPages(tab, expected);
        assert.ok(shown.length >= 2, `${shown.length} pages`);
        assert.ok(shown.every((file) => expected.test(file)), `pages drawn: ${shown}`);
        const webp = answers.filter((file) => densePage.test(file));
        if (ratio > 1.5) assert.deepEqual(webp.sort(), [...shown].sort(), 'each dense page downloaded once');
        else assert.deepEqual(webp, [], 'no dense page downloaded');

        await tab.evaluate(() => navigator.serviceWorker.ready);
        const kept = await keptPages(tab);
        assert.deepEqual(kept.filter((file) => densePage.test(file)).sort(), ratio > 1.5 ? [...shown].sort() : [],
          'the offline copy keeps the pages this screen draws, and no others');

        await site.close();
        await tab.reload();
        await waitForGame(tab);
        const offline = await shownPages(tab, expected);
        assert.ok(offline.length === shown.length && offline.every((file) => expected.test(file) && !other.test(file)),
          `offline pages drawn: ${offline}`);
        assert.equal((await dump(tab)).scene, 'Room');
        await sleep(2500);  // past the room's entry
        await screenshot(tab, `room-at-pixel-ratio-${ratio}.png`);
        assert.deepEqual(await tab.problems(), []);
      } finally {
        // A server left open would keep the test file from ever ending.
        await tab?.close();
        await site.close();
      }
    });
  }

  test("a dense page that does not come is drawn from the package's page",
    chromiumOnly('the browser protocol answers for the server'), async () => {
    const site = await serveSite();
    let tab = null;
    try {
      tab = await openAt(3, site, (t) =>
        t.page.route('**/atlas-1@2x.webp', (route) => route.fulfill({ status: 404, body: 'gone' })));
      const shown = await eventually(() => tab.evaluate(() => window.tidyrush.atlasPages),
        (files) => densePage.test(files[0]), 5000);
      assert.equal(shown[1], 'atlas-1.png');
      assert.ok(shown.filter((_, n) => n !== 1).every((file) => densePage.test(file)), `pages drawn: ${shown}`);
      // The browser itself reports the missing file; the page only warns.
      assert.deepEqual((await tab.problems()).filter((line) => !line.includes('status of 404')), []);
    } finally {
      await tab?.close();
      await site.close();
    }
  });
});
