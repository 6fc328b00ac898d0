#!/usr/bin/env node
// The table of tools/bench-table: every measured figure next to its budget.
// Reads Google Benchmark's JSON (repetitions with their medians), the
// peak-memory runs and the browser benchmark's medians, measures the web
// site's transfer, prints one table and exits 1 if a figure misses.
//
//   bench-table.mjs --native native.json --memory mem-1.json,mem-2.json
//     --browser browser.json --site build/web/site [--pages pages.json]
//   bench-table.mjs --pages pages.json        the side-by-side table alone
import fs from 'node:fs';

import { median } from '../e2e/browser-bench.mjs';
import { CODE_BUDGET_BYTES, TOTAL_BUDGET_BYTES, measure } from '../e2e/transfer-size.mjs';
import { parseOptions } from './pack/options.mjs';

// Alone, --pages prints the side-by-side table only.
function parseArgs(argv) {
  const args = parseOptions(argv, []);
  if (args.pages && !fs.existsSync(args.pages)) throw new Error(`no file '${args.pages}'`);
  if (args.pages && Object.keys(args).length === 1) return args;
  return parseOptions(argv, ['native', 'memory', 'browser', 'site']);
}

const readJson = (file) => JSON.parse(fs.readFileSync(file, 'utf8'));
const toMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 };

// The median of a benchmark's repetitions, in milliseconds: CPU time, so
// other work on a shared machine weighs less; wall time where waiting on the
// disk is part of the cost.
function nativeMedian(benchmarks, name, clock = 'cpu_time') {
  const failed = benchmarks.find((b) => b.run_name === name && b.error_occurred);
  if (failed) throw new Error(`${name} failed: ${failed.error_message}`);
  const row = benchmarks.find((b) => b.run_name === name && b.aggregate_name === 'median');
  if (!row) throw new Error(`no median for ${name} in the benchmark output`);
  return row[clock] * toMs[row.time_unit];
}

const ms = (v) => (v < 1 ? `${(v * 1000).toFixed(0)} us` : `${v.toFixed(v < 10 ? 2 : v < 100 ? 1 : 0)} ms`);
const kb = (v) => `${(v / 1024).toFixed(1)} KB`;
const mb = (v) => `${(v / 1048576).toFixed(1)} MB`;

function main() {
  const args = parseArgs(process.argv.slice(2));
  if (!args.native) {
    printPages(readJson(args.pages));
    return;
  }
  const native = readJson(args.native).benchmarks;
  // Each run is a process of its own, so its peak is the visit's.
  const memory = args.memory.split(',').map((file) => {
    const [run] = readJson(file).benchmarks;
    if (!run || run.error_occurred) throw new Error(`BM_EveryRoom failed: ${run?.error_message}`);
    return run.maxRssMB * 1048576;
  });
  const browser = readJson(args.browser);
  const { standard: sizes, dense } = measure(args.site);

  const rows = [];
  const add = (figure, value, show, budget) => rows.push({ figure, value, show, budget });
  for (let room = 1; room <= 8; room++)
    add(`room ${room} entry, native`, nativeMedian(native, `BM_RoomEntry/${room}`), ms, 1);
  add('steady frame, room 8, native', nativeMedian(native, 'BM_SteadyFrame'), ms, 0.3);
  for (const scene of ['Splash', 'Home', 'Map', 'Room'])
    add(`${scene} scene load, native`, nativeMedian(native, `BM_SceneLoad/${scene}`), ms, null);
  add('store save, native (wall time)', nativeMedian(native, 'BM_StoreSave', 'real_time'), ms, null);
  add('peak memory, every room, native', median(memory), mb, 80 * 1048576);
  add('first drawn frame, browser', browser.firstFrameMs, ms, 1500);
  add('home screen, browser', browser.homeMs, ms, 3000);
  browser.roomEntryMs.forEach((v, i) => add(`room ${i + 1} entry, browser`, v, ms, 6));
  browser.roomFirstEntryMs.forEach((v, i) => add(`room ${i + 1} first entry after load, browser`, v, ms, null));
  add('Room scene load, browser (median of rooms)', browser.roomLoadMs, ms, null);
  add('frame work p50, room 8, browser', browser.frameP50Ms, ms, null);
  add('frame work p95, room 8, browser', browser.frameP95Ms, ms, 16.7);
  add('time between frames p95, browser', browser.frameGapP95Ms, ms, null);
  add('wasm heap, browser', browser.heapBytes, mb, 64 * 1048576);
  add('transfer: wasm (gzip)', sizes.wasm, kb, null);
  add('transfer: js (gzip)', sizes.js, kb, null);
  add('transfer: content (gzip)', sizes.content, kb, null);
  add('transfer: page and icons', sizes.page, kb, null);
  add('transfer: wasm + js', sizes.code, kb, CODE_BUDGET_BYTES);
  add('transfer: total, pixel ratio up to 1.5', sizes.total, kb, TOTAL_BUDGET_BYTES);
  add('transfer: dense atlas pages (WebP)', dense.densePages, kb, null);
  add('transfer: total, pixel ratio above 1.5', dense.total, kb, TOTAL_BUDGET_BYTES);

  const cells = rows.map((r) => [
    r.figure,
    r.show(r.value),
    r.budget === null ? '' : `<= ${r.show(r.budget)}`,
    r.budget === null ? '' : r.value <= r.budget ? 'pass' : 'MISS',
  ]);
  const head = ['figure', 'median', 'budget', ''];
  const widths = head.map((h, c) => Math.max(h.length, ...cells.map((row) => row[c].length)));
  const line = (row) => row.map((cell, c) => (c === 0 ? cell.padEnd(widths[c]) : cell.padStart(widths[c]))).join('  ');
  console.log(`Medians of ${browser.runs} browser runs (processor 4x slower) and of the native repetitions`);
  console.log(line(head));
  console.log(widths.map((w) => '-'.repeat(w)).join('  '));
  for (const row of cells) console.log(line(row));
  const misses = cells.filter((row) => row[3] === 'MISS').length;
  console.log(misses ? `${misses} figure(s) miss their budget` : 'every figure is within its budget');
  if (args.pages) printPages(readJson(args.pages));
  process.exit(misses ? 1 : 0);
}

