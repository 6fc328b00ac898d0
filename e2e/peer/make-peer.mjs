#!/usr/bin/env node
// Builds the peer page of the browser benchmark: the fullest room drawn with
// Phaser from our own content. It takes what the room draws
// (tidyrush-room-drawing's JSON), the pack's atlas pages and index, and the
// Room scene's sparkles, and writes a folder a web server can serve:
//   index.html, RoomScene.js   the page and its one scene (copied from here)
//   phaser.min.js               the framework, as npm ships it
//   atlas.json                  the pack's pages as one Phaser multi-atlas
//   room.json                   every drawn picture in drawing order
//   atlas-*.png, the font       the pack's own files
//
//   node e2e/peer/make-peer.mjs --drawing room.json --pack build/web/pack
//     --scene content/Scenes/Room.json --out build/web/peer
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i]?.startsWith('--') || i + 1 >= argv.length) throw new Error(`bad argument '${argv[i]}'`);
    args[argv[i].slice(2)] = argv[i + 1];
  }
  for (const key of ['drawing', 'pack', 'scene', 'out']) if (!(key in args)) throw new Error(`missing --${key}`);
  return args;
}

const rounded = (v) => Math.round(v * 100) / 100;
const hex = (r, g, b) => (Math.round(r * 255) << 16) | (Math.round(g * 255) << 8) | Math.round(b * 255);

// A quad's picture on its page in page pixels (top-down rows), and whether it
// is mirrored. Texture v runs up from the page's bottom.
function pageRect(corners, page) {
  const [, , u0, v0] = corners[0];
  const [, , u1, v1] = corners[2];
  const x = Math.min(u0, u1) * page.width;
  const y = (1 - Math.max(v0, v1)) * page.height;
  return {
    x: Math.round(x),
    y: Math.round(y),
    w: Math.round(Math.abs(u1 - u0) * page.width),
    h: Math.round(Math.abs(v1 - v0) * page.height),
    flipX: u1 < u0,
    flipY: v1 < v0,
  };
}

// Centre, size and rotation of a quad given by its corners (bottom-left,
// bottom-right, top-right, top-left, y up), in Phaser's y-down pixels.
function placement(corners, screenHeight) {
  const [bl, br, , tl] = corners;
  const tr = corners[2];
  const across = [br[0] - bl[0], br[1] - bl[1]];
  const up = [tl[0] - bl[0], tl[1] - bl[1]];
  return {
    x: rounded((bl[0] + tr[0]) / 2),
    y: rounded(screenHeight - (bl[1] + tr[1]) / 2),
    width: rounded(Math.hypot(...across)),
    height: rounded(Math.hypot(...up)),
    rotation: rounded(-Math.atan2(across[1], across[0]) * 1000) / 1000,
  };
}

// A quad is "moving" when the half second between the two frames changed it,
// or it was not there in the first: the particles, glows and anything
// animated at rest. Quads are matched by object and their place among its quads.
function movingKeys(first, second) {
  const keyed = (quads) => {
    const seen = new Map();
    return quads.map((q) => {
      const n = seen.get(q.object) ?? 0;
      seen.set(q.object, n + 1);
      return `${q.object}#${n}`;
    });
  };
  const before = new Map();
  keyed(first.quads).forEach((key, i) => before.set(key, JSON.stringify([first.quads[i].corners, first.quads[i].color])));
  const moving = new Set();
  keyed(second.quads).forEach((key, i) => {
    if (before.get(key) !== JSON.stringify([second.quads[i].corners, second.quads[i].color])) moving.add(i);
  });
  return moving;
}

// The camera shows this many world units of the screen's height.
const WORLD_HEIGHT = 10.8;

// The room's sparkles (its first particle system) in screen pixels, flying to
// and fro between the first tool's slot and the middle of the screen, as
// they follow a tool being used. At rest our room moves nothing; the peer
// moves this much so that its frames have the work of a room in play.
function sparkles(scene, atlas, pictures, frames, screen) {
  const find = (objects) => {
    for (const o of objects ?? []) {
      const system = o.name === 'PS1' && o.components?.find((c) => c.type === 'ParticleSystem');
      if (system) return system;
      const inner = find(o.children);
      if (inner) return inner;
    }
    return null;
  };
  const system = find(scene.objects);
  if (!system) throw new Error('the Room scene has no particle system PS1');
  const sprite = atlas.sprites[system.sprite];
  if (!sprite) throw new Error(`no sprite '${system.sprite}' in the atlas`);
  frames[sprite.page].set(system.sprite, { x: sprite.x, y: sprite.y, w: sprite.w, h: sprite.h });
  const unit = screen.height / WORLD_HEIGHT;
  const slot = pictures.find((p) => p.object.endsWith('/Tool01Mask'));
  const colour = (hash) => ({ tint: parseInt(hash.slice(1, 7), 16), alpha: parseInt(hash.slice(7, 9) || 'ff', 16) / 255 });
  return {
    frame: system.sprite,
    from: slot ? { x: slot.x, y: slot.y } : { x: screen.width / 4, y: screen.height / 2 },
    to: { x: screen.width / 2, y: screen.height / 2 },
    rate: system.rate,
    lifetimeMs: system.lifetime * 1000,
    speed: system.speed * unit,
    scaleStart: (system.sizeStart * unit) / sprite.w,
    scaleEnd: (system.sizeEnd * unit) / sprite.w,
    maxParticles: system.maxParticles,
    start: colour(system.colorStart),
    end: colour(system.colorEnd),
  };
}

