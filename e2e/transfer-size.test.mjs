// The first visit stays light enough for a phone on a slow network.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { engineName, siteDir } from './support/browser.mjs';
import { CODE_BUDGET_BYTES, TOTAL_BUDGET_BYTES, describe, measure } from './transfer-size.mjs';

// The files are the same whichever engine loads them: measured once, in the Chromium run.
const once = { skip: engineName !== 'chromium' && 'measured in the Chromium run' };

test('the wasm and the scripts, and the whole first visit, stay within their gzipped budgets', once, (t) => {
  const sizes = measure(siteDir);
  t.diagnostic(describe(sizes));
  assert.ok(sizes.wasm > 0 && sizes.content > 0, 'the site holds a build');
  assert.ok(sizes.code <= CODE_BUDGET_BYTES, describe(sizes));
  assert.ok(sizes.total <= TOTAL_BUDGET_BYTES, describe(sizes));
});
