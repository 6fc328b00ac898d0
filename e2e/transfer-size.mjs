// What a phone downloads for the web game on its first visit, gzipped as a
// web server sends it: the wasm, the scripts, the content package, the rest
// of the page, and on a screen of a pixel ratio above 1.5 the atlas pages
// made at twice the size. Two visits, then: a standard screen's, which
// leaves those pages alone, and a dense screen's, which takes them too.
//
//   node e2e/transfer-size.mjs [SITE_DIR]
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { basename, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

// Engine wasm plus the scripts of the page.
export const CODE_BUDGET_BYTES = 350 * 1024;
// Everything a first visit downloads, on either screen.
export const TOTAL_BUDGET_BYTES = 1536 * 1024;

function filesBelow(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? filesBelow(path) : [path];
  });
}

const isDensePage = (name) => /^atlas-\d+@\d+x\.webp$/.test(name);

function kindOf(name) {
  if (isDensePage(name)) return 'densePages';
  if (name.endsWith('.wasm')) return 'wasm';
  if (name.endsWith('.js')) return 'js';
  if (name.endsWith('.data')) return 'content';
  return 'page';
}

function visit(sizes, { dense }) {
  const pages = dense ? sizes.densePages : 0;
  return { ...sizes, densePages: pages, total: sizes.code + sizes.content + sizes.page + pages };
}

// { standard, dense }: each visit's bytes by kind, `code` (wasm + js) and `total`.
export function measure(siteDir) {
  const sizes = { wasm: 0, js: 0, content: 0, page: 0, densePages: 0 };
  for (const file of filesBelow(siteDir)) {
    const bytes = readFileSync(file);
    // Pictures are compressed already and go as they are.
    const sent = /\.(png|webp)$/.test(file) ? bytes.length : gzipSync(bytes, { level: 9 }).length;
    sizes[kindOf(basename(file))] += sent;
  }
  sizes.code = sizes.wasm + sizes.js;
  return { standard: visit(sizes, { dense: false }), dense: visit(sizes, { dense: true }) };
}

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

export function describe({ standard, dense }) {
  return `web transfer size (gzipped): wasm ${kb(standard.wasm)}, js ${kb(standard.js)}, ` +
    `content ${kb(standard.content)}, page and icons ${kb(standard.page)}; ` +
    `wasm + js ${kb(standard.code)} of ${kb(CODE_BUDGET_BYTES)}; ` +
    `screens up to pixel ratio 1.5: total ${kb(standard.total)} of ${kb(TOTAL_BUDGET_BYTES)}; ` +
    `denser screens: dense atlas pages ${kb(dense.densePages)}, total ${kb(dense.total)} of ${kb(TOTAL_BUDGET_BYTES)}`;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const site = process.argv[2] || fileURLToPath(new URL('../build/web/site', import.meta.url));
  console.log(describe(measure(site)));
}
