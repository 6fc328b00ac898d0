// Finishes the web game's site folder once the engine, the content package
// and the icons are in it: copies the page's files, shortens the scripts, and
// writes index.html with the download sizes for the progress bar and sw.js
// with the list of files to keep and a version that changes with any of them.
//
// With --dense, the atlas pages made for high-density screens
// (atlas-<n>@<scale>x.webp) are copied in too, and the page and the worker
// learn their names.
//
//   node make-site.mjs --page apps/web/page --site build/web/site [--dense build/web/pack-dense]
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { minify } from 'terser';

const { values: args } = parseArgs({
  options: { page: { type: 'string' }, site: { type: 'string' }, dense: { type: 'string' } },
});
if (!args.page || !args.site) {
  console.error('usage: make-site.mjs --page DIR --site DIR [--dense DIR]');
  process.exit(2);
}

const copied = ['tidyrush-page.js', 'manifest.webmanifest'];
for (const name of copied) copyFileSync(join(args.page, name), join(args.site, name));

// The page's script and the engine's glue are shipped with their local names
// shortened: about 9 KB less to download on every first visit. Property names
// are left alone, so the page, the glue and the wasm still find each other.
for (const name of ['tidyrush-page.js', 'tidyrush.js']) {
  const file = join(args.site, name);
  const result = await minify(readFileSync(file, 'utf8'), { compress: true, mangle: true });
  writeFileSync(file, result.code);
}

const built = ['tidyrush.js', 'tidyrush.wasm', 'tidyrush.data.js', 'tidyrush.data'];
const icons = ['icons/icon-192.png', 'icons/icon-512.png', 'icons/icon-maskable-512.png', 'icons/apple-touch-icon-180.png'];
const kept = [...copied, ...built, ...icons];

// In page order; a site left from an older build loses its old dense pages.
const isDensePage = (name) => /^atlas-\d+@\d+x\.webp$/.test(name);
const pageNumber = (name) => Number(/^atlas-(\d+)/.exec(name)[1]);
for (const name of readdirSync(args.site)) if (isDensePage(name)) rmSync(join(args.site, name));
const densePages = args.dense && existsSync(args.dense)
  ? readdirSync(args.dense).filter(isDensePage).sort((a, b) => pageNumber(a) - pageNumber(b)) : [];
for (const name of densePages) copyFileSync(join(args.dense, name), join(args.site, name));

const hash = createHash('sha256');
for (const name of [...kept, ...densePages]) hash.update(name).update(readFileSync(join(args.site, name)));
const pageTemplate = readFileSync(join(args.page, 'index.html'), 'utf8');
const workerTemplate = readFileSync(join(args.page, 'sw.js'), 'utf8');
hash.update(pageTemplate).update(workerTemplate);
const version = hash.digest('hex').slice(0, 16);

const sizes = Object.fromEntries(built.map((name) => [name, statSync(join(args.site, name)).size]));
// Where the atlas pages lie in the content package, so that the page can
// have the browser decode them while the wasm compiles.
const pages = [];
const packageScript = readFileSync(join(args.site, 'tidyrush.data.js'), 'utf8');
for (const [, page, start, end] of packageScript.matchAll(
  /"filename": "\/content\/atlas-(\d+)\.png", "start": (\d+), "end": (\d+)/g))
  pages[Number(page)] = [Number(start), Number(end)];
if (densePages.length && densePages.length !== pages.length)
  throw new Error(`${densePages.length} dense atlas pages for ${pages.length} pages in the content package`);
const buildInfo = JSON.stringify({ version, sizes, pages, densePages });
writeFileSync(join(args.site, 'index.html'),
  pageTemplate.replace('<!--BUILD-->', `<script>window.tidyrushBuild = ${buildInfo};</script>`));

const files = JSON.stringify(['./', 'index.html', ...kept]);
writeFileSync(join(args.site, 'sw.js'), workerTemplate.replace('__VERSION__', version)
  .replace('__FILES__', files).replace('__DENSE_PAGES__', JSON.stringify(densePages)));
console.log(`web site ${version} in ${args.site}`);
