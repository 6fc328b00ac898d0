// Phones take the GPU from pages in the background: the canvas's WebGL
// context is lost, and given back later. The room must then be drawn again
// where the player was, its clock must have stood while there was nothing to
// draw on, and play must go on. The loss and the pixels go through WebGL in
// the page, as any browser has it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  chromiumOnly,
  dump,
  eventually,
  openGame,
  phone,
  screenshot,
  sleep,
  tapObject,
  useBrowserAndSite,
  waitForGame,
} from './support/browser.mjs';

const world = useBrowserAndSite();

// How many colours a grid over the canvas shows, read in a frame callback
// queued after the game's, so between its drawing and the browser clearing
// the buffer it shows. A blank canvas is one colour; a room shows dozens.
function coloursDrawn(tab) {
  return tab.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
    const canvas = document.getElementById('canvas');
    const gl = canvas.getContext('webgl');
    const pixels = new Uint8Array(canvas.width * canvas.height * 4);
    gl.readPixels(0, 0, canvas.width, canvas.height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    const seen = new Set();
    for (let row = 0; row < 16; ++row)
      for (let column = 0; column < 32; ++column) {
        const x = Math.floor(((column + 0.5) * canvas.width) / 32);
        const y = Math.floor(((row + 0.5) * canvas.height) / 16);
        seen.add(new Uint32Array(pixels.buffer, (y * canvas.width + x) * 4, 1)[0]);
      }
    resolve(seen.size);
  })));
}

const statics = async (tab) => (await dump(tab)).statics;

describe('a lost drawing context on the web', () => {
  test('the room is drawn again where it was, its clock stood meanwhile, and play goes on', async () => {
    const tab = await openGame(world.engine, `${world.site.url}?room=1`);
    try {
      await tab.evaluate(() => window.tidyrush.call('GameData.TuturialOver'));
      await tab.reload();
      await waitForGame(tab);
      await eventually(async () => (await statics(tab))['RoomScene.bPause'], (paused) => paused === false, 5000);
      const before = await coloursDrawn(tab);
      assert.ok(before >= 20, `the room shows ${before} colours before the loss`);

      await tab.evaluate(() => {
        window.loseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
        window.loseContext.loseContext();
      });
      const lost = await eventually(() => dump(tab), (s) => s.backend.contextLost);
      assert.equal(lost.backend.contextLost, true);
      assert.equal(lost.backend.paused, true);
      await sleep(1500);
      const still = await dump(tab);
      assert.ok(still.time - lost.time < 0.05, `game time went on by ${still.time - lost.time} s without a context`);
      assert.equal(still.statics['GameData.TimeLeft'], lost.statics['GameData.TimeLeft'], "the room's clock stood");

      await tab.evaluate(() => window.loseContext.restoreContext());
      const back = await eventually(() => dump(tab), (s) => !s.backend.contextLost && !s.backend.paused);
      assert.equal(back.backend.contextLost, false);
      const after = await eventually(() => coloursDrawn(tab), (n) => n >= 20);
      assert.ok(after >= 20, `the room shows ${after} colours after the context came back`);
      await screenshot(tab, 'room1-after-context-loss.png');

      const timeLeft = back.statics['GameData.TimeLeft'];
      assert.ok(await eventually(async () => (await statics(tab))['GameData.TimeLeft'] < timeLeft, Boolean, 2500),
        "the room's clock runs again");
      await tapObject(tab, 'Picture1');
      assert.equal(await eventually(async () => (await statics(tab))['GameData.CompletedTasks'], (n) => n === 1, 4000), 1,
        'a tap still turns the picture upright');
      assert.deepEqual(await tab.problems(), []);
    } finally {
      await tab.close();
    }
  });

  // A phone that takes the GPU while the game still loads (the player looked
  // away): the game starts once the context is back, with the atlas pages
  // the page put on the GPU again.
  const beforeThePage = chromiumOnly('a script of its own runs before the page\'s');
  test('a context lost while the game loads: the game starts once it is back, and draws', beforeThePage, async () => {
    const tab = await world.engine.newTab(phone);
    try {
      await tab.context.addInitScript(() => {
        document.addEventListener('DOMContentLoaded', () => {
          const canvas = document.getElementById('canvas');
          // The attributes the page asks for (tidyrush-page.js), so its context is this one.
          const gl = canvas.getContext('webgl', { alpha: false, depth: false, stencil: false, antialias: false,
            premultipliedAlpha: true, preserveDrawingBuffer: false });
          const extension = gl.getExtension('WEBGL_lose_context');
          canvas.addEventListener('webglcontextlost', () => setTimeout(() => {
            window.contextBackMs = performance.now();
            extension.restoreContext();
          }, 1500), { once: true });
          extension.loseContext();
        });
      });
      await tab.goto(`${world.site.url}?scene=Room`);
      await waitForGame(tab);
      const { firstFrameMs, contextBackMs, textures } = await tab.evaluate(() => ({
        firstFrameMs: window.tidyrush.firstFrameMs,
        contextBackMs: window.contextBackMs,
        textures: window.Module.atlasTextures,
      }));
      assert.ok(firstFrameMs > contextBackMs, `first frame at ${firstFrameMs} ms, the context back at ${contextBackMs} ms`);
      assert.ok(textures.length >= 2 && textures.every((texture) => texture === null), 'the game took the pages the page made again');
      const colours = await eventually(() => coloursDrawn(tab), (n) => n >= 20);
      assert.ok(colours >= 20, `the room shows ${colours} colours`);
      assert.deepEqual(await tab.problems(), []);
    } finally {
      await tab.close();
    }
  });
});
