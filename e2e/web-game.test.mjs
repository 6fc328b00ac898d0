// The web build in Chromium on an emulated phone held in landscape, driven
// the way a player would: touches on the canvas, the browser's back action,
// reloads. What the game did is read back through the page's query hook.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { dump, eventually, openGame, phone, probe, screenshot, serveSite, tapObject, useBrowserAndSite, waitForGame } from './support/browser.mjs';

const world = useBrowserAndSite();

// The game starts at its splash screen; these tests use the engine's demo scene.
const demoUrl = () => `${world.site.url}?scene=Demo`;

describe('the web game on its demo scene', () => {
  test('loads, fills the landscape screen and draws its first frame within a second', async (t) => {
    const { context, page, problems } = await openGame(world.browser, demoUrl());
    try {
      const firstFrameMs = await page.evaluate(() => window.tidyrush.firstFrameMs);
      t.diagnostic(`first frame ${Math.round(firstFrameMs)} ms after navigation`);
      assert.ok(firstFrameMs < 1000, `first frame ${Math.round(firstFrameMs)} ms after navigation`);
      const state = await dump(page);
      assert.equal(state.scene, 'Demo');
      assert.deepEqual(state.backend.screen, [844 * 3, 390 * 3], 'the canvas is the page at the device pixel ratio');
      assert.equal(await page.isVisible('#loading'), false, 'the loading screen has gone');
      const button = await probe(page, 'Canvas/ButtonOpen');
      assert.ok(button.pageRect.width > 40 && button.pageRect.x + button.pageRect.width <= 844, 'the button is on the page');
      await screenshot(page, 'demo.png');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  // Where the browser has no picture decoder to spare (createImageBitmap),
  // the game decodes its atlas pages itself; where it has, the game draws
  // from the pages the page put on the GPU before it started.
  test('the atlas pages come decoded by the browser, or by the game where the browser cannot', async () => {
    for (const withDecoder of [true, false]) {
      const context = await world.browser.newContext(phone);
      try {
        if (!withDecoder) await context.addInitScript(() => { delete window.createImageBitmap; });
        const page = await context.newPage();
        const problems = [];
        page.on('pageerror', (error) => problems.push(error.message));
        page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
        await page.goto(`${world.site.url}?scene=Room`);
        await waitForGame(page);
        const textures = await page.evaluate(() => window.Module.atlasTextures);
        if (withDecoder) {
          assert.ok(textures.length >= 2, `${textures.length} pages decoded by the browser`);
          assert.ok(textures.every((texture) => texture === null), 'the game took every page');
        } else {
          assert.deepEqual(textures, []);
        }
        await page.waitForTimeout(2500);  // past the room's entry
        await screenshot(page, withDecoder ? 'room-pages-from-browser.png' : 'room-pages-from-game.png');
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    }
  });

  test('on a slow network the loading screen shows the download moving', async () => {
    const context = await world.browser.newContext(phone);
    try {
      const page = await context.newPage();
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
      assert.equal(await page.isVisible('#loading'), false);
    } finally {
      await context.close();
    }
  });

  test('follows the phone turned upright and back', async () => {
    const { context, page, problems } = await openGame(world.browser, demoUrl());
    try {
      const screen = async () => (await dump(page)).backend.screen;
      await page.setViewportSize({ width: 390, height: 844 });
      assert.deepEqual(await eventually(screen, (s) => s[0] === 390 * 3), [390 * 3, 844 * 3]);
      assert.equal(await page.isVisible('#rotate'), true, 'upright, the player is asked to turn the phone');

      await page.setViewportSize({ width: 844, height: 390 });
      assert.deepEqual(await eventually(screen, (s) => s[0] === 844 * 3), [844 * 3, 390 * 3]);
      assert.equal(await page.isVisible('#rotate'), false);
      // The interface laid itself out again for the new shape.
      const button = await eventually(() => probe(page, 'Canvas/ButtonOpen'), (b) => b.pageRect.x + b.pageRect.width <= 844);
      assert.ok(button.pageRect.x + button.pageRect.width <= 844 && button.pageRect.y + button.pageRect.height <= 390);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a tap on a button opens the popup and another closes it', async () => {
    const { context, page, problems } = await openGame(world.browser, demoUrl());
    try {
      const panel = () => probe(page, 'Canvas/Popup/Panel');
      assert.equal((await panel()).activeSelf, false);

      await tapObject(page, 'Canvas/ButtonOpen');
      assert.equal((await eventually(panel, (p) => p.activeSelf)).activeSelf, true, 'the tap opened the popup');
      await page.waitForTimeout(600);
      await screenshot(page, 'demo-popup.png');

      await tapObject(page, 'Canvas/Popup/Panel/ButtonClose');
      assert.equal((await eventually(panel, (p) => !p.activeSelf, 5000)).activeSelf, false, 'the second tap closed it');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('on a computer a mouse click works as a tap', async () => {
    const context = await world.browser.newContext({ viewport: { width: 1280, height: 720 } });
    try {
      const page = await context.newPage();
      await page.goto(demoUrl());
      await waitForGame(page);
      const button = await probe(page, 'Canvas/ButtonOpen');
      await page.mouse.click(button.pagePoint.x, button.pagePoint.y);
      const panel = await eventually(() => probe(page, 'Canvas/Popup/Panel'), (p) => p.activeSelf);
      assert.equal(panel.activeSelf, true);
    } finally {
      await context.close();
    }
  });

  // WebKit lets sound start only inside a touch's end or a click. The test's
  // audio contexts are made that strict: they start suspended, and resume
  // only inside those events.
  test('sound starts at the end of the first touch, or at the first click', async () => {
    for (const [how, options] of [['touch', phone], ['click', { viewport: { width: 1280, height: 720 } }]]) {
      const context = await world.browser.newContext(options);
      try {
        await context.addInitScript(() => {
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
        const page = await context.newPage();
        await page.goto(demoUrl());
        await waitForGame(page);
        const states = () => page.evaluate(() => window.strictContexts.map((audio) => audio.state));
        assert.deepEqual(await states(), ['suspended'], 'no sound before the player did anything');
        if (how === 'touch') await page.touchscreen.tap(10, 380);
        else await page.mouse.click(10, 710);
        assert.deepEqual(await eventually(states, (s) => s[0] === 'running'), ['running'], `a ${how} started the sound`);
      } finally {
        await context.close();
      }
    }
  });

  // The page's history entry comes with the player's first touch: WebKit's
  // back skips an entry pushed before any gesture, and left the game.
  test('the browser back action is the game back key, and the page stays', async () => {
    const { context, page } = await openGame(world.browser, demoUrl());
    try {
      const url = page.url();
      const historyLength = () => page.evaluate(() => window.history.length);
      const before = await historyLength();
      await page.touchscreen.tap(10, 380);
      assert.equal(await historyLength(), before + 1, 'the first touch pushed the entry');
      for (const expected of [1, 2]) {
        await page.goBack();
        const state = await eventually(() => dump(page), (s) => s.backend.backKeysSeen >= expected);
        assert.equal(state.backend.backKeysSeen, expected);
      }
      assert.equal(page.url(), url);
      assert.equal(await page.evaluate(() => window.tidyrush.running), true);
    } finally {
      await context.close();
    }
  });

  test('a hidden page pauses the game and saves its store; shown again it resumes', async () => {
    const { context, page } = await openGame(world.browser, demoUrl());
    try {
      assert.equal(await page.evaluate(() => window.tidyrush.call('GameData.UnlockLevel')), true);
      const setVisibility = (state) =>
        page.evaluate((s) => {
          Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
        }, state);

      await setVisibility('hidden');
      assert.equal((await dump(page)).backend.paused, true);
      const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('tidyrush.prefs')));
      assert.deepEqual(stored.values.LastLevel, { int: 2 });

      await setVisibility('visible');
      assert.equal((await dump(page)).backend.paused, false);
    } finally {
      await context.close();
    }
  });

  test('the store survives a reload: what the game set before leaving is there after', async () => {
    const { context, page } = await openGame(world.browser, demoUrl());
    try {
      const lastLevel = async () => (await dump(page)).statics['GameData.LastLevel'];
      assert.equal(await lastLevel(), 1);
      assert.equal(await page.evaluate(() => window.tidyrush.call('GameData.UnlockLevel')), true);
      assert.equal(await lastLevel(), 2);

      // Nothing saved it yet: leaving the page must.
      await page.reload();
      await waitForGame(page);
      assert.equal(await lastLevel(), 2);
    } finally {
      await context.close();
    }
  });

  test('a damaged store is kept aside with one error line and the game starts from defaults', async () => {
    const context = await world.browser.newContext();
    try {
      const page = await context.newPage();
      // Any page of the site shares the game's storage.
      await page.goto(world.site.url + 'manifest.webmanifest');
      await page.evaluate(() => localStorage.setItem('tidyrush.prefs', '{"format":"tidyrush-prefs","version":1,"val'));
      await page.goto(demoUrl());
      await waitForGame(page);

      const state = await dump(page);
      const errors = state.log.filter((line) => line.channel === 'error');
      assert.equal(errors.length, 1, JSON.stringify(errors));
      assert.match(errors[0].text, /tidyrush\.prefs is unreadable .*kept as tidyrush\.prefs\.corrupt-1/);
      assert.equal(state.statics['GameData.LastLevel'], 1);
      const kept = await page.evaluate(() => localStorage.getItem('tidyrush.prefs.corrupt-1'));
      assert.equal(kept, '{"format":"tidyrush-prefs","version":1,"val');
    } finally {
      await context.close();
    }
  });

  // The page's head starts both downloads and the page's script takes them
  // over; the worker's install keeps them from the page instead of fetching
  // them again (WebKit did both twice: 0.67 MB more on a first visit).
  test('a first visit downloads the wasm and the content package once each, the offline copy included', async () => {
    const answers = [];
    const ownSite = await serveSite({ log: (answer) => answers.push(answer) });
    const { context, page, problems } = await openGame(world.browser, ownSite.url);
    try {
      await page.evaluate(() => navigator.serviceWorker.ready);
      const requests = (name) => answers.filter((a) => a.path === `/${name}`).map((a) => `${a.status} ${a.bytes}`);
      for (const name of ['tidyrush.wasm', 'tidyrush.data']) {
        const [first, ...again] = requests(name);
        assert.match(first ?? '', /^200 [1-9]/, `${name} is downloaded`);
        assert.deepEqual(again, [], `${name} is asked for once`);
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      await ownSite.close();
    }
  });

  test('after the first visit the game starts without its server', async () => {
    const ownSite = await serveSite();
    const { context, page } = await openGame(world.browser, ownSite.url);
    try {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await ownSite.close();
      await page.reload();
      await waitForGame(page);
      assert.equal(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)), true, 'the kept files answered');
      assert.equal((await dump(page)).scene, 'Splash', 'the game starts at its splash screen offline');
    } finally {
      await context.close();
      await ownSite.close();
    }
  });
});
