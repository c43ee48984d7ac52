// Reads a PNG screenshot into its pixels, for the smoke run on a Mac, where
// there is no image library to ask: `node png-pixels.mjs FILE` prints the
// number of distinct colours in the middle of the picture (the central half
// across and down), away from a window's title bar, buttons and corners.
import { readFileSync } from "node:fs";
import { inflateSync } from "node:zlib";
import { pathToFileURL } from "node:url";

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const CHANNELS = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };

function paeth(left, up, upLeft) {
  const estimate = left + up - upLeft;
  const toLeft = Math.abs(estimate - left);
  const toUp = Math.abs(estimate - up);
  const toUpLeft = Math.abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// Undoes each row's filter in place; `step` is the bytes of one pixel (at least 1).
function unfilter(data, height, rowBytes, step) {
  const rows = Buffer.alloc(height * rowBytes);
  for (let y = 0; y < height; y += 1) {
    const filter = data[y * (rowBytes + 1)];
    const source = data.subarray(y * (rowBytes + 1) + 1, (y + 1) * (rowBytes + 1));
    const row = rows.subarray(y * rowBytes, (y + 1) * rowBytes);
    const above = y > 0 ? rows.subarray((y - 1) * rowBytes, y * rowBytes) : Buffer.alloc(rowBytes);
    for (let i = 0; i < rowBytes; i += 1) {
      const left = i >= step ? row[i - step] : 0;
      const upLeft = i >= step ? above[i - step] : 0;
      const predictors = [0, left, above[i], (left + above[i]) >> 1, paeth(left, above[i], upLeft)];
      if (!(filter in predictors)) throw new Error(`row ${y}: unknown filter ${filter}`);
      row[i] = (source[i] + predictors[filter]) & 0xff;
    }
  }
  return rows;
}

export function decodePng(bytes) {
  if (!bytes.subarray(0, 8).equals(SIGNATURE)) throw new Error("not a PNG file");
  let header = null;
  const compressed = [];
  for (let at = 8; at + 8 <= bytes.length; ) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") {
      header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colourType: body[9], interlace: body[12] };
    }
    if (kind === "IDAT") compressed.push(body);
    if (kind === "IEND") break;
    at += 12 + length;
  }
  if (!header) throw new Error("no IHDR chunk");
  const { width, height, depth, colourType, interlace } = header;
  const channels = CHANNELS[colourType];
  if (!channels || ![8, 16].includes(depth) || interlace !== 0) {
    throw new Error(`unsupported PNG: colour type ${colourType}, depth ${depth}, interlace ${interlace}`);
  }
  const pixelBytes = (channels * depth) / 8;
  const pixels = unfilter(inflateSync(Buffer.concat(compressed)), height, width * pixelBytes, pixelBytes);
  return { width, height, pixelBytes, pixels };
}

export function middleColours({ width, height, pixelBytes, pixels }) {
  const seen = new Set();
  for (let y = Math.floor(height / 4); y < Math.ceil((height * 3) / 4); y += 1) {
    for (let x = Math.floor(width / 4); x < Math.ceil((width * 3) / 4); x += 1) {
      const at = (y * width + x) * pixelBytes;
      seen.add(pixels.toString("hex", at, at + pixelBytes));
    }
  }
  return seen.size;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  console.log(middleColours(decodePng(readFileSync(process.argv[2]))));
}
