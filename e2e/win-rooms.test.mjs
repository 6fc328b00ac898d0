// Rooms 1 and 8 won on a phone with real touches, the way a player who knows
// the rooms would: the dirt first with the tool that cleans it, then what is
// finished in place with a tap, the rubbish into the trash, the objects to
// their places, and the containers last, once everything is inside them. What
// to touch is read from the objects themselves through the query hook.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { dragOnto, dump, eventually, openGame, probe, screenshot, useBrowserAndSite, waitForGame } from './support/browser.mjs';

const world = useBrowserAndSite();

// The item's action as the catalogue numbers it.
const Action = { rotate: 0, move: 1, moveAndChangeSprite: 2, dispose: 3, clean: 4, changeSprite: 5, eraseSprite: 6 };
// Dirt lies on the physics layer of the tool slot that cleans it (Tool1Interact is layer 8).
const firstToolLayer = 8;
// A carried object is held this many CSS pixels above the finger (100 device pixels at pixel ratio 3).
const heldAboveFinger = 100 / 3;

const statics = async (page) => (await dump(page)).statics;

// Every object of the room that is a task, with the path it starts at, read
// in one round trip (a probe costs tens of milliseconds on a busy machine).
async function tasksOf(page, room) {
  const group = `RoomCanvas/ImageBG/Room${room}`;
  const tasks = await page.evaluate((g) => {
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

async function act(page, group, task) {
  const { path, item, layer } = task;
  switch (item.itemActionType) {
    case Action.clean: {
      const slot = `Tool0${layer - firstToolLayer + 1}Mask`;
      const tool = (await probe(page, slot)).children[0];
      return dragOnto(page, `${slot}/${tool}`, path, 0, true);
    }
    case Action.dispose:
      return dragOnto(page, path, `${group}/Trash`, heldAboveFinger);
    case Action.move:
    case Action.moveAndChangeSprite:
      return dragOnto(page, path, item.EndPosition, heldAboveFinger);
    default: {
      const target = await probe(page, path);
      return page.touchscreen.tap(target.pagePoint.x, target.pagePoint.y);
    }
  }
}

async function win(page, room) {
  await eventually(() => statics(page), (s) => s['RoomScene.bPause'] === false, 5000);
  const { group, tasks } = await tasksOf(page, room);
  const total = (await statics(page))['GameData.TotalTasks'];
  assert.equal(tasks.length, total, 'every task has an object to touch');
  await screenshot(page, `win-room${room}-before.png`);

  tasks.sort((a, b) => phaseOf(a) - phaseOf(b));
  for (const task of tasks) {
    const before = (await statics(page))['GameData.CompletedTasks'];
    await act(page, group, task);
    // Until the task is reported and the tool, if one was used, is home again.
    const after = await eventually(
      () => statics(page),
      (s) => s['GameData.CompletedTasks'] === before + 1 && s['CleaningTool.activeToolNo'] === 0,
      6000,
    );
    assert.equal(after['GameData.CompletedTasks'], before + 1, `the touch on ${task.path} finished its task`);
  }
  return total;
}

describe('rooms won on a phone', () => {
  for (const [room, popup] of [[1, 'PopUpLevelCompleted'], [8, 'PopUpWIN']]) {
    test(`room ${room}: every task done with touches`, { timeout: 240000 }, async () => {
      const { context, page, problems } = await openGame(world.browser, `${world.site.url}?room=${room}`);
      try {
        // A player who finished the tutorial on an earlier visit.
        await page.evaluate(() => window.tidyrush.call('GameData.TuturialOver'));
        await page.reload();
        await waitForGame(page);
        const total = await win(page, room);
        const shown = await eventually(() => probe(page, `Canvas/PopUps/${popup}`), (p) => p?.active, 4000);
        assert.ok(shown?.active, `${popup} opens`);
        await page.waitForTimeout(800);
        await screenshot(page, `win-room${room}-won.png`);
        const s = await statics(page);
        assert.equal(s['GameData.CompletedTasks'], total);
        assert.ok(s['GameData.TimeLeft'] > 0, 'won before the countdown ran out');
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});
