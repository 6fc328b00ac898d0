// The peer of the browser benchmark: the fullest room as a Phaser developer
// would draw it. One scene loads the pack's pages as a multi-atlas and the
// room's layout, places every picture in drawing order (the room, its
// objects, the interface images and labels), and runs the room's sparkles,
// their emitter moved each frame as a tool in use moves them.
//
// For the benchmark it notes, on window.peer, when the first frame was drawn
// and every frame's work (Phaser's step: update and render) with its start.
/* global Phaser */

const peer = { firstFrameMs: null, roomReadyMs: null, frames: [] };
window.peer = peer;

class RoomScene extends Phaser.Scene {
  constructor() {
    super('Room');
  }

  preload() {
    this.load.multiatlas('room', 'atlas.json');
    this.load.json('layout', 'room.json');
  }

  create() {
    const layout = this.cache.json.get('layout');
    this.cameras.main.setBackgroundColor(layout.background);
    this.moving = [];
    for (const p of layout.pictures) {
      const picture = p.fill
        ? this.add.rectangle(p.x, p.y, p.width, p.height, p.tint)
        : this.add.image(p.x, p.y, 'room', p.frame).setDisplaySize(p.width, p.height).setFlip(p.flipX, p.flipY).setTint(p.tint);
      picture.setRotation(p.rotation).setAlpha(p.alpha);
      if (p.moves) this.moving.push({ picture, x: p.x, y: p.y, alpha: p.alpha, phase: this.moving.length * 0.7 });
    }
    for (const t of layout.texts) {
      this.add
        .text(t.x, t.y, t.text, { fontFamily: 'Quicksand', fontStyle: 'bold', fontSize: `${t.fontSize}px`, color: '#ffffff' })
        .setTint(t.tint)
        .setAlpha(t.alpha);
    }
    const s = layout.sparkles;
    this.sparkles = s;
    this.emitter = this.add.particles(0, 0, 'room', {
      frame: s.frame,
      x: s.from.x,
      y: s.from.y,
      frequency: 1000 / s.rate,
      lifespan: s.lifetimeMs,
      speed: s.speed,
      scale: { start: s.scaleStart, end: s.scaleEnd },
      alpha: { start: s.start.alpha, end: s.end.alpha },
      color: [s.start.tint, s.end.tint],
      maxAliveParticles: s.maxParticles,
    });
    this.sys.events.once('render', () => {
      peer.roomReadyMs = performance.now();
    });
  }

  update(time) {
    const t = time / 1000;
    // To and fro between the tool's slot and the middle, a second each way.
    const along = 0.5 - 0.5 * Math.cos(t * Math.PI);
    this.emitter.particleX = this.sparkles.from.x + (this.sparkles.to.x - this.sparkles.from.x) * along;
    this.emitter.particleY = this.sparkles.from.y + (this.sparkles.to.y - this.sparkles.from.y) * along;
    for (const m of this.moving) {
      m.picture.x = m.x + Math.sin(t * 2 + m.phase) * 12;
      m.picture.y = m.y + Math.cos(t * 1.5 + m.phase) * 12;
      m.picture.alpha = m.alpha * (0.75 + 0.25 * Math.sin(t * 3 + m.phase));
    }
  }
}

const ratio = window.devicePixelRatio || 1;
const game = new Phaser.Game({
  type: Phaser.WEBGL,
  parent: 'game',
  backgroundColor: '#000000',
  // The canvas at the screen's device pixels, shown at its CSS size, as the
  // game draws.
  scale: {
    mode: Phaser.Scale.NONE,
    width: Math.round(window.innerWidth * ratio),
    height: Math.round(window.innerHeight * ratio),
    zoom: 1 / ratio,
  },
  banner: false,
  scene: RoomScene,
});

let stepStart = 0;
game.events.on('prestep', () => {
  stepStart = performance.now();
});
game.events.on('postrender', () => {
  const end = performance.now();
  if (peer.firstFrameMs === null) peer.firstFrameMs = end;
  peer.frames.push({ at: stepStart, ms: end - stepStart });
});
