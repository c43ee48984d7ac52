import { test } from "node:test";
import assert from "node:assert/strict";
import { LEVELS } from "../../web/js/logic/levels.js";
import { createGame, placementPreview } from "../../web/js/logic/game.js";
import { createStore } from "../../web/js/logic/store.js";

// Every hinted step of every level, as the hints lead through it: a step that places a
// piece shows its ghost turned as the level's answer has it on that cell.
test("the hint's preview shows the turn its step needs, in every step of every level", () => {
  const store = createStore({ saved: { solved: LEVELS.map((level) => level.number) }, channel: { postMessage() {} } });
  const game = createGame({ levels: LEVELS, store, now: () => 0 });
  let placements = 0;
  for (const level of LEVELS) {
    game.startLevel(level.number);
    for (let step = 0; step < 40 && !game.state.play.result; step += 1) {
      game.hint();
      const { hint } = game.state.play;
      assert.ok(hint, `level ${level.number}: a hint while unsolved`);
      const answer = level.solution.find(({ x, y }) => x === hint.x && y === hint.y);
      if (hint.place) {
        placements += 1;
        assert.deepEqual(placementPreview(game.state.play), { x: hint.x, y: hint.y, type: answer.type, turn: answer.turn }, `level ${level.number}, step ${step}`);
      }
      if (/lift/.test(hint.text)) game.liftAt(hint.x, hint.y);
      else game.actAt(hint.x, hint.y);
    }
    assert.ok(game.state.play.result, `level ${level.number} solved by its hints`);
  }
  assert.ok(placements >= LEVELS.length / 2, "most levels have a piece to place");
});
