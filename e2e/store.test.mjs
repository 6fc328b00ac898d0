// The browser's store (one local storage item) when what it holds is partly
// unreadable, and when the browser will not take a copy of it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { chromiumOnly, dump, eventually, phone, probe, useBrowserAndSite, waitForGame } from './support/browser.mjs';

const world = useBrowserAndSite();

const oneBadValue =
  '{"format":"tidyrush-prefs","version":1,"values":{"LastLevel":{"int":"5"},"TUTORIAL":{"int":1},"SoundOn":{"int":0}}}';

// A phone whose store already holds `text`; `beforeStart` runs in the game's
// page before its own scripts (Chromium only: the others cannot).
async function openWithStore(url, text, beforeStart = null) {
  const tab = await world.engine.newTab(phone);
  if (beforeStart) await tab.context.addInitScript(beforeStart);
  // Any page of the site shares the game's storage (an image: every engine shows one).
  await tab.goto(world.site.url + 'icons/icon-192.png');
  await tab.evaluate((t) => localStorage.setItem('tidyrush.prefs', t), text);
  await tab.goto(url);
  await waitForGame(tab);
  return tab;
}

const stored = (tab, key) => tab.evaluate((k) => localStorage.getItem(k), key);

describe('the store in the browser', () => {
  test('one value that cannot be read costs that value only', async () => {
    const tab = await openWithStore(`${world.site.url}?scene=Demo`, oneBadValue);
    try {
      const errors = (await dump(tab)).log.filter((line) => line.channel === 'error');
      assert.equal(errors.length, 1, JSON.stringify(errors));
      assert.match(errors[0].text, /"LastLevel" cannot be read; it was dropped/);
      assert.equal(await stored(tab, 'tidyrush.prefs.corrupt-1'), oneBadValue);
      const kept = JSON.parse(await stored(tab, 'tidyrush.prefs'));
      assert.deepEqual(kept.values, { TUTORIAL: { int: 1 }, SoundOn: { int: 0 } }, 'the rest is written back at once');
    } finally {
      await tab.close();
    }
  });

  // A full quota refuses the copy; a save would then replace the only copy
  // of what could not be read.
  test('a damaged store the browser will not copy is left as it is and the home screen says so',
    chromiumOnly('a script of its own before the page\'s fills the quota'), async () => {
    const quotaFull = () => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (String(key).includes('.corrupt-')) throw new DOMException('full', 'QuotaExceededError');
        return setItem.call(this, key, value);
      };
    };
    const tab = await openWithStore(`${world.site.url}?scene=Home`, oneBadValue, quotaFull);
    try {
      const message = await eventually(
        () => probe(tab, 'Canvas/PopUps/PopUpMessage'),
        (o) => o?.activeSelf === true,
      );
      assert.equal(message?.activeSelf, true, 'the message popup opened');
      const text = await probe(tab, 'Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage');
      assert.equal(text.componentFields.find((c) => c.type === 'Text').fields.text,
        'Progress cannot be saved on this device right now');
      assert.ok((await dump(tab)).log.some((line) => /could not be kept aside/.test(line.text)));

      assert.equal(await tab.evaluate(() => window.tidyrush.call('GameData.UnlockLevel')), true);
      await tab.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
      assert.equal(await stored(tab, 'tidyrush.prefs'), oneBadValue, 'the original is untouched');
    } finally {
      await tab.close();
    }
  });
});