function makeRoom(drawing, atlas, scene) {
  const [screenWidth, screenHeight] = drawing.screen;
  const frame = drawing.second;
  const moving = movingKeys(drawing.first, frame);
  const byRect = new Map();
  for (const [name, s] of Object.entries(atlas.sprites)) byRect.set(`${s.page}:${s.x},${s.y},${s.w},${s.h}`, name);
  // Frames each page needs: whole sprites by their names, parts of one (a
  // filled bar, a sliced panel's piece) by their rectangle.
  const frames = atlas.pages.map(() => new Map());
  const pictures = frame.quads.map((q, i) => {
    const [r, g, b, a] = q.color;
    const colour = a > 0 ? { tint: hex(r / a, g / a, b / a), alpha: rounded(a) } : { tint: 0xffffff, alpha: 0 };
    const place = placement(q.corners, screenHeight);
    const picture = { object: q.object, ...place, ...colour, moves: moving.has(i) };
    if (q.page < 0) return { ...picture, fill: true };
    const rect = pageRect(q.corners, atlas.pages[q.page]);
    const key = `${q.page}:${rect.x},${rect.y},${rect.w},${rect.h}`;
    const name = byRect.get(key) ?? `part ${key}`;
    frames[q.page].set(name, rect);
    return { ...picture, frame: name, flipX: rect.flipX, flipY: rect.flipY };
  });
  const texts = frame.texts.map((t) => {
    const [r, g, b, a] = t.color;
    return {
      text: t.text.replace(/<[^>]*>/g, ''),
      x: rounded(t.x),
      y: rounded(screenHeight - t.y - t.lineHeight),
      fontSize: rounded(t.fontSize),
      tint: a > 0 ? hex(r / a, g / a, b / a) : 0xffffff,
      alpha: rounded(a),
    };
  });
  const sparkle = sparkles(scene, atlas, pictures, frames, { width: screenWidth, height: screenHeight });
  const [cr, cg, cb] = drawing.clearColor;
  const multiAtlas = {
    textures: atlas.pages.map((page, p) => ({
      image: page.file,
      format: 'RGBA8888',
      size: { w: page.width, h: page.height },
      scale: 1,
      frames: [...frames[p]].map(([filename, f]) => ({
        filename,
        rotated: false,
        trimmed: false,
        frame: { x: f.x, y: f.y, w: f.w, h: f.h },
        spriteSourceSize: { x: 0, y: 0, w: f.w, h: f.h },
        sourceSize: { w: f.w, h: f.h },
      })),
    })),
  };
  const room = {
    room: drawing.room,
    width: screenWidth,
    height: screenHeight,
    pixelRatio: drawing.pixelRatio,
    background: hex(cr, cg, cb),
    pictures,
    texts,
    sparkles: sparkle,
  };
  return { room, multiAtlas };
}

function main() {
  const args = parseArgs(process.argv.slice(2));
  const drawing = JSON.parse(fs.readFileSync(args.drawing, 'utf8'));
  const atlas = JSON.parse(fs.readFileSync(path.join(args.pack, 'atlas.json'), 'utf8'));
  const scene = JSON.parse(fs.readFileSync(args.scene, 'utf8'));
  const { room, multiAtlas } = makeRoom(drawing, atlas, scene);
  fs.rmSync(args.out, { recursive: true, force: true });
  fs.mkdirSync(args.out, { recursive: true });
  fs.writeFileSync(path.join(args.out, 'room.json'), JSON.stringify(room));
  fs.writeFileSync(path.join(args.out, 'atlas.json'), JSON.stringify(multiAtlas));
  for (const page of atlas.pages) fs.copyFileSync(path.join(args.pack, page.file), path.join(args.out, page.file));
  fs.copyFileSync(path.join(args.pack, 'Quicksand-Bold.ttf'), path.join(args.out, 'Quicksand-Bold.ttf'));
  fs.copyFileSync(path.join(repo, 'node_modules/phaser/dist/phaser.min.js'), path.join(args.out, 'phaser.min.js'));
  for (const file of ['index.html', 'RoomScene.js']) fs.copyFileSync(path.join(here, file), path.join(args.out, file));
  const moving = room.pictures.filter((p) => p.moves).length;
  console.error(`peer: ${room.pictures.length} pictures (${moving} moving), ${room.texts.length} texts`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  try {
    main();
  } catch (error) {
    console.error(`make-peer: ${error.message}`);
    process.exit(2);
  }
}
