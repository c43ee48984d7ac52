import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { decodePng } from "./png-pixels.mjs";

const fixture = (name) => new URL(`fixtures/${name}`, import.meta.url);

// The fixtures hold this pattern: RGBA rows that use each of the five row
// filters in turn, and the same red, green and blue as RGB at 16 bits per channel.
const pattern = (x, y) => [(x * 7) & 255, (y * 11) & 255, (x * y * 3) & 255, (255 - (x + y) * 4) & 255];

test("every row filter is undone: the pixels come back exactly", () => {
  for (const { name, channels, pixelBytes, high } of [
    { name: "pattern-rgba.png", channels: 4, pixelBytes: 4, high: false },
    { name: "pattern-rgb16.png", channels: 3, pixelBytes: 6, high: true },
  ]) {
    const image = decodePng(readFileSync(fixture(name)));
    assert.equal(image.width, 32, name);
    assert.equal(image.height, 24, name);
    assert.equal(image.pixelBytes, pixelBytes, name);
    for (let y = 0; y < image.height; y += 1) {
      for (let x = 0; x < image.width; x += 1) {
        const at = (y * image.width + x) * pixelBytes;
        const got = Array.from({ length: channels }, (_, c) => (high ? image.pixels.readUInt16BE(at + 2 * c) >> 8 : image.pixels[at + c]));
        assert.deepEqual(got, pattern(x, y).slice(0, channels), `${name} at ${x},${y}`);
      }
    }
  }
});

test("the command line counts the colours of the middle of the picture only", () => {
  const count = (name) => Number(execFileSync(process.execPath, [new URL("png-pixels.mjs", import.meta.url).pathname, fixture(name).pathname]));
  assert.equal(count("flat.png"), 1);
  assert.equal(count("flat-middle.png"), 1, "a flat middle inside a coloured border");
  const colours = new Set();
  for (let y = 6; y < 18; y += 1) for (let x = 8; x < 24; x += 1) colours.add(pattern(x, y).join());
  assert.equal(count("pattern-rgba.png"), colours.size);
});

test("what is not a PNG it can read is refused, not miscounted", () => {
  const png = readFileSync(fixture("flat.png"));
  assert.throws(() => decodePng(Buffer.from("GIF89a")), /not a PNG/);
  const interlaced = Buffer.from(png);
  interlaced[8 + 8 + 12] = 1;
  assert.throws(() => decodePng(interlaced), /interlace 1/);
});
