// Rooms 1 and 8 won on a phone with real touches, the way a player who knows
// the rooms would: the dirt first with the tool that cleans it, then what is
// finished in place with a tap, the rubbish into the trash, the objects to
// their places, and the containers last, once everything is inside them. What
// to touch is read from the objects themselves through the query hook.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  dragOnto,
  dump,
  eventually,
  openGame,
  probe,
  screenshot,
  sleep,
  useBrowserAndSite,
  waitForGame,
  waitForToolAtRest,
} from './support/browser.mjs';

const world = useBrowserAndSite();

// The item's action as the catalogue numbers it.
const Action = { rotate: 0, move: 1, moveAndChangeSprite: 2, dispose: 3, clean: 4, changeSprite: 5, eraseSprite: 6 };
// Dirt lies on the physics layer of the tool slot that cleans it (Tool1Interact is layer 8).
const firstToolLayer = 8;
// A carried object is held this many device pixels above the finger.
const heldAboveFinger = 100;

const statics = async (tab) => (await dump(tab)).statics;

// Every object of the room that is a task, with the path it starts at, read
// in one round trip (a probe costs tens of milliseconds on a busy machine).
async function tasksOf(tab, room) {
  const group = `RoomCanvas/ImageBG/Room${room}`;
  const tasks = await tab.evaluate((g) => {
    const found = [];
    for (const anchor of window.tidyrush.object(g).children)
      for (const name of window.tidyrush.object(`${g}/${anchor}`).children) {
        const path = `${g}/${anchor}/${name}`;
        const o = window.tidyrush.object(path);
        const item = o.componentFields.find((c) => c.type === 'Item')?.fields;
        if (item && item.itemActionType !== 8) found.push({ path, item, layer: o.layer });
      }
    return found;
  }, group);
  return { group, tasks };
}

function phaseOf({ item }) {
  if (item.DepnedentItemsList) return 4;
  switch (item.itemActionType) {
    case Action.clean: return 0;
    case Action.rotate:
    case Action.changeSprite:
    case Action.eraseSprite: return 1;
    case Action.dispose: return 2;
    default: return 3;
  }
}

// Does the touches of `task`; gives the path of the tool it used, if any.
async function act(tab, group, task) {
  const { path, item, layer } = task;
  switch (item.itemActionType) {
    case Action.clean: {
      const slot = `Tool0${layer - firstToolLayer + 1}Mask`;
      const tool = `${slot}/${(await probe(tab, slot)).children[0]}`;
      await dragOnto(tab, tool, path, 0, true);
      return tool;
    }
    case Action.dispose:
      return dragOnto(tab, path, `${group}/Trash`, heldAboveFinger);
    case Action.move:
    case Action.moveAndChangeSprite:
      return dragOnto(tab, path, item.EndPosition, heldAboveFinger);
    default: {
      const target = await probe(tab, path);
      return tab.tap(target.pagePoint);
    }
  }
}

async function win(tab, room) {
  await eventually(() => statics(tab), (s) => s['RoomScene.bPause'] === false, 5000);
  // This machine draws the phone's screen in software, at a few frames a
  // second when it is busy, and a room's touches then outlast its clock;
  // the clock running out is extra-time.test.mjs's business.
  assert.equal(await tab.evaluate(() => window.tidyrush.set('GameData.TimeLeft', 1800)), null);
  const { group, tasks } = await tasksOf(tab, room);
  const total = (await statics(tab))['GameData.TotalTasks'];
  assert.equal(tasks.length, total, 'every task has an object to touch');
  await screenshot(tab, `win-room${room}-before.png`);

  tasks.sort((a, b) => phaseOf(a) - phaseOf(b));
  for (const task of tasks) {
    const before = (await statics(tab))['GameData.CompletedTasks'];
    const tool = await act(tab, group, task);
    const after = await eventually(() => statics(tab), (s) => s['GameData.CompletedTasks'] === before + 1, 6000);
    if (after['GameData.CompletedTasks'] !== before + 1) await screenshot(tab, `win-room${room}-stuck.png`);
    assert.equal(after['GameData.CompletedTasks'], before + 1, `the touch on ${task.path} finished its task`);
    if (tool) await waitForToolAtRest(tab, tool);
  }
  return total;
}

describe('rooms won on a phone', () => {
  for (const [room, popup] of [[1, 'PopUpLevelCompleted'], [8, 'PopUpWIN']]) {
    test(`room ${room}: every task done with touches`, { timeout: 600000 }, async () => {
      const tab = await openGame(world.engine, `${world.site.url}?room=${room}`);
      try {
        // A player who finished the tutorial on an earlier visit.
        await tab.evaluate(() => window.tidyrush.call('GameData.TuturialOver'));
        await tab.reload();
        await waitForGame(tab);
        const total = await win(tab, room);
        const shown = await eventually(() => probe(tab, `Canvas/PopUps/${popup}`), (p) => p?.active, 4000);
        assert.ok(shown?.active, `${popup} opens`);
        await sleep(800);
        await screenshot(tab, `win-room${room}-won.png`);
        const s = await statics(tab);
        assert.equal(s['GameData.CompletedTasks'], total);
        assert.ok(s['GameData.TimeLeft'] > 0, 'won before the countdown ran out');
        assert.deepEqual(await tab.problems(), []);
      } finally {
        await tab.close();
      }
    });
  }
});
