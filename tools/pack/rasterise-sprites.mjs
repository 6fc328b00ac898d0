#!/usr/bin/env node
// First step of the content pack: turns every entry of the sprite manifest
// into a PNG at the size it is drawn (times the pack scale), from an icon of
// the icon set or from one of our own SVG files, and lists them for the atlas
// packer. Rasterising is skipped for a PNG newer than its SVG, so a changed
// manifest line costs one rsvg-convert run rather than all of them.
//
//   rasterise-sprites.mjs --manifest content/sprites.json --content content
//     --icons node_modules/@iconify-json/fluent-emoji-flat/icons.json
//     --work build/x/pack-work --scale 2 --max-size 2044 [--dense 2]
//
// Writes <work>/sprites-to-pack.json: [{ "path", "png", "entry" }] sorted by
// path; png is an absolute path (shared by sprites of the same picture and
// size), entry the manifest's entry without its source ("icon" or "svg").
// With --dense N each sprite also gets "dense": the same picture at exactly N
// times the size of its png, for the pages of high-density screens.
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

import { parseOptions } from './options.mjs';

const run = promisify(execFile);

const parseArgs = (argv) => parseOptions(argv, ['manifest', 'content', 'icons', 'work', 'scale', 'max-size']);

// Writes only when the text differs, so unchanged inputs keep their age and
// the PNGs made from them stay valid.
function writeIfChanged(file, text) {
  if (fs.existsSync(file) && fs.readFileSync(file, 'utf8') === text) return;
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, text);
}

class IconSet {
  constructor(file) {
    const set = JSON.parse(fs.readFileSync(file, 'utf8'));
    this.icons = set.icons;
    this.aliases = set.aliases ?? {};
    this.width = set.width ?? 16;
    this.height = set.height ?? 16;
  }

  // The icon as a standalone SVG document, or null when the set lacks it.
  // Aliases name another icon, possibly mirrored.
  svg(name) {
    let flipX = false;
    let flipY = false;
    let seen = 0;
    while (!this.icons[name] && this.aliases[name] && seen++ < 8) {
      flipX = flipX !== Boolean(this.aliases[name].hFlip);
      flipY = flipY !== Boolean(this.aliases[name].vFlip);
      name = this.aliases[name].parent;
    }
    const icon = this.icons[name];
    if (!icon) return null;
    const w = icon.width ?? this.width;
    const h = icon.height ?? this.height;
    let body = icon.body;
    if (flipX || flipY)
      body = `<g transform="translate(${flipX ? w : 0} ${flipY ? h : 0}) scale(${flipX ? -1 : 1} ${flipY ? -1 : 1})">${body}</g>`;
    return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${w} ${h}">${body}</svg>\n`;
  }
}

