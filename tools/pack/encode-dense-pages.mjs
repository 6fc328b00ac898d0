#!/usr/bin/env node
// Last step of the dense pages (the atlas pages at twice the size, for
// high-density screens): makes each a palette image as the web's own pages
// are (quantise-pages.mjs, the same quality floor), then encodes it as
// lossless WebP, which every browser the game targets decodes and which
// holds a palette page in about two thirds of the PNG's bytes. The PNGs are
// removed; the web site takes atlas-<n>@<scale>x.webp.
//
//   encode-dense-pages.mjs --pages build/x/pack-dense --scale 2 --cwebp /usr/bin/cwebp
//     --pngquant /usr/bin/pngquant --min-quality 60
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { quantise } from './quantise-pages.mjs';
import { parseOptions } from './options.mjs';

const parseArgs = (argv) => parseOptions(argv, ['pages', 'scale', 'cwebp', 'pngquant', 'min-quality']);

function main() {
  const args = parseArgs(process.argv.slice(2));
  const pages = fs.readdirSync(args.pages).filter((name) => /^atlas-\d+\.png$/.test(name));
  if (pages.length === 0) throw new Error(`no atlas pages in ${args.pages}`);
  for (const name of fs.readdirSync(args.pages)) if (name.endsWith('.webp')) fs.rmSync(path.join(args.pages, name));
  let before = 0;
  let after = 0;
  for (const name of pages) {
    const png = path.join(args.pages, name);
    const webp = path.join(args.pages, name.replace(/\.png$/, `@${args.scale}x.webp`));
    before += fs.statSync(png).size;
    const kept = quantise(args.pngquant, png, args['min-quality']);
    if (kept) console.log(`${name} at ${args.scale}x stays full colour: its palette ${kept}`);
    // The colour under clear pixels may change: the pages are drawn
    // premultiplied, which makes it black anyway.
    execFileSync(args.cwebp, ['-quiet', '-mt', '-lossless', '-z', '9', '-metadata', 'none', png, '-o', webp],
      { stdio: ['ignore', 'ignore', 'pipe'] });
    after += fs.statSync(webp).size;
    fs.rmSync(png);
  }
  const kb = (n) => `${Math.round(n / 1024)} KB`;
  console.log(`Dense atlas pages: ${kb(before)} -> ${kb(after)} as palette WebP`);
}

try {
  main();
} catch (error) {
  console.error(`encode-dense-pages: ${error.stderr || error.message}`);
  process.exit(1);
}
