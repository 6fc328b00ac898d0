// The atlas pages a screen draws: a screen of pixel ratio above 1.5 takes the
// pages made at twice the size, a standard screen the content package's own;
// the offline copy keeps the screen's set, and a dense page that does not
// come is drawn from the package's page.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { dump, eventually, phone, serveSite, screenshot, useBrowserAndSite, waitForGame } from './support/browser.mjs';

const world = useBrowserAndSite();

const densePage = /^atlas-\d+@2x\.webp$/;
const packagePage = /^atlas-\d+\.png$/;

async function openAt(deviceScaleFactor, site, prepare = async () => {}) {
  const context = await world.browser.newContext({ ...phone, deviceScaleFactor });
  const page = await context.newPage();
  await prepare(page);
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => message.type() === 'error' && problems.push(`console: ${message.text()}`));
  await page.goto(`${site.url}?scene=Room`);
  await waitForGame(page);
  return { context, page, problems };
}

// A dense screen starts on the package's pages and takes its own after the first frame.
const shownPages = (page, expected = densePage) => eventually(() => page.evaluate(() => window.tidyrush.atlasPages),
  (files) => files.length >= 2 && files.every((file) => expected.test(file)), 5000);
const keptPages = (page) => page.evaluate(async () => {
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
      const { context, page, problems } = await openAt(ratio, site);
      try {
        const shown = await shownPages(page, expected);
        assert.ok(shown.length >= 2, `${shown.length} pages`);
        assert.ok(shown.every((file) => expected.test(file)), `pages drawn: ${shown}`);
        const webp = answers.filter((file) => densePage.test(file));
        if (ratio > 1.5) assert.deepEqual(webp.sort(), [...shown].sort(), 'each dense page downloaded once');
        else assert.deepEqual(webp, [], 'no dense page downloaded');

        await page.evaluate(() => navigator.serviceWorker.ready);
        const kept = await keptPages(page);
        assert.deepEqual(kept.filter((file) => densePage.test(file)).sort(), ratio > 1.5 ? [...shown].sort() : [],
          'the offline copy keeps the pages this screen draws, and no others');

        await site.close();
        await page.reload();
        await waitForGame(page);
        const offline = await shownPages(page, expected);
        assert.ok(offline.length === shown.length && offline.every((file) => expected.test(file) && !other.test(file)),
          `offline pages drawn: ${offline}`);
        assert.equal((await dump(page)).scene, 'Room');
        await page.waitForTimeout(2500);  // past the room's entry
        await screenshot(page, `room-at-pixel-ratio-${ratio}.png`);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
        await site.close();
      }
    });
  }

  test("a dense page that does not come is drawn from the package's page", async () => {
    const site = await serveSite();
    const { context, page, problems } = await openAt(3, site, (p) =>
      p.route('**/atlas-1@2x.webp', (route) => route.fulfill({ status: 404, body: 'gone' })));
    try {
      const shown = await eventually(() => page.evaluate(() => window.tidyrush.atlasPages),
        (files) => densePage.test(files[0]), 5000);
      assert.equal(shown[1], 'atlas-1.png');
      assert.ok(shown.filter((_, n) => n !== 1).every((file) => densePage.test(file)), `pages drawn: ${shown}`);
      // The browser itself reports the missing file; the page only warns.
      assert.deepEqual(problems.filter((line) => !line.includes('status of 404')), []);
    } finally {
      await context.close();
      await site.close();
    }
  });
});
