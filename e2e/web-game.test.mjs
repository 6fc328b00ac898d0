// The web build on an emulated phone held in landscape, driven the way a
// player would: touches on the canvas, the browser's back action, reloads.
// What the game did is read back through the page's query hook.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  chromiumOnly,
  computer,
  dump,
  engineName,
  eventually,
  isShown,
  openGame,
  phone,
  probe,
  screenshot,
  serveSite,
  sleep,
  tapObject,
  useBrowserAndSite,
  waitForGame,
} from './support/browser.mjs';

const world = useBrowserAndSite();

// The game starts at its splash screen; these tests use the engine's demo scene.
const demoUrl = () => `${world.site.url}?scene=Demo`;

describe('the web game on its demo scene', () => {
  test('loads, fills the landscape screen and draws its first frame (within a second in Chromium)', async (t) => {
    const tab = await openGame(world.engine, demoUrl());
    try {
      const firstFrameMs = await tab.evaluate(() => window.tidyrush.firstFrameMs);
      t.diagnostic(`first frame ${Math.round(firstFrameMs)} ms after navigation`);
      // The budget is held where it was set; the other engines' figures are
      // shown beside Chromium's at the end of the browser tests.
      if (engineName === 'chromium') assert.ok(firstFrameMs < 1000, `first frame ${Math.round(firstFrameMs)} ms after navigation`);
      const state = await dump(tab);
      assert.equal(state.scene, 'Demo');
      const ratio = await tab.evaluate(() => window.devicePixelRatio);
      assert.deepEqual(state.backend.screen, [844 * ratio, 390 * ratio], 'the canvas is the page at the device pixel ratio');
      assert.equal(await isShown(tab, 'loading'), false, 'the loading screen has gone');
      const button = await probe(tab, 'Canvas/ButtonOpen');
      assert.ok(button.pageRect.width > 40 && button.pageRect.x + button.pageRect.width <= 844, 'the button is on the page');
      await screenshot(tab, 'demo.png');
      assert.deepEqual(await tab.problems(), []);
    } finally {
      await tab.close();
    }
  });

  // Where the browser has no picture decoder to spare (createImageBitmap),
  // the game decodes its atlas pages itself; where it has, the game draws
  // from the pages the page put on the GPU before it started.
  const beforeThePage = chromiumOnly('a script of its own runs before the page\'s');
  test('the atlas pages come decoded by the browser, or by the game where the browser cannot', beforeThePage, async () => {
    for (const withDecoder of [true, false]) {
      const tab = await world.engine.newTab(phone);
      try {
        if (!withDecoder) await tab.context.addInitScript(() => { delete window.createImageBitmap; });
        await tab.goto(`${world.site.url}?scene=Room`);
        await waitForGame(tab);
        const textures = await tab.evaluate(() => window.Module.atlasTextures);
        if (withDecoder) {
          assert.ok(textures.length >= 2, `${textures.length} pages decoded by the browser`);
          assert.ok(textures.every((texture) => texture === null), 'the game took every page');
        } else {
          assert.deepEqual(textures, []);
        }
        await sleep(2500);  // past the room's entry
        await screenshot(tab, withDecoder ? 'room-pages-from-browser.png' : 'room-pages-from-game.png');
        assert.deepEqual(await tab.problems(), []);
      } finally {
        await tab.close();
      }
    }
  });

  test('on a slow network the loading screen shows the download moving', chromiumOnly('network throttling'), async () => {
    const tab = await world.engine.newTab(phone);
    try {
      const { context, page } = tab;
      const network = await context.newCDPSession(page);
      await network.send('Network.enable');
      await network.send('Network.emulateNetworkConditions',
        { offline: false, latency: 40, downloadThroughput: 400 * 1024, uploadThroughput: 400 * 1024 });
      await page.goto(demoUrl(), { waitUntil: 'commit' });
      const seen = new Set();
      while (!(await page.evaluate(() => window.tidyrush?.running))) {
        const shown = await page.evaluate(() => document.getElementById('progress')?.getAttribute('aria-valuenow'));
        if (shown !== null && shown !== undefined) seen.add(Number(shown));
        await page.waitForTimeout(50);
      }
      const between = [...seen].filter((share) => share > 0 && share < 100);
      assert.ok(between.length >= 3, `shares seen while loading: ${[...seen].sort((a, b) => a - b).join(', ')}`);
      assert.equal(await isShown(tab, 'loading'), false);
    } finally {
      await tab.close();
    }
  });

  test('follows the phone turned upright and back', async (t) => {
    const tab = await openGame(world.engine, demoUrl());
    try {
      const screen = async () => (await dump(tab)).backend.screen;
      // The page's size in device pixels (WebKit's window is no narrower than 447).
      const pageSize = () => tab.evaluate(() => [innerWidth, innerHeight].map((side) => side * devicePixelRatio));
      await tab.resize(390, 844);
      const upright = await pageSize();
      assert.ok(upright[0] < upright[1], `upright the page is ${upright}`);
      assert.deepEqual(await eventually(screen, (s) => s[0] === upright[0]), upright);
      if (await tab.evaluate(() => matchMedia('(pointer: coarse)').matches))
        assert.equal(await isShown(tab, 'rotate'), true, 'upright, the player is asked to turn the phone');
      else t.diagnostic('this engine has no touch screen to show: the prompt to turn the phone is not checked');

      await tab.resize(844, 390);
      const ratio = await tab.evaluate(() => window.devicePixelRatio);
      assert.deepEqual(await eventually(screen, (s) => s[0] === 844 * ratio), [844 * ratio, 390 * ratio]);
      assert.equal(await isShown(tab, 'rotate'), false);
      // The interface laid itself out again for the new shape.
      const button = await eventually(() => probe(tab, 'Canvas/ButtonOpen'), (b) => b.pageRect.x + b.pageRect.width <= 844);
      assert.ok(button.pageRect.x + button.pageRect.width <= 844 && button.pageRect.y + button.pageRect.height <= 390);
      assert.deepEqual(await tab.problems(), []);
    } finally {
      await tab.close();
    }
  });

  test('a tap on a button opens the popup and another closes it', async () => {
    const tab = await openGame(world.engine, demoUrl());
    try {
      const panel = () => probe(tab, 'Canvas/Popup/Panel');
      assert.equal((await panel()).activeSelf, false);

      await tapObject(tab, 'Canvas/ButtonOpen');
      assert.equal((await eventually(panel, (p) => p.activeSelf)).activeSelf, true, 'the tap opened the popup');
      await sleep(600);
      await screenshot(tab, 'demo-popup.png');

      await tapObject(tab, 'Canvas/Popup/Panel/ButtonClose');
      assert.equal((await eventually(panel, (p) => !p.activeSelf, 5000)).activeSelf, false, 'the second tap closed it');
      assert.deepEqual(await tab.problems(), []);
    } finally {
      await tab.close();
    }
  });

  test('on a computer a mouse click works as a tap', async () => {
    const tab = await openGame(world.engine, demoUrl(), computer);
    try {
      const button = await probe(tab, 'Canvas/ButtonOpen');
      await tab.click(button.pagePoint);
      const panel = await eventually(() => probe(tab, 'Canvas/Popup/Panel'), (p) => p.activeSelf);
      assert.equal(panel.activeSelf, true);
    } finally {
      await tab.close();
    }
  });

  // WebKit lets sound start only inside a touch's end or a click. The test's
  // audio contexts are made that strict: they start suspended, and resume
  // only inside those events.
  test('sound starts at the end of the first touch, or at the first click', beforeThePage, async () => {
    for (const [how, device] of [['touch', phone], ['click', computer]]) {
      const tab = await world.engine.newTab(device);
      try {
        await tab.context.addInitScript(() => {
          const Native = window.AudioContext;
          window.strictContexts = [];
          window.AudioContext = function (...args) {
            const audio = new Native(...args);
            audio.suspend();
            const resume = audio.resume.bind(audio);
            audio.resume = () => (['touchend', 'click'].includes(window.event?.type) ? resume() : Promise.resolve());
            window.strictContexts.push(audio);
            return audio;
          };
          window.AudioContext.prototype = Native.prototype;
        });
        await tab.goto(demoUrl());
        await waitForGame(tab);
        const states = () => tab.evaluate(() => window.strictContexts.map((audio) => audio.state));
        assert.deepEqual(await states(), ['suspended'], 'no sound before the player did anything');
        if (how === 'touch') await tab.tap({ x: 10, y: 380 });
        else await tab.click({ x: 10, y: 710 });
        assert.deepEqual(await eventually(states, (s) => s[0] === 'running'), ['running'], `a ${how} started the sound`);
      } finally {
        await tab.close();
      }
    }
  });

  // The page's history entry comes with the player's first touch: WebKit's
  // back skips an entry pushed before any gesture, and left the game.
  test('the browser back action is the game back key, and the page stays', async () => {
    const tab = await openGame(world.engine, demoUrl());
    try {
      const url = await tab.url();
      const historyLength = () => tab.evaluate(() => window.history.length);
      const before = await historyLength();
      // A click: a real gesture in every engine (WebKit's touches here are made in the page).
      await tab.click({ x: 10, y: 380 });
      assert.equal(await historyLength(), before + 1, 'the first gesture pushed the entry');
      for (const expected of [1, 2]) {
        await tab.back();
        const state = await eventually(() => dump(tab), (s) => s.backend.backKeysSeen >= expected);
        assert.equal(state.backend.backKeysSeen, expected);
      }
      assert.equal(await tab.url(), url);
      assert.equal(await tab.evaluate(() => window.tidyrush.running), true);
    } finally {
      await tab.close();
    }
  });

  test('a hidden page pauses the game and saves its store; shown again it resumes', async () => {
    const tab = await openGame(world.engine, demoUrl());
    try {
      assert.equal(await tab.evaluate(() => window.tidyrush.call('GameData.UnlockLevel')), true);
      const setVisibility = (state) =>
        tab.evaluate((s) => {
          Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
        }, state);

      await setVisibility('hidden');
      assert.equal((await dump(tab)).backend.paused, true);
      const stored = await tab.evaluate(() => JSON.parse(localStorage.getItem('tidyrush.prefs')));
      assert.deepEqual(stored.values.LastLevel, { int: 2 });

      await setVisibility('visible');
      assert.equal((await dump(tab)).backend.paused, false);
    } finally {
      await tab.close();
    }
  });

  test('the store survives a reload: what the game set before leaving is there after', async () => {
    const tab = await openGame(world.engine, demoUrl());
    try {
      const lastLevel = async () => (await dump(tab)).statics['GameData.LastLevel'];
      assert.equal(await lastLevel(), 1);
      assert.equal(await tab.evaluate(() => window.tidyrush.call('GameData.UnlockLevel')), true);
      assert.equal(await lastLevel(), 2);

      // Nothing saved it yet: leaving the page must.
      await tab.reload();
      await waitForGame(tab);
      assert.equal(await lastLevel(), 2);
    } finally {
      await tab.close();
    }
  });

  test('a damaged store is kept aside with one error line and the game starts from defaults', async () => {
    const tab = await world.engine.newTab(phone);
    try {
      // Any page of the site shares the game's storage (an image: every engine shows one).
      await tab.goto(world.site.url + 'icons/icon-192.png');
      await tab.evaluate(() => localStorage.setItem('tidyrush.prefs', '{"format":"tidyrush-prefs","version":1,"val'));
      await tab.goto(demoUrl());
      await waitForGame(tab);

      const state = await dump(tab);
      const errors = state.log.filter((line) => line.channel === 'error');
      assert.equal(errors.length, 1, JSON.stringify(errors));
      assert.match(errors[0].text, /tidyrush\.prefs is unreadable .*kept as tidyrush\.prefs\.corrupt-1/);
      assert.equal(state.statics['GameData.LastLevel'], 1);
      const kept = await tab.evaluate(() => localStorage.getItem('tidyrush.prefs.corrupt-1'));
      assert.equal(kept, '{"format":"tidyrush-prefs","version":1,"val');
    } finally {
      await tab.close();
    }
  });

  // The page's head starts both downloads and the page's script takes them
  // over; the worker's install keeps them from the page instead of fetching
  // them again (WebKit did both twice: 0.67 MB more on a first visit).
  test('a first visit downloads the wasm and the content package once each, the offline copy included', async () => {
    const answers = [];
    const ownSite = await serveSite({ log: (answer) => answers.push(answer) });
    const tab = await openGame(world.engine, ownSite.url);
    try {
      await tab.evaluate(async () => {
        await navigator.serviceWorker.ready;
      });
      const requests = (name) => answers.filter((a) => a.path === `/${name}`).map((a) => `${a.status} ${a.bytes}`);
      for (const name of ['tidyrush.wasm', 'tidyrush.data']) {
        const [first, ...again] = requests(name);
        assert.match(first ?? '', /^200 [1-9]/, `${name} is downloaded`);
        assert.deepEqual(again, [], `${name} is asked for once`);
      }
      assert.deepEqual(await tab.problems(), []);
    } finally {
      await tab.close();
      await ownSite.close();
    }
  });

  test('after the first visit the game starts without its server', async () => {
    const ownSite = await serveSite();
    const tab = await openGame(world.engine, ownSite.url);
    try {
      await tab.evaluate(async () => {
        await navigator.serviceWorker.ready;
      });
      await ownSite.close();
      await tab.reload();
      await waitForGame(tab);
      assert.equal(await tab.evaluate(() => Boolean(navigator.serviceWorker.controller)), true, 'the kept files answered');
      assert.equal((await dump(tab)).scene, 'Splash', 'the game starts at its splash screen offline');
    } finally {
      await tab.close();
      await ownSite.close();
    }
  });
});