// The game beside the peer and the floor, each figure a median of rounds
// taken in the same run, with the game's ratio to each.
function printPages({ rounds, playSeconds, pages }) {
  const figures = [
    ['bytes transferred (gzip)', 'bytes', kb],
    ['  code: scripts and wasm', 'codeBytes', kb],
    ['  content: page, pictures, data', 'contentBytes', kb],
    ['first drawn frame', 'firstFrameMs', ms],
    ['room 8 ready for touches', 'roomReadyMs', ms],
    ['frame work p50, room 8', 'frameP50Ms', ms],
    ['frame work p95, room 8', 'frameP95Ms', ms],
    ['time between frames p50', 'frameGapP50Ms', ms],
    ['time between frames p95', 'frameGapP95Ms', ms],
    ['JS heap in use', 'jsHeapBytes', mb],
    ['wasm memory', 'wasmBytes', mb],
  ];
  const ratio = (a, b) => (a === null || b === null || !b ? '' : (a / b).toFixed(2));
  const cell = (show, v) => (v === null ? '-' : show(v));
  const cells = figures.map(([figure, key, show]) => {
    const [game, peer, floor] = ['game', 'peer', 'floor'].map((kind) => pages[kind][key]);
    return [figure, cell(show, game), cell(show, peer), cell(show, floor), ratio(game, peer), ratio(game, floor)];
  });
  const head = ['figure', 'game', 'peer', 'floor', 'game/peer', 'game/floor'];
  const widths = head.map((h, c) => Math.max(h.length, ...cells.map((row) => row[c].length)));
  const line = (row) => row.map((c, i) => (i === 0 ? c.padEnd(widths[i]) : c.padStart(widths[i]))).join('  ');
  console.log('');
  console.log(`Game, peer (room 8 in Phaser) and floor (one quad): medians of ${rounds} interleaved rounds, ` +
    `processor 4x slower, ${playSeconds} s in room 8`);
  console.log(line(head));
  console.log(widths.map((w) => '-'.repeat(w)).join('  '));
  for (const row of cells) console.log(line(row));

  // What the game is to reach against the peer and the floor, each a ratio
  // of medians from this run. Printed, not yet enforced.
  const { game, peer, floor } = pages;
  const budgets = [
    ['code transferred / peer\'s', game.codeBytes / peer.codeBytes, 0.8],
    ['content transferred / peer\'s', game.contentBytes / peer.contentBytes, 1.0],
    ['first drawn frame / peer\'s', game.firstFrameMs / peer.firstFrameMs, 0.5],
    ['first drawn frame / floor\'s', game.firstFrameMs / floor.firstFrameMs, 2.0],
    ['room 8 ready / peer\'s', game.roomReadyMs / peer.roomReadyMs, 0.5],
    ['frame work p95 / peer\'s', game.frameP95Ms / peer.frameP95Ms, 0.5],
    ['time between frames p95 / peer\'s', game.frameGapP95Ms / peer.frameGapP95Ms, 1.0],
  ].map(([figure, value, budget]) => [figure, value.toFixed(2), `<= ${budget.toFixed(2)}`, value <= budget ? 'pass' : 'MISS']);
  const bw = [0, 1, 2, 3].map((c) => Math.max(...budgets.map((row) => row[c].length)));
  console.log('');
  console.log('Ratio budgets (printed, not yet enforced)');
  for (const row of budgets) console.log(row.map((c, i) => (i === 0 ? c.padEnd(bw[i]) : c.padStart(bw[i]))).join('  '));
}

try {
  main();
} catch (error) {
  console.error(`bench-table: ${error.message}`);
  process.exit(2);
}
