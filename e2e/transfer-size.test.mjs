// The first visit stays light enough for a phone on a slow network, on a
// standard screen and on a dense one (which also takes the sharper pages).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { engineName, siteDir } from './support/browser.mjs';
import { CODE_BUDGET_BYTES, TOTAL_BUDGET_BYTES, describe, measure } from './transfer-size.mjs';

// The files are the same whichever engine loads them: measured once, in the Chromium run.
const once = { skip: engineName !== 'chromium' && 'measured in the Chromium run' };

test('the wasm and the scripts, and each screen\'s whole first visit, stay within their gzipped budgets', once, (t) => {
  const visits = measure(siteDir);
  const report = describe(visits);
  t.diagnostic(report);
  const { standard, dense } = visits;
  assert.ok(standard.wasm > 0 && standard.content > 0, 'the site holds a build');
  assert.ok(dense.densePages > 0, `the site holds the dense screens' atlas pages: ${report}`);
  assert.equal(standard.densePages, 0, 'a standard screen does not download them');
  assert.ok(standard.code <= CODE_BUDGET_BYTES, report);
  for (const visit of [standard, dense]) assert.ok(visit.total <= TOTAL_BUDGET_BYTES, report);
});