function viewBoxAspect(svgText) {
  const root = /<svg\b[^>]*>/.exec(svgText)?.[0] ?? '';
  const box = /viewBox\s*=\s*["']\s*[-\d.]+[\s,]+[-\d.]+[\s,]+([\d.]+)[\s,]+([\d.]+)/.exec(root);
  if (box) return Number(box[1]) / Number(box[2]);
  const w = /\bwidth\s*=\s*["']([\d.]+)/.exec(root);
  const h = /\bheight\s*=\s*["']([\d.]+)/.exec(root);
  return w && h ? Number(w[1]) / Number(h[1]) : null;
}

// The pixel size of the PNG: the drawn size times the scale, made smaller
// (keeping the aspect) when it would not fit on an atlas page.
function rasterSize(width, height, scale, maxSize) {
  const fit = Math.min(scale, maxSize / width, maxSize / height);
  return [Math.max(1, Math.round(width * fit)), Math.max(1, Math.round(height * fit))];
}

async function inParallel(jobs, limit) {
  let next = 0;
  const worker = async () => {
    while (next < jobs.length) await jobs[next++]();
  };
  await Promise.all(Array.from({ length: Math.min(limit, jobs.length) }, worker));
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const scale = Number(args.scale);
  const maxSize = Number(args['max-size']);
  const dense = args.dense === undefined ? 0 : Number(args.dense);
  if (!(Number.isInteger(dense) && dense >= 0)) throw new Error(`--dense ${args.dense}: expected a whole number`);
  const manifestName = path.relative(path.dirname(path.resolve(args.content)), path.resolve(args.manifest));
  const manifest = JSON.parse(fs.readFileSync(args.manifest, 'utf8'));
  const icons = new IconSet(args.icons);
  const artRoot = path.resolve(args.content, 'art');
  const problems = [];
  const sprites = [];
  const renders = [];
  const queued = new Set();

  for (const spritePath of Object.keys(manifest).sort()) {
    const entry = manifest[spritePath];
    const refuse = (message) => problems.push(`${manifestName}: ${spritePath}: ${message}`);
    if (typeof entry !== 'object' || entry === null) {
      refuse('expected { "width": w, "height": h, "icon" or "svg": ... }');
      continue;
    }
    const { width, height } = entry;
    if (!(width > 0 && height > 0)) {
      refuse('needs a width and a height above 0');
      continue;
    }
    if (('icon' in entry) === ('svg' in entry)) {
      refuse('needs exactly one source: "icon" (a name of the icon set) or "svg" (a file under art/)');
      continue;
    }
    let svgFile;
    let svgText;
    if ('icon' in entry) {
      svgText = icons.svg(entry.icon);
      if (svgText === null) {
        refuse(`the icon set has no icon '${entry.icon}'`);
        continue;
      }
      svgFile = path.join(args.work, 'icons', `${entry.icon}.svg`);
      writeIfChanged(svgFile, svgText);
    } else {
      svgFile = path.resolve(args.content, entry.svg);
      if (!svgFile.startsWith(artRoot + path.sep) || !svgFile.endsWith('.svg')) {
        refuse(`svg '${entry.svg}' must be an .svg file under art/`);
        continue;
      }
      if (!fs.existsSync(svgFile)) {
        refuse(`no file '${entry.svg}'`);
        continue;
      }
      svgText = fs.readFileSync(svgFile, 'utf8');
    }
    const aspect = viewBoxAspect(svgText);
    if (aspect === null || Math.abs(aspect / (width / height) - 1) > 0.02) {
      refuse(aspect === null ? 'its SVG has no viewBox or size'
        : `its picture is ${aspect.toFixed(3)} wide per unit of height, the sprite ${(width / height).toFixed(3)}`);
      continue;
    }
    const [w, h] = rasterSize(width, height, scale, maxSize);
    // Named after the source, so sprites showing one picture at one size
    // share one PNG, and the packer gives them one place in the atlas.
    const source = 'icon' in entry ? `icon/${entry.icon}` : entry.svg.replace(/\.svg$/, '');
    const rasterise = (rw, rh) => {
      const png = path.resolve(args.work, 'png', `${source}@${rw}x${rh}.png`);
      const upToDate = fs.existsSync(png) && fs.statSync(png).mtimeMs >= fs.statSync(svgFile).mtimeMs;
      if (!upToDate && !queued.has(png)) {
        queued.add(png);
        renders.push(async () => {
          fs.mkdirSync(path.dirname(png), { recursive: true });
          // Through a temporary name, so a failed run leaves no PNG that looks up to date.
          const partial = `${png}.partial`;
          await run('rsvg-convert', ['-w', String(rw), '-h', String(rh), '-o', partial, svgFile]);
          fs.renameSync(partial, png);
        });
      }
      return png;
    };
    const { icon, svg, ...drawn } = entry;
    const sprite = { path: spritePath, png: rasterise(w, h), entry: drawn };
    if (dense > 0) sprite.dense = rasterise(w * dense, h * dense);
    sprites.push(sprite);
  }

  if (problems.length > 0) {
    for (const line of problems) console.error(line);
    process.exit(1);
  }
  await inParallel(renders, os.cpus().length);
  const list = sprites.map((sprite) => JSON.stringify(sprite)).join(',\n ');
  fs.writeFileSync(path.join(args.work, 'sprites-to-pack.json'), `[\n ${list}\n]\n`);
  if (renders.length > 0) console.log(`rasterised ${renders.length} pictures for ${sprites.length} sprites`);
}

main().catch((error) => {
  console.error(`rasterise-sprites: ${error.stderr || error.message}`);
  process.exit(1);
});
