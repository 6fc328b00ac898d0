#!/usr/bin/env node
// Last step of the content pack for the web: turns each atlas page into a
// palette PNG with pngquant, which takes the flat art and icons to about a
// quarter of their bytes with no change a player can see. Dithering is off:
// on flat colour it only adds noise (and bytes). A page whose palette would
// fall below the quality floor, or that would not get smaller, stays full
// colour, so new art can never come out blotchy; the build says so.
//
//   quantise-pages.mjs --pack build/x/pack --pngquant /usr/bin/pngquant --min-quality 60
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { parseOptions } from './options.mjs';

// pngquant's exit codes for a page it leaves alone.
const KEPT = { 98: 'would not be smaller', 99: 'would fall below the quality floor' };

const parseArgs = (argv) => parseOptions(argv, ['pack', 'pngquant', 'min-quality']);

// Turns `page` into a palette PNG in place; null when it did, else why it stayed full colour.
export function quantise(pngquant, page, minQuality) {
  const out = `${page}.palette.png`;
  try {
    execFileSync(pngquant, ['--speed', '1', '--strip', '--nofs', '--skip-if-larger', '--force',
      '--quality', `${minQuality}-100`, '--output', out, '256', page], { stdio: ['ignore', 'ignore', 'pipe'] });
  } catch (error) {
    fs.rmSync(out, { force: true });
    if (error.status in KEPT) return KEPT[error.status];
    throw new Error(`pngquant failed on ${page}: ${error.stderr || error.message}`);
  }
  fs.renameSync(out, page);
  return null;
}

function main() {
  const args = parseArgs(process.argv.slice(2));
  const atlas = JSON.parse(fs.readFileSync(path.join(args.pack, 'atlas.json'), 'utf8'));
  let before = 0;
  let after = 0;
  for (const { file } of atlas.pages) {
    const page = path.join(args.pack, file);
    before += fs.statSync(page).size;
    const kept = quantise(args.pngquant, page, args['min-quality']);
    if (kept) console.log(`${file} stays full colour: its palette ${kept}`);
    after += fs.statSync(page).size;
  }
  const kb = (n) => `${Math.round(n / 1024)} KB`;
  console.log(`Atlas pages: ${kb(before)} -> ${kb(after)} with palettes`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  try {
    main();
  } catch (error) {
    console.error(`quantise-pages: ${error.message}`);
    process.exit(1);
  }
}
