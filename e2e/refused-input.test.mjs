// What the page is given from outside and cannot use is refused with a clear
// line, and the game goes on: a room number that names no room, and a text
// too long for the test hook's `set`.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { dump, eventually, openGame, useBrowserAndSite } from './support/browser.mjs';

const world = useBrowserAndSite();

describe('input the page cannot use', () => {
  test('?room= with a number that names no room opens the map with one error line', async () => {
    for (const room of ['0', '-1', '9']) {
      const tab = await openGame(world.engine, `${world.site.url}?room=${room}`);
      try {
        const state = await eventually(() => dump(tab), (s) => s.scene === 'Map', 4000);
        const problems = await tab.problems();
        assert.equal(state.scene, 'Map', `?room=${room}`);
        assert.equal(state.statics['RoomScene.selectedRoom'], 1, 'the room chosen stays');
        assert.equal(problems.length, 1, problems.join('\n'));
        assert.ok(problems[0].endsWith(`Web: ?room=${room} is refused ('${room}' is not a value for `
          + 'RoomScene.selectedRoom, which takes 1 to 8); opening the map'), problems[0]);
      } finally {
        await tab.close();
      }
    }
  });

  test("the hook's set refuses a text of 2 MB and the game runs on", async () => {
    const tab = await openGame(world.engine, `${world.site.url}?scene=Demo`);
    try {
      const answer = await tab.evaluate(
        () => window.tidyrush.set('GlobalVariables.applicationID', 'x'.repeat(2 << 20)));
      assert.equal(answer, 'the value is 2097152 bytes long; a value takes at most 1048576');
      // A long text within the limit is taken, through the heap.
      const long = await tab.evaluate(() => window.tidyrush.set('GlobalVariables.applicationID', 'y'.repeat(1 << 20)));
      assert.equal(long, null);
      const state = await dump(tab);
      assert.equal(state.statics['GlobalVariables.applicationID'].length, 1 << 20);
      const frame = state.frame;
      assert.ok((await eventually(() => dump(tab), (s) => s.frame > frame + 10)).frame > frame + 10, 'frames go on');
      assert.deepEqual(await tab.problems(), []);
    } finally {
      await tab.close();
    }
  });
});
