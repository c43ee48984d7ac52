// Makes the Mac application icon, packaging/icons/lumo-wards.icns, from
// packaging/icons/lumo-wards.svg: each size is rendered by rsvg-convert
// (Debian's librsvg2-bin) and stored as PNG under the icns types that current
// macOS reads, 16 to 1024 pixels. Run it after changing the SVG:
//   node tools/make-icns.mjs
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const root = new URL("..", import.meta.url).pathname;
const source = join(root, "packaging/icons/lumo-wards.svg");
const target = join(root, "packaging/icons/lumo-wards.icns");

// Each pixel size and the icns types that hold it (the second, where there is
// one, is the half size at double density).
const TYPES = [
  [16, ["icp4"]],
  [32, ["icp5", "ic11"]],
  [64, ["icp6", "ic12"]],
  [128, ["ic07"]],
  [256, ["ic08", "ic13"]],
  [512, ["ic09", "ic14"]],
  [1024, ["ic10"]],
];

function element(type, data) {
  const header = Buffer.alloc(8);
  header.write(type, 0, "ascii");
  header.writeUInt32BE(data.length + 8, 4);
  return Buffer.concat([header, data]);
}

const work = mkdtempSync(join(tmpdir(), "lumo-icns-"));
try {
  const elements = [];
  for (const [size, types] of TYPES) {
    const png = join(work, `${size}.png`);
    execFileSync("rsvg-convert", ["-w", `${size}`, "-h", `${size}`, source, "-o", png]);
    const data = readFileSync(png);
    for (const type of types) elements.push(element(type, data));
  }
  const body = Buffer.concat(elements);
  writeFileSync(target, element("icns", body));
} finally {
  rmSync(work, { recursive: true, force: true });
}
