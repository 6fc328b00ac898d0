// The short form of tools/bench-pages: one round, a two-second window in
// room 8. It checks only that the floor, the peer and the game load and
// report every figure; the comparison itself is tools/bench-table's.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';

import { PAGES, benchPages } from './browser-bench.mjs';
import { chromiumOnly } from './support/browser.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const web = process.env.TIDY_BENCH_WEB_DIR || join(repo, 'build/web');
const native = process.env.TIDY_BENCH_NATIVE_DIR || join(repo, 'build/debug');

test('the floor, the peer and the game each load and report their figures',
  { timeout: 120000, ...chromiumOnly('the processor is slowed through the browser protocol') }, async () => {
  const drawing = execFileSync(join(native, 'bench/tidyrush-room-drawing'), ['--content', join(web, 'site-content')], {
    maxBuffer: 64 << 20,
  });
  const drawingFile = join(web, 'room-drawing.json');
  writeFileSync(drawingFile, drawing);
  execFileSync('node', [join(repo, 'e2e/peer/make-peer.mjs'), '--drawing', drawingFile, '--pack', join(web, 'pack'),
    '--scene', join(web, 'site-content/Scenes/Room.json'), '--out', join(web, 'peer')], { stdio: ['ignore', 'ignore', 'inherit'] });

  const { pages } = await benchPages({ floor: join(web, 'floor'), peer: join(web, 'peer'), game: join(web, 'site') }, 1, 2);
  for (const kind of PAGES) {
    const figures = pages[kind];
    for (const key of ['bytes', 'firstFrameMs', 'frameGapP50Ms', 'frameGapP95Ms', 'jsHeapBytes'])
      assert.ok(figures[key] > 0, `${kind}: ${key} is ${figures[key]}`);
    // A frame's work can be shorter than the browser's clock step (the floor's
    // one quad is): 0 is a measured figure, a missing one is not.
    for (const key of ['frameP50Ms', 'frameP95Ms'])
      assert.ok(Number.isFinite(figures[key]) && figures[key] >= 0, `${kind}: ${key} is ${figures[key]}`);
  }
  assert.ok(pages.peer.roomReadyMs >= pages.peer.firstFrameMs && pages.game.roomReadyMs >= pages.game.firstFrameMs);
  assert.equal(pages.floor.roomReadyMs, null);
  assert.ok(pages.game.wasmBytes > 0 && pages.floor.wasmBytes > 0 && pages.peer.wasmBytes === 0);
});
