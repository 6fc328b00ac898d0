// Runs the browser tests in Chromium, Firefox and WebKit side by side, each
// engine's test files one after another (so an engine's timings are not
// squeezed by its own neighbour), every line shown with its engine's name.
// Each engine's whole output goes to build/e2e-ENGINE.log. At the end: a
// line for each engine, the start times side by side, and the counts in
// build/e2e-counts.json for ./test. Exits non-zero when anything failed.
//
//   node e2e/run.mjs [--engines chromium,firefox,webkit] [test files...]
import { spawn } from 'node:child_process';
import { createWriteStream, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

import { engines as allEngines } from './support/browser.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, '..');
const buildDir = join(repo, 'build');

const { values, positionals } = parseArgs({ options: { engines: { type: 'string' } }, allowPositionals: true });
const engines = values.engines ? values.engines.split(',') : allEngines;
for (const engine of engines) if (!allEngines.includes(engine)) throw new Error(`unknown engine ${engine}`);
const files = positionals.length
  ? positionals
  : readdirSync(here).filter((name) => name.endsWith('.test.mjs')).sort().map((name) => join('e2e', name));

const count = (log, word) => Number(log.match(new RegExp(`^ℹ ${word} (\\d+)$`, 'm'))?.[1] ?? NaN);

function runEngine(engine) {
  const started = Date.now();
  const logFile = join(buildDir, `e2e-${engine}.log`);
  const startTimes = join(buildDir, 'web/e2e', engine, 'start-times.json');
  rmSync(startTimes, { force: true });
  const log = createWriteStream(logFile);
  // A test file whose tests are done ends even if something it opened was
  // left open: one forgotten server must not hold ./test until its deadline.
  const child = spawn(
    process.execPath,
    ['--test', '--test-reporter=spec', '--test-concurrency=1', '--test-force-exit', ...files],
    { cwd: repo, env: { ...process.env, TIDY_ENGINE: engine }, stdio: ['ignore', 'pipe', 'pipe'] },
  );
  const label = `[${engine}]`.padEnd(11);
  let text = '';
  let partial = '';
  const take = (chunk) => {
    log.write(chunk);
    text += chunk;
    const lines = (partial + chunk).split('\n');
    partial = lines.pop();
    for (const line of lines) process.stdout.write(`${label}${line}\n`);
  };
  child.stdout.on('data', take);
  child.stderr.on('data', take);
  return new Promise((done) => {
    child.on('close', (code) => {
      if (partial) process.stdout.write(`${label}${partial}\n`);
      log.end();
      const passed = count(text, 'pass');
      let failed = count(text, 'fail');
      const skipped = count(text, 'skipped');
      // A runner that stopped before its summary, or failed without naming
      // a failed test, counts as one failure.
      if (Number.isNaN(failed) || (code !== 0 && failed === 0)) failed = Math.max(1, failed || 0);
      done({
        engine,
        passed: Number.isNaN(passed) ? 0 : passed,
        failed,
        skipped: Number.isNaN(skipped) ? 0 : skipped,
        seconds: (Date.now() - started) / 1000,
        start: existsSync(startTimes) ? JSON.parse(readFileSync(startTimes, 'utf8')) : null,
      });
    });
  });
}

mkdirSync(buildDir, { recursive: true });
const started = Date.now();
const results = await Promise.all(engines.map(runEngine));

console.log('');
for (const r of results)
  console.log(`${r.engine}: ${r.passed} passed, ${r.failed} failed, ${r.skipped} skipped in ${Math.round(r.seconds)} s`);
const timed = results.filter((r) => r.start);
if (timed.length) {
  const cell = (text) => String(text).padStart(10);
  console.log(`\nStart on a new phone (medians, ms after navigation)\n${''.padEnd(18)}${timed.map((r) => cell(r.engine)).join('')}`);
  console.log(`${'first drawn frame'.padEnd(18)}${timed.map((r) => cell(Math.round(r.start.firstFrameMs))).join('')}`);
  console.log(`${'home screen'.padEnd(18)}${timed.map((r) => cell(Math.round(r.start.homeMs))).join('')}`);
}
const total = (key) => results.reduce((sum, r) => sum + r[key], 0);
const counts = { passed: total('passed'), failed: total('failed'), skipped: total('skipped') };
writeFileSync(join(buildDir, 'e2e-counts.json'), JSON.stringify(counts));
console.log(`\nBrowser tests took ${Math.round((Date.now() - started) / 1000)} s`);
process.exitCode = counts.failed ? 1 : 0;
