// Two tabs of the game in one browser: the newest plays, the other stands
// still behind its cover and writes nothing, so the tab closed last cannot
// put an older copy of the store over the progress made in the newer one.
// Only the page's own script and the query hook are used, no browser
// protocol; but two tabs of one browser are needed, and the engines' tabs
// each open a browser of their own, so these run in Chromium only.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { chromiumOnly, dump, engineName, eventually, serveSite, shotDir, waitForGame } from './support/browser.mjs';
import { launchChromium } from './support/engine-chromium.mjs';

const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const world = { browser: null, site: null };
before(async () => {
  if (engineName !== 'chromium') return;
  world.browser = await launchChromium();
  world.site = await serveSite();
});
after(async () => {
  await world.browser?.close();
  await world.site?.close();
});
const demoUrl = () => `${world.site.url}?scene=Demo`;

async function openTab(context) {
  const page = await context.newPage();
  const problems = [];
  const lines = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
    lines.push(...message.text().split('\n'));
  });
  await page.goto(demoUrl());
  await waitForGame(page);
  return { page, problems, lines };
}

const lastLevel = async (page) => (await dump(page)).statics['GameData.LastLevel'];
const storedLastLevel = (page) =>
  page.evaluate(() => JSON.parse(localStorage.getItem('tidyrush.prefs') || '{"values":{}}').values.LastLevel?.int);
const covered = (page) => page.isVisible('#elsewhere');

// What a browser does when the player switches away from a tab or closes
// it: the page is hidden, which pauses the game and saves its store.
const hide = (page) =>
  page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });

// What winning the first room does to the progress: LastLevel 2.
const winRoomOne = async (page) => assert.equal(await page.evaluate(() => window.tidyrush.call('GameData.UnlockLevel')), true);

// The game's frame counter stays where it is for a while. Only the tab in
// front gets its frames at full rate, so the tab is brought there first.
async function standsStill(page) {
  await page.bringToFront();
  const before = (await dump(page)).frame;
  await page.waitForTimeout(300);
  return (await dump(page)).frame === before;
}

describe('two tabs of the game', chromiumOnly('two tabs of one browser, sharing its storage'), () => {
  test('the newer tab plays; the older one stands still, saves nothing and, closed last, keeps the newer progress', async () => {
    const context = await world.browser.newContext(phone);
    try {
      const older = await openTab(context);
      assert.equal(await covered(older.page), false);
      const newer = await openTab(context);

      assert.equal(await eventually(() => covered(older.page), Boolean), true, 'the older tab shows its cover');
      assert.equal(await covered(newer.page), false);
      assert.equal(await standsStill(older.page), true, 'the older tab has stopped');
      assert.equal(await standsStill(newer.page), false, 'the newer tab plays');
      assert.equal(older.lines.filter((line) => line.includes('this one stands still')).length, 1, older.lines.join('\n'));
      const backend = (await dump(older.page)).backend;
      assert.equal(backend.anotherTabPlays, true);
      assert.equal(backend.paused, true);

      await winRoomOne(newer.page);
      await hide(newer.page);
      assert.equal(await storedLastLevel(newer.page), 2);

      // The older tab still holds the store of its start, without the room
      // won; it must not write it when it goes (pagehide saves the store).
      await hide(older.page);
      await older.page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
      assert.equal(await storedLastLevel(older.page), 2);
      await older.page.waitForTimeout(150);  // the log reaches the console ten times a second
      assert.ok(older.lines.includes('[info] Preferences: the game plays in another tab; this tab no longer saves'), older.lines.join('\n'));
      await newer.page.close();
      await older.page.close();

      const next = await openTab(context);
      assert.equal(await lastLevel(next.page), 2, 'the next visit has the room won in the newer tab');
      await next.page.reload();
      await waitForGame(next.page);
      assert.equal(await lastLevel(next.page), 2, 'and a reload keeps it');
      assert.deepEqual([...older.problems, ...newer.problems, ...next.problems], []);
    } finally {
      await context.close();
    }
  });

  test('"Play here" takes the game back with the newest store, and the other tab gives way', async () => {
    const context = await world.browser.newContext(phone);
    try {
      const first = await openTab(context);
      const second = await openTab(context);
      await winRoomOne(second.page);
      await hide(second.page);  // the player goes back to the first tab
      assert.equal(await eventually(() => covered(first.page), Boolean), true);

      for (const [size, name] of [[phone.viewport, 'another-tab-844x390.png'], [{ width: 667, height: 375 }, 'another-tab-667x375.png']]) {
        await first.page.setViewportSize(size);
        const button = await first.page.evaluate(() => {
          const box = document.getElementById('play-here').getBoundingClientRect();
          return { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
        });
        assert.ok(button.left >= 0 && button.top >= 0 && button.right <= size.width && button.bottom <= size.height,
          `the button is on a ${size.width} x ${size.height} page: ${JSON.stringify(button)}`);
        mkdirSync(shotDir, { recursive: true });
        await first.page.screenshot({ path: join(shotDir, name) });
      }
      await first.page.setViewportSize(phone.viewport);

      await first.page.bringToFront();
      await Promise.all([first.page.waitForEvent('load'), first.page.tap('#play-here')]);
      await waitForGame(first.page);
      assert.equal(await covered(first.page), false);
      assert.equal(await lastLevel(first.page), 2, 'the first tab plays on with the room won in the second');
      assert.equal(await standsStill(first.page), false);
      assert.equal(await eventually(() => covered(second.page), Boolean), true, 'the second tab now shows the cover');
      assert.equal((await dump(second.page)).backend.anotherTabPlays, true);
      assert.deepEqual([...first.problems, ...second.problems], []);
    } finally {
      await context.close();
    }
  });

  // A frozen tab, or one kept in the back-forward cache, may never see the
  // newer tab's mark arrive; its page's own write of the mark stands in for
  // that here, since a page gets no storage event for what it writes itself.
  test('a tab that missed the newer tab\'s arrival still writes nothing when it saves, and gives way', async () => {
    const context = await world.browser.newContext(phone);
    try {
      const tab = await openTab(context);
      await tab.page.evaluate(() => {
        localStorage.setItem('tidyrush.prefs', JSON.stringify({ format: 'tidyrush-prefs', version: 1, values: { LastLevel: { int: 5 } } }));
        localStorage.setItem('tidyrush.playing', 'a newer tab');
      });
      await hide(tab.page);
      assert.equal(await storedLastLevel(tab.page), 5, 'the newer tab\'s store is untouched');
      assert.equal(await eventually(() => covered(tab.page), Boolean), true);
      assert.equal((await dump(tab.page)).backend.anotherTabPlays, true);
      assert.deepEqual(tab.problems, []);
    } finally {
      await context.close();
    }
  });

  test('where local storage is refused, there is no store to keep and every tab plays', async () => {
    const context = await world.browser.newContext(phone);
    try {
      await context.addInitScript(() => {
        for (const name of ['getItem', 'setItem', 'removeItem'])
          Storage.prototype[name] = () => {
            throw new DOMException('The user denied access', 'SecurityError');
          };
      });
      const first = await openTab(context);
      const second = await openTab(context);
      await second.page.waitForTimeout(300);
      assert.deepEqual([await covered(first.page), await covered(second.page)], [false, false]);
      assert.ok(second.lines.some((line) => line.includes('the browser refuses local storage')), 'the store really was refused');
      assert.deepEqual([await standsStill(first.page), await standsStill(second.page)], [false, false]);
      assert.deepEqual([...first.problems, ...second.problems], []);
    } finally {
      await context.close();
    }
  });
});
