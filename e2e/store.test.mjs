// The browser's store (one local storage item) when what it holds is partly
// unreadable, and when the browser will not take a copy of it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { dump, eventually, phone, probe, useBrowserAndSite, waitForGame } from './support/browser.mjs';

const world = useBrowserAndSite();

const oneBadValue =
  '{"format":"tidyrush-prefs","version":1,"values":{"LastLevel":{"int":"5"},"TUTORIAL":{"int":1},"SoundOn":{"int":0}}}';

// A phone whose store already holds `text`; `beforeStart` runs in every page
// of the site before its own scripts.
async function openWithStore(url, text, beforeStart = null) {
  const context = await world.browser.newContext(phone);
  if (beforeStart) await context.addInitScript(beforeStart);
  const page = await context.newPage();
  // Any page of the site shares the game's storage.
  await page.goto(world.site.url + 'manifest.webmanifest');
  await page.evaluate((t) => localStorage.setItem('tidyrush.prefs', t), text);
  await page.goto(url);
  await waitForGame(page);
  return { context, page };
}

const stored = (page, key) => page.evaluate((k) => localStorage.getItem(k), key);

describe('the store in the browser', () => {
  test('one value that cannot be read costs that value only', async () => {
    const { context, page } = await openWithStore(`${world.site.url}?scene=Demo`, oneBadValue);
    try {
      const errors = (await dump(page)).log.filter((line) => line.channel === 'error');
      assert.equal(errors.length, 1, JSON.stringify(errors));
      assert.match(errors[0].text, /"LastLevel" cannot be read; it was dropped/);
      assert.equal(await stored(page, 'tidyrush.prefs.corrupt-1'), oneBadValue);
      const kept = JSON.parse(await stored(page, 'tidyrush.prefs'));
      assert.deepEqual(kept.values, { TUTORIAL: { int: 1 }, SoundOn: { int: 0 } }, 'the rest is written back at once');
    } finally {
      await context.close();
    }
  });

  // A full quota refuses the copy; a save would then replace the only copy
  // of what could not be read.
  test('a damaged store the browser will not copy is left as it is and the home screen says so', async () => {
    const quotaFull = () => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (String(key).includes('.corrupt-')) throw new DOMException('full', 'QuotaExceededError');
        return setItem.call(this, key, value);
      };
    };
    const { context, page } = await openWithStore(`${world.site.url}?scene=Home`, oneBadValue, quotaFull);
    try {
      const message = await eventually(
        () => probe(page, 'Canvas/PopUps/PopUpMessage'),
        (o) => o?.activeSelf === true,
      );
      assert.equal(message?.activeSelf, true, 'the message popup opened');
      const text = await probe(page, 'Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage');
      assert.equal(text.componentFields.find((c) => c.type === 'Text').fields.text,
        'Progress cannot be saved on this device right now');
      assert.ok((await dump(page)).log.some((line) => /could not be kept aside/.test(line.text)));

      assert.equal(await page.evaluate(() => window.tidyrush.call('GameData.UnlockLevel')), true);
      await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
      assert.equal(await stored(page, 'tidyrush.prefs'), oneBadValue, 'the original is untouched');
    } finally {
      await context.close();
    }
  });
});
