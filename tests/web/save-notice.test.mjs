import { test } from "node:test";
import assert from "node:assert/strict";
import { connectSaveNotice, saveNoticeText } from "../../web/js/view/save-notice.js";

// Just enough of a document to see what the notice puts on the page.
function fakeDocument() {
  const body = { children: [] };
  body.append = (child) => {
    child.remove = () => body.children.splice(body.children.indexOf(child), 1);
    body.children.push(child);
  };
  const createElement = (tag) => ({ tag, attributes: {}, setAttribute(name, value) { this.attributes[name] = value; } });
  return { body, createElement };
}

test("each of the shell's reasons reads as what the player can act on", () => {
  const table = [
    ["disk-full", "Progress cannot be saved: the disk is full"],
    ["read-only", "Progress cannot be saved: the disk is read-only"],
    ["no-permission", "Progress cannot be saved: the save folder may not be written to"],
    ["blocked", "Progress cannot be saved: something else is where the save belongs"],
    ["path-too-long", "Progress cannot be saved: the save folder's path is too long"],
    ["write-error", "Progress cannot be saved: the disk reported an error"],
    ["a word from a newer shell", "Progress cannot be saved: the disk reported an error"],
    ["toString", "Progress cannot be saved: the disk reported an error"],
    [undefined, "Progress cannot be saved: the disk reported an error"],
  ];
  for (const [reason, text] of table) assert.equal(saveNoticeText(reason), text, String(reason));
});

test("one notice stays through further failures, follows the latest reason and goes once a save is written", () => {
  const doc = fakeDocument();
  const lw = {};
  connectSaveNotice(lw, doc);
  lw.saveRecovered();
  assert.equal(doc.body.children.length, 0, "a recovery with nothing failed shows nothing");

  lw.saveFailed("disk-full");
  lw.saveFailed("disk-full");
  assert.equal(doc.body.children.length, 1);
  const [notice] = doc.body.children;
  assert.equal(notice.textContent, "Progress cannot be saved: the disk is full");
  assert.equal(notice.attributes.role, "status");

  lw.saveFailed("read-only");
  assert.deepEqual(doc.body.children, [notice]);
  assert.equal(notice.textContent, "Progress cannot be saved: the disk is read-only");

  lw.saveRecovered();
  assert.equal(doc.body.children.length, 0);
  lw.saveFailed("blocked");
  assert.equal(doc.body.children.length, 1);
  assert.equal(doc.body.children[0].textContent, "Progress cannot be saved: something else is where the save belongs");
});
