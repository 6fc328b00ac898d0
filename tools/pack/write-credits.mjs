#!/usr/bin/env node
// Writes the credits shipped with the game: the icon set's name, author and
// licence as its package states them, and the font's copyright and licence
// from its Debian package's copyright file.
//
//   write-credits.mjs --icon-package node_modules/@iconify-json/fluent-emoji-flat
//     --mit tools/pack/licences/MIT.txt --font-name "Quicksand Bold" --font-package fonts-quicksand
//     --font-copyright /usr/share/doc/fonts-quicksand/copyright --out PACK/CREDITS.txt
import fs from 'node:fs';
import path from 'node:path';

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i + 1 < argv.length; i += 2) args[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const key of ['icon-package', 'mit', 'font-name', 'font-package', 'font-copyright', 'out'])
    if (!(key in args)) throw new Error(`missing --${key}`);
  return args;
}

// The paragraph of a Debian copyright file that covers the packaged files
// ("Files: *"), with its licence text unfolded from the file's indented form.
function upstreamLicence(copyrightFile) {
  const paragraphs = fs.readFileSync(copyrightFile, 'utf8').split(/\n\s*\n/);
  const upstream = paragraphs.find((p) => /^Files:\s*\*\s*$/m.test(p));
  if (!upstream) throw new Error(`${copyrightFile}: no "Files: *" paragraph`);
  const copyright = /^Copyright:\s*(.+)$/m.exec(upstream)?.[1];
  const licence = /^License:\s*(.+)\n((?:[ \t].*(?:\n|$))*)/m.exec(upstream);
  if (!copyright || !licence) throw new Error(`${copyrightFile}: no Copyright or License field`);
  const text = licence[2].split('\n').map((line) => line.replace(/^ /, '').replace(/^\.$/, '')).join('\n');
  return { copyright, name: licence[1].trim(), text: text.trim() };
}

function main() {
  const args = parseArgs(process.argv.slice(2));
  const info = JSON.parse(fs.readFileSync(path.join(args['icon-package'], 'info.json'), 'utf8'));
  const pkg = JSON.parse(fs.readFileSync(path.join(args['icon-package'], 'package.json'), 'utf8'));
  if (info.license.spdx !== 'MIT') throw new Error(`the icon set's licence is now ${info.license.spdx}, not MIT`);
  const mit = fs.readFileSync(args.mit, 'utf8').replace('{{holder}}', info.author.name).trim();
  const font = upstreamLicence(args['font-copyright']);
  const rule = '-'.repeat(72);

  const text = [
    'Tidy Rush: credits',
    '',
    rule,
    `Icons: ${info.name}, by ${info.author.name} (${info.author.url})`,
    `Installed from the npm package ${pkg.name} ${pkg.version}.`,
    `Licence: ${info.license.title} (${info.license.url})`,
    '',
    mit,
    '',
    rule,
    `Font: ${args['font-name']}, Copyright ${font.copyright}`,
    `From the Debian package ${args['font-package']}.`,
    `Licence: ${font.name === 'OFL-1.1' ? 'SIL Open Font License, version 1.1 (OFL-1.1)' : font.name}`,
    '',
    font.text,
    '',
    rule,
    'Everything else (room pictures, interface art, dirt, sounds and music) is made by the',
    'Tidy Rush project.',
    '',
  ].join('\n');
  fs.mkdirSync(path.dirname(args.out), { recursive: true });
  fs.writeFileSync(args.out, text);
}

try {
  main();
} catch (error) {
  console.error(`write-credits: ${error.message}`);
  process.exit(1);
}
