// How soon a new player on a phone sees the game: the first drawn frame and
// the home screen (the end of the first frame that drew it), in ms after
// navigation, medians over a few first visits. The figures are written for
// the browser tests' closing table (e2e/run.mjs), an engine beside another;
// the first frame's budget is held in web-game.test.mjs.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { engineName, phone, shotDir, useBrowserAndSite } from './support/browser.mjs';

const world = useBrowserAndSite();
const VISITS = 3;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// Runs in the page, from its load event on: the main loop's hooks tell
// which scene each frame began in and when it ended.
async function timeTheStart() {
  while (!(window.Module && window.tidyrush)) await new Promise((r) => setTimeout(r, 5));
  const homeMs = await new Promise((resolve) => {
    let scene = '';
    window.Module.preMainLoop = () => {
      scene = window.tidyrush.running ? window.tidyrush.scene() : '';
    };
    window.Module.postMainLoop = () => {
      if (scene === 'Home') resolve(performance.now());
    };
  });
  return { firstFrameMs: window.tidyrush.firstFrameMs, homeMs };
}

test(`a new phone draws its first frame, then its home screen (${VISITS} visits)`, async (t) => {
  const visits = [];
  for (let i = 0; i < VISITS; i++) {
    const tab = await world.engine.newTab(phone);
    try {
      await tab.goto(world.site.url);
      visits.push(await tab.evaluate(timeTheStart));
      assert.deepEqual(await tab.problems(), []);
    } finally {
      await tab.close();
    }
  }
  const times = {
    firstFrameMs: median(visits.map((v) => v.firstFrameMs)),
    homeMs: median(visits.map((v) => v.homeMs)),
  };
  const shown = visits.map((v) => `${Math.round(v.firstFrameMs)}/${Math.round(v.homeMs)}`).join(', ');
  t.diagnostic(`${engineName}: first frame ${Math.round(times.firstFrameMs)} ms, home ${Math.round(times.homeMs)} ms (visits ${shown})`);
  mkdirSync(shotDir, { recursive: true });
  writeFileSync(join(shotDir, 'start-times.json'), JSON.stringify(times));
  assert.ok(visits.every((v) => v.firstFrameMs > 0 && v.homeMs > v.firstFrameMs), shown);
});
