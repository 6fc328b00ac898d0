// What a phone downloads for the web game on its first visit, gzipped as a
// web server sends it: the wasm, the scripts, the content package and the
// rest of the page.
//
//   node e2e/transfer-size.mjs [SITE_DIR]
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

// Engine wasm plus the scripts of the page.
export const CODE_BUDGET_BYTES = 350 * 1024;
// Everything a first visit downloads.
export const TOTAL_BUDGET_BYTES = 1536 * 1024;

function filesBelow(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? filesBelow(path) : [path];
  });
}

function kindOf(name) {
  if (name.endsWith('.wasm')) return 'wasm';
  if (name.endsWith('.js')) return 'js';
  if (name.endsWith('.data')) return 'content';
  return 'page';
}

export function measure(siteDir) {
  const sizes = { wasm: 0, js: 0, content: 0, page: 0 };
  for (const file of filesBelow(siteDir)) {
    const bytes = readFileSync(file);
    // Pictures are compressed already and go as they are.
    const sent = file.endsWith('.png') ? bytes.length : gzipSync(bytes, { level: 9 }).length;
    sizes[kindOf(relative(siteDir, file))] += sent;
  }
  return { ...sizes, code: sizes.wasm + sizes.js, total: sizes.wasm + sizes.js + sizes.content + sizes.page };
}

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

export function describe(sizes) {
  return `web transfer size (gzipped): wasm ${kb(sizes.wasm)}, js ${kb(sizes.js)}, content ${kb(sizes.content)}, ` +
    `page and icons ${kb(sizes.page)}; wasm + js ${kb(sizes.code)} of ${kb(CODE_BUDGET_BYTES)}; ` +
    `total ${kb(sizes.total)} of ${kb(TOTAL_BUDGET_BYTES)}`;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const site = process.argv[2] || fileURLToPath(new URL('../build/web/site', import.meta.url));
  console.log(describe(measure(site)));
}
