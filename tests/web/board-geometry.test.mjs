import { test } from "node:test";
import assert from "node:assert/strict";
import { boardArea, titleStrip } from "../../web/js/view/board-geometry.js";

test("only a Mac's page keeps a strip free under the title bar", () => {
  assert.equal(titleStrip("mac"), 28);
  assert.equal(titleStrip("linux"), 0);
  assert.equal(titleStrip(undefined), 0);
});

test("on a Mac the board's area begins below the strip, as the page's bars do", () => {
  for (const [screen, width, height] of [["play", 1180, 860], ["play", 640, 560], ["home", 1180, 860], ["levels", 640, 560]]) {
    const flat = boardArea(screen, width, height);
    const mac = boardArea(screen, width, height, 28);
    const label = `${screen} ${width}×${height}`;
    assert.equal(mac.x, flat.x, label);
    assert.equal(mac.width, flat.width, label);
    if (screen === "play") {
      assert.equal(mac.y, flat.y + 28, label);
      assert.equal(mac.height, flat.height - 28, label);
    } else {
      assert.equal(mac.y, 28 + (height - 28) * 0.08, label);
      assert.equal(mac.height, (height - 28) * 0.84, label);
    }
  }
});

test("the finale's scene stays above its card", () => {
  for (const [width, height] of [[1180, 860], [640, 560]]) {
    const area = boardArea("finale", width, height);
    const label = `${width}×${height}`;
    assert.ok(area.y >= 0 && area.y + area.height <= height * 0.6, label);
    assert.ok(area.width > 0 && area.x + area.width <= width, label);
  }
});
