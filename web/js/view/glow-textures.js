import { LIGHT, PRISM_LIGHTS } from "./colors.js";
import { traceCellCorners } from "./cell-corners.js";
import { drawMark } from "./marks.js";

// Soft white textures drawn once; materials tint them to each light's colour.
function canvasTexture(THREE, size, paint) {
  const canvas = document.createElement("canvas");
  canvas.width = size.width;
  canvas.height = size.height;
  paint(canvas.getContext("2d"), size.width, size.height);
  const texture = new THREE.CanvasTexture(canvas);
  texture.colorSpace = THREE.SRGBColorSpace;
  return texture;
}

// A mark's radius in its texture, as a share of the texture's width.
export const MARK_TEXTURE_SHARE = 0.3;

export function makeGlowTextures(THREE) {
  const halo = canvasTexture(THREE, { width: 128, height: 128 }, (ctx, w, h) => {
    const gradient = ctx.createRadialGradient(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
    gradient.addColorStop(0, "rgba(255,255,255,1)");
    gradient.addColorStop(0.35, "rgba(255,255,255,0.45)");
    gradient.addColorStop(1, "rgba(255,255,255,0)");
    ctx.fillStyle = gradient;
    ctx.fillRect(0, 0, w, h);
  });
  const beam = canvasTexture(THREE, { width: 4, height: 64 }, (ctx, w, h) => {
    const gradient = ctx.createLinearGradient(0, 0, 0, h);
    gradient.addColorStop(0, "rgba(255,255,255,0)");
    gradient.addColorStop(0.3, "rgba(255,255,255,0.25)");
    gradient.addColorStop(0.45, "rgba(255,255,255,0.9)");
    gradient.addColorStop(0.5, "rgba(255,255,255,1)");
    gradient.addColorStop(0.55, "rgba(255,255,255,0.9)");
    gradient.addColorStop(0.7, "rgba(255,255,255,0.25)");
    gradient.addColorStop(1, "rgba(255,255,255,0)");
    ctx.fillStyle = gradient;
    ctx.fillRect(0, 0, w, h);
  });
  const cellCorners = canvasTexture(THREE, { width: 128, height: 128 }, (ctx, w) => {
    ctx.strokeStyle = "white";
    ctx.lineWidth = w * 0.05;
    ctx.lineCap = "round";
    ctx.shadowColor = "white";
    ctx.shadowBlur = w * 0.08;
    traceCellCorners(ctx, w * 0.08, w * 0.08, w * 0.84);
    ctx.stroke();
  });
  const prismTop = canvasTexture(THREE, { width: 128, height: 128 }, (ctx, w) => {
    const corners = [0, 1, 2].map((i) => {
      const angle = -Math.PI / 2 + (i * 2 * Math.PI) / 3;
      return [w / 2 + w * 0.42 * Math.cos(angle), w / 2 + w * 0.42 * Math.sin(angle) + w * 0.06];
    });
    ctx.lineWidth = w * 0.06;
    ctx.lineCap = "round";
    PRISM_LIGHTS.forEach((light, i) => {
      const [ax, ay] = corners[i];
      const [bx, by] = corners[(i + 1) % 3];
      ctx.strokeStyle = LIGHT[light];
      ctx.beginPath();
      ctx.moveTo(ax, ay);
      ctx.lineTo(bx, by);
      ctx.stroke();
    });
    // Each face's mark a little inside it.
    PRISM_LIGHTS.forEach((light, i) => {
      const [ax, ay] = corners[i];
      const [bx, by] = corners[(i + 1) % 3];
      drawMark(ctx, light, w / 2 + ((ax + bx) / 2 - w / 2) * 0.55, w / 2 + w * 0.04 + ((ay + by) / 2 - w / 2 - w * 0.06) * 0.55, w * 0.085);
    });
  });
  // One texture per coloured light, its mark drawn ready to show, and one for a lit lamp's pale glass.
  const markTextures = (style) =>
    Object.fromEntries(
      PRISM_LIGHTS.map((light) => [
        light,
        canvasTexture(THREE, { width: 64, height: 64 }, (ctx, w) => drawMark(ctx, light, w / 2, w / 2, w * MARK_TEXTURE_SHARE, 0, style)),
      ]),
    );
  return { halo, beam, cellCorners, prismTop, marks: markTextures(), litMarks: markTextures({ onLight: true }) };
}
