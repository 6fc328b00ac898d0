// Finishes the web game's site folder once the engine, the content package
// and the icons are in it: copies the page's files, and writes index.html
// with the download sizes for the progress bar and sw.js with the list of
// files to keep and a version that changes with any of them.
//
//   node make-site.mjs --page apps/web/page --site build/web/site
import { createHash } from 'node:crypto';
import { copyFileSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

const { values: args } = parseArgs({ options: { page: { type: 'string' }, site: { type: 'string' } } });
if (!args.page || !args.site) {
  console.error('usage: make-site.mjs --page DIR --site DIR');
  process.exit(2);
}

const copied = ['tidyrush-page.js', 'manifest.webmanifest'];
for (const name of copied) copyFileSync(join(args.page, name), join(args.site, name));

const built = ['tidyrush.js', 'tidyrush.wasm', 'tidyrush.data.js', 'tidyrush.data'];
const icons = ['icons/icon-192.png', 'icons/icon-512.png', 'icons/icon-maskable-512.png', 'icons/apple-touch-icon-180.png'];
const kept = [...copied, ...built, ...icons];

const hash = createHash('sha256');
for (const name of kept) hash.update(name).update(readFileSync(join(args.site, name)));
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
const buildInfo = JSON.stringify({ version, sizes, pages });
writeFileSync(join(args.site, 'index.html'),
  pageTemplate.replace('<!--BUILD-->', `<script>window.tidyrushBuild = ${buildInfo};</script>`));

const files = JSON.stringify(['./', 'index.html', ...kept]);
writeFileSync(join(args.site, 'sw.js'),
  workerTemplate.replace('__VERSION__', version).replace('__FILES__', files));
console.log(`web site ${version} in ${args.site}`);
