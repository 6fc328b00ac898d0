// Phones take the GPU from pages in the background: the canvas's WebGL
// context is lost, and given back later. The room must then be drawn again
// where the player was, its clock must have stood while there was nothing to
// draw on, and play must go on. The loss and the pixels go through WebGL in
// the page, as any browser has it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { dump, eventually, openGame, phone, screenshot, tapObject, useBrowserAndSite, waitForGame } from './support/browser.mjs';

const world = useBrowserAndSite();

// How many colours a grid over the canvas shows, read in a frame callback
// queued after the game's, so between its drawing and the browser clearing
// the buffer it shows. A blank canvas is one colour; a room shows dozens.
function coloursDrawn(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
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

const statics = async (page) => (await dump(page)).statics;

describe('a lost drawing context on the web', () => {
  test('the room is drawn again where it was, its clock stood meanwhile, and play goes on', async () => {
    const { context, page, problems } = await openGame(world.browser, `${world.site.url}?room=1`);
    try {
      await page.evaluate(() => window.tidyrush.call('GameData.TuturialOver'));
      await page.reload();
      await waitForGame(page);
      await eventually(async () => (await statics(page))['RoomScene.bPause'], (paused) => paused === false, 5000);
      const before = await coloursDrawn(page);
      assert.ok(before >= 20, `the room shows ${before} colours before the loss`);

      await page.evaluate(() => {
        window.loseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
        window.loseContext.loseContext();
      });
      const lost = await eventually(() => dump(page), (s) => s.backend.contextLost);
      assert.equal(lost.backend.contextLost, true);
      assert.equal(lost.backend.paused, true);
      await page.waitForTimeout(1500);
      const still = await dump(page);
      assert.ok(still.time - lost.time < 0.05, `game time went on by ${still.time - lost.time} s without a context`);
      assert.equal(still.statics['GameData.TimeLeft'], lost.statics['GameData.TimeLeft'], "the room's clock stood");

      await page.evaluate(() => window.loseContext.restoreContext());
      const back = await eventually(() => dump(page), (s) => !s.backend.contextLost && !s.backend.paused);
      assert.equal(back.backend.contextLost, false);
      const after = await eventually(() => coloursDrawn(page), (n) => n >= 20);
      assert.ok(after >= 20, `the room shows ${after} colours after the context came back`);
      await screenshot(page, 'room1-after-context-loss.png');

      const timeLeft = back.statics['GameData.TimeLeft'];
      assert.ok(await eventually(async () => (await statics(page))['GameData.TimeLeft'] < timeLeft, Boolean, 2500),
        "the room's clock runs again");
      await tapObject(page, 'Picture1');
      assert.equal(await eventually(async () => (await statics(page))['GameData.CompletedTasks'], (n) => n === 1, 4000), 1,
        'a tap still turns the picture upright');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  // A phone that takes the GPU while the game still loads (the player looked
  // away): the game starts once the context is back, with the atlas pages
  // the page put on the GPU again.
  test('a context lost while the game loads: the game starts once it is back, and draws', async () => {
    const context = await world.browser.newContext(phone);
    try {
      await context.addInitScript(() => {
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
      const page = await context.newPage();
      const problems = [];
      page.on('pageerror', (error) => problems.push(error.message));
      page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
      await page.goto(`${world.site.url}?scene=Room`);
      await waitForGame(page);
      const { firstFrameMs, contextBackMs, textures } = await page.evaluate(() => ({
        firstFrameMs: window.tidyrush.firstFrameMs,
        contextBackMs: window.contextBackMs,
        textures: window.Module.atlasTextures,
      }));
      assert.ok(firstFrameMs > contextBackMs, `first frame at ${firstFrameMs} ms, the context back at ${contextBackMs} ms`);
      assert.ok(textures.length >= 2 && textures.every((texture) => texture === null), 'the game took the pages the page made again');
      const colours = await eventually(() => coloursDrawn(page), (n) => n >= 20);
      assert.ok(colours >= 20, `the room shows ${colours} colours`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
