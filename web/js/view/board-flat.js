import { LIGHT, LIGHT_RGB, PRISM_LIGHTS, SHADE_GLOW } from "./colors.js";
import { traceCellCorners } from "./cell-corners.js";
import { beamMarks, drawMark, markRadius } from "./marks.js";
import { STEP } from "../logic/directions.js";
import { sway } from "./frame-loop.js";

const rgba = ([r, g, b], alpha) => `rgba(${r},${g},${b},${alpha})`;

function roundRect(ctx, x, y, w, h, r) {
  ctx.beginPath();
  ctx.roundRect(x, y, w, h, r);
}

// Canvas 2D drawing of the board, for machines without WebGL.
export function createFlatRenderer(canvas) {
  const ctx = canvas.getContext("2d");
  let dpr = 1;

  function resize(width, height, pixelRatio) {
    dpr = pixelRatio;
    canvas.width = Math.round(width * dpr);
    canvas.height = Math.round(height * dpr);
  }

  function drawFrame(fit) {
    const rim = fit.cell * 0.28;
    const gradient = ctx.createLinearGradient(0, fit.y - rim, 0, fit.y + fit.height + rim);
    gradient.addColorStop(0, "#35220f");
    gradient.addColorStop(1, "#1d1108");
    ctx.save();
    ctx.shadowColor = "rgba(0,0,0,0.6)";
    ctx.shadowBlur = fit.cell * 0.6;
    ctx.shadowOffsetY = fit.cell * 0.12;
    roundRect(ctx, fit.x - rim, fit.y - rim, fit.width + rim * 2, fit.height + rim * 2, rim * 1.3);
    ctx.fillStyle = gradient;
    ctx.fill();
    ctx.restore();
    ctx.strokeStyle = "rgba(255,199,110,0.14)";
    ctx.lineWidth = 1.5;
    ctx.stroke();
  }

  function drawTile(cell, px, py, c, checker) {
    const inset = c * 0.045;
    // A pit with a lit lip and mist: a plain dark cell passed for floor.
    if (cell.kind === "chasm") {
      roundRect(ctx, px + inset, py + inset, c - inset * 2, c - inset * 2, c * 0.12);
      ctx.fillStyle = "#6a4c30";
      ctx.fill();
      roundRect(ctx, px + c * 0.12, py + c * 0.12, c * 0.76, c * 0.76, c * 0.08);
      ctx.fillStyle = "#020100";
      ctx.fill();
      ctx.strokeStyle = "rgba(168,132,96,0.6)";
      ctx.lineWidth = Math.max(1, c * 0.02);
      for (const row of [0.35, 0.62]) {
        ctx.beginPath();
        ctx.moveTo(px + c * 0.2, py + c * row);
        ctx.quadraticCurveTo(px + c * 0.5, py + c * (row - 0.08), px + c * 0.8, py + c * row);
        ctx.stroke();
      }
      return;
    }
    if (cell.kind === "wall") {
      const stone = ctx.createLinearGradient(px, py, px, py + c);
      stone.addColorStop(0, "#6b4f38");
      stone.addColorStop(1, "#3b2818");
      roundRect(ctx, px + inset, py + inset, c - inset * 2, c - inset * 2, c * 0.14);
      ctx.fillStyle = stone;
      ctx.fill();
      ctx.fillStyle = "rgba(255,230,190,0.1)";
      roundRect(ctx, px + inset * 2, py + inset * 2, c - inset * 4, c * 0.18, c * 0.08);
      ctx.fill();
      return;
    }
    roundRect(ctx, px + inset, py + inset, c - inset * 2, c - inset * 2, c * 0.14);
    ctx.fillStyle = checker ? "#2f1e11" : "#2a1a0e";
    ctx.fill();
    ctx.strokeStyle = "rgba(255,210,150,0.05)";
    ctx.lineWidth = 1;
    ctx.stroke();
  }

  function drawBeams(segments, fit, time, liveliness) {
    const c = fit.cell;
    ctx.save();
    ctx.globalCompositeOperation = "lighter";
    ctx.lineCap = "round";
    const pulse = sway(0.88, 0.12, time * 3.2, liveliness);
    for (const segment of segments) {
      const rgb = LIGHT_RGB[segment.color];
      const x0 = fit.x + segment.from.x * c;
      const y0 = fit.y + segment.from.y * c;
      const x1 = fit.x + segment.to.x * c;
      const y1 = fit.y + segment.to.y * c;
      for (const [width, alpha] of [
        [0.42, 0.1],
        [0.2, 0.28],
        [0.07, 0.9],
      ]) {
        ctx.strokeStyle = rgba(rgb, alpha * pulse);
        ctx.lineWidth = c * width;
        ctx.beginPath();
        ctx.moveTo(x0, y0);
        ctx.lineTo(x1, y1);
        ctx.stroke();
      }
      ctx.strokeStyle = "rgba(255,250,235,0.75)";
      ctx.lineWidth = Math.max(1, c * 0.022);
      ctx.beginPath();
      ctx.moveTo(x0, y0);
      ctx.lineTo(x1, y1);
      ctx.stroke();
      if (liveliness > 0) drawSparks(x0, y0, x1, y1, rgb, c, time, liveliness);
    }
    ctx.restore();
    const marks = beamMarks(segments);
    segments.forEach((segment, s) => {
      const angle = Math.atan2(segment.to.x - segment.from.x, segment.from.y - segment.to.y);
      for (const { x, y } of marks[s]) drawMark(ctx, segment.color, fit.x + x * c, fit.y + y * c, markRadius(c, 0.1), angle);
    });
  }

  function drawSparks(x0, y0, x1, y1, rgb, c, time, liveliness) {
    const length = Math.hypot(x1 - x0, y1 - y0);
    const spacing = c * 0.9;
    const offset = (time * c * 2.2) % spacing;
    ctx.fillStyle = rgba(rgb, 0.9 * liveliness);
    for (let d = offset; d < length; d += spacing) {
      const t = d / length;
      ctx.beginPath();
      ctx.arc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c * 0.045, 0, Math.PI * 2);
      ctx.fill();
    }
  }

  function glow(cx, cy, radius, rgb, alpha) {
    const halo = ctx.createRadialGradient(cx, cy, 0, cx, cy, radius);
    halo.addColorStop(0, rgba(rgb, alpha));
    halo.addColorStop(1, rgba(rgb, 0));
    ctx.fillStyle = halo;
    ctx.beginPath();
    ctx.arc(cx, cy, radius, 0, Math.PI * 2);
    ctx.fill();
  }

  function drawEmitter(cell, cx, cy, c) {
    const [dx, dy] = STEP[cell.dir];
    ctx.save();
    ctx.translate(cx, cy);
    ctx.rotate(Math.atan2(dy, dx));
    const brass = ctx.createLinearGradient(0, -c * 0.3, 0, c * 0.3);
    brass.addColorStop(0, "#f0c27a");
    brass.addColorStop(1, "#8a5622");
    roundRect(ctx, -c * 0.05, -c * 0.13, c * 0.42, c * 0.26, c * 0.06);
    ctx.fillStyle = "#a8702f";
    ctx.fill();
    ctx.beginPath();
    ctx.arc(0, 0, c * 0.3, 0, Math.PI * 2);
    ctx.fillStyle = brass;
    ctx.fill();
    ctx.lineWidth = c * 0.04;
    ctx.strokeStyle = "#5c3612";
    ctx.stroke();
    ctx.beginPath();
    ctx.arc(0, 0, c * 0.13, 0, Math.PI * 2);
    ctx.fillStyle = "#fff1cc";
    ctx.shadowColor = LIGHT.w;
    ctx.shadowBlur = c * 0.3;
    ctx.fill();
    ctx.restore();
  }

  function drawLamp(cell, cx, cy, c, lit, time, liveliness) {
    const rgb = LIGHT_RGB[cell.color];
    if (lit) {
      const flicker = sway(1, 0.05, time * 7 + cx, liveliness);
      ctx.save();
      ctx.globalCompositeOperation = "lighter";
      glow(cx, cy, c * 0.95 * flicker, rgb, 0.55);
      ctx.restore();
    }
    ctx.beginPath();
    ctx.arc(cx, cy, c * 0.3, 0, Math.PI * 2);
    ctx.fillStyle = "#4a3320";
    ctx.fill();
    ctx.lineWidth = c * 0.05;
    ctx.strokeStyle = rgba(rgb, lit ? 1 : 0.6);
    ctx.stroke();
    const glass = ctx.createRadialGradient(cx - c * 0.06, cy - c * 0.06, c * 0.02, cx, cy, c * 0.22);
    if (lit) {
      glass.addColorStop(0, "#fffaf0");
      glass.addColorStop(1, rgba(rgb, 1));
    } else {
      glass.addColorStop(0, rgba(rgb, 0.35));
      glass.addColorStop(1, "rgba(30,20,12,1)");
    }
    ctx.beginPath();
    ctx.arc(cx, cy, c * 0.21, 0, Math.PI * 2);
    ctx.fillStyle = glass;
    ctx.fill();
    drawMark(ctx, cell.color, cx, cy, markRadius(c, 0.1), 0, { onLight: lit });
  }

  function drawShade(cx, cy, c, lit, time, liveliness) {
    if (lit) {
      ctx.save();
      ctx.globalCompositeOperation = "lighter";
      const throb = sway(0.75, 0.25, time * 9, liveliness);
      glow(cx, cy, c * 0.8, [197, 75, 255], 0.6 * throb);
      ctx.restore();
    }
    const r = c * 0.3;
    ctx.beginPath();
    ctx.moveTo(cx, cy - r);
    ctx.lineTo(cx + r * 0.8, cy);
    ctx.lineTo(cx, cy + r);
    ctx.lineTo(cx - r * 0.8, cy);
    ctx.closePath();
    ctx.fillStyle = lit ? "#6a2a8a" : "#231830";
    ctx.fill();
    ctx.lineWidth = c * 0.035;
    ctx.strokeStyle = lit ? SHADE_GLOW : "rgba(170,120,220,0.5)";
    ctx.stroke();
    ctx.beginPath();
    ctx.arc(cx, cy, c * 0.06, 0, Math.PI * 2);
    ctx.fillStyle = lit ? "#ffd6ff" : "rgba(170,120,220,0.6)";
    ctx.fill();
  }

  function drawWard(ward, cx, cy, c, alpha = 1) {
    ctx.save();
    ctx.globalAlpha = alpha;
    ctx.translate(cx, cy);
    // Pieces that stay put stand on brass: a round base when they still turn,
    // a square plate riveted at its corners when they do not.
    if (ward.fixed && !ward.locked) {
      ctx.beginPath();
      ctx.arc(0, 0, c * 0.4, 0, Math.PI * 2);
      ctx.fillStyle = "#3d2716";
      ctx.fill();
      ctx.strokeStyle = "rgba(255,199,110,0.35)";
      ctx.lineWidth = c * 0.03;
      ctx.setLineDash([c * 0.06, c * 0.06]);
      ctx.stroke();
      ctx.setLineDash([]);
    } else if (ward.locked) {
      roundRect(ctx, -c * 0.4, -c * 0.4, c * 0.8, c * 0.8, c * 0.08);
      ctx.fillStyle = "#4a3118";
      ctx.fill();
      ctx.fillStyle = "#d9a35a";
      for (const [sx, sy] of [[-1, -1], [1, -1], [1, 1], [-1, 1]]) {
        ctx.beginPath();
        ctx.arc(sx * c * 0.31, sy * c * 0.31, c * 0.045, 0, Math.PI * 2);
        ctx.fill();
      }
    }
    const flip = ward.turn === 1 ? -1 : 1;
    if (ward.type === "mirror" || ward.type === "splitter") {
      ctx.rotate(flip * -Math.PI / 4);
      const length = c * 0.78;
      const thick = ward.type === "mirror" ? c * 0.11 : c * 0.07;
      const face = ctx.createLinearGradient(0, -thick, 0, thick);
      if (ward.type === "mirror") {
        face.addColorStop(0, "#ffffff");
        face.addColorStop(0.5, "#c9d3dc");
        face.addColorStop(1, "#6f7c88");
      } else {
        face.addColorStop(0, "rgba(230,250,255,0.95)");
        face.addColorStop(1, "rgba(120,190,230,0.55)");
      }
      ctx.strokeStyle = ward.type === "mirror" ? "#3b2a1c" : "rgba(40,80,110,0.8)";
      ctx.lineWidth = c * 0.025;
      ctx.fillStyle = face;
      // The splitter's three panes with gaps between, unlike the mirror's one: light gets through.
      const panes = ward.type === "mirror" ? [[-length / 2, length]] : [-0.28, 0, 0.28].map((along) => [along * c - c * 0.1, c * 0.2]);
      for (const [from, span] of panes) {
        roundRect(ctx, from, -thick / 2, span, thick, thick / 2);
        ctx.fill();
        ctx.stroke();
      }
    } else if (ward.type === "prism") {
      ctx.scale(flip, 1);
      const r = c * 0.32;
      const corners = [0, 1, 2].map((i) => [r * Math.cos(-Math.PI / 2 + (i * 2 * Math.PI) / 3), r * Math.sin(-Math.PI / 2 + (i * 2 * Math.PI) / 3) + c * 0.04]);
      ctx.beginPath();
      corners.forEach(([x, y], i) => (i === 0 ? ctx.moveTo(x, y) : ctx.lineTo(x, y)));
      ctx.closePath();
      const glass = ctx.createLinearGradient(-r, -r, r, r);
      glass.addColorStop(0, "rgba(255,245,230,0.95)");
      glass.addColorStop(1, "rgba(170,150,200,0.75)");
      ctx.fillStyle = glass;
      ctx.fill();
      ctx.lineWidth = c * 0.04;
      for (let i = 0; i < 3; i += 1) {
        const [ax, ay] = corners[i];
        const [bx, by] = corners[(i + 1) % 3];
        ctx.strokeStyle = LIGHT[PRISM_LIGHTS[i]];
        ctx.beginPath();
        ctx.moveTo(ax, ay);
        ctx.lineTo(bx, by);
        ctx.stroke();
      }
      // Each face's mark a little inside it, upright whichever way the prism is turned.
      PRISM_LIGHTS.forEach((light, i) => {
        const [ax, ay] = corners[i];
        const [bx, by] = corners[(i + 1) % 3];
        ctx.save();
        ctx.translate((ax + bx) * 0.3, (ay + by) * 0.3 + c * 0.02);
        ctx.scale(flip, 1);
        drawMark(ctx, light, 0, 0, c * 0.065);
        ctx.restore();
      });
    } else if (ward.type === "blocker") {
      const s = c * 0.56;
      roundRect(ctx, -s / 2, -s / 2, s, s, c * 0.1);
      const stone = ctx.createLinearGradient(0, -s / 2, 0, s / 2);
      stone.addColorStop(0, "#3a2b22");
      stone.addColorStop(1, "#120b07");
      ctx.fillStyle = stone;
      ctx.fill();
      ctx.strokeStyle = "rgba(255,160,90,0.45)";
      ctx.lineWidth = c * 0.03;
      ctx.stroke();
      ctx.beginPath();
      ctx.arc(0, 0, s * 0.22, 0, Math.PI * 2);
      ctx.stroke();
    }
    ctx.restore();
  }

  // A ring of light runs out of every lit lamp as the level is solved.
  function drawCelebration(level, trace, fit, progress) {
    const c = fit.cell;
    ctx.save();
    ctx.globalCompositeOperation = "lighter";
    for (const index of trace.litLamps) {
      const cx = fit.x + ((index % level.width) + 0.5) * c;
      const cy = fit.y + (Math.floor(index / level.width) + 0.5) * c;
      const rgb = LIGHT_RGB[level.cells[index].color];
      glow(cx, cy, c * (0.9 + 0.6 * Math.sin(Math.PI * progress)), rgb, 0.5 * (1 - progress));
      ctx.strokeStyle = rgba(rgb, 0.9 * (1 - progress));
      ctx.lineWidth = c * 0.07;
      ctx.beginPath();
      ctx.arc(cx, cy, c * (0.35 + 1.3 * progress), 0, Math.PI * 2);
      ctx.stroke();
    }
    ctx.restore();
  }

  function drawCursor(fit, cursor, phase, liveliness, colour) {
    const c = fit.cell;
    const px = fit.x + cursor.x * c;
    const py = fit.y + cursor.y * c;
    const pulse = sway(0.7, 0.3, phase, liveliness) + 0.3 * (1 - liveliness);
    ctx.save();
    ctx.strokeStyle = colour.replace("ALPHA", String(pulse));
    ctx.lineWidth = Math.max(2, c * 0.045);
    ctx.shadowColor = colour.replace("ALPHA", "1");
    ctx.shadowBlur = c * 0.25;
    ctx.lineCap = "round";
    traceCellCorners(ctx, px + c * 0.04, py + c * 0.04, c * 0.92);
    ctx.stroke();
    ctx.restore();
  }

  function draw(view) {
    const { level, board, trace, fit, time, liveliness } = view;
    ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
    ctx.clearRect(0, 0, canvas.width / dpr, canvas.height / dpr);
    if (!level) return;
    const c = fit.cell;
    drawFrame(fit);
    level.cells.forEach((cell, index) => {
      const x = index % level.width;
      const y = Math.floor(index / level.width);
      drawTile(cell, fit.x + x * c, fit.y + y * c, c, (x + y) % 2 === 0);
    });
    drawBeams(trace.segments, fit, time, liveliness);
    level.cells.forEach((cell, index) => {
      const cx = fit.x + ((index % level.width) + 0.5) * c;
      const cy = fit.y + (Math.floor(index / level.width) + 0.5) * c;
      if (cell.kind === "emitter") drawEmitter(cell, cx, cy, c);
      else if (cell.kind === "lamp") drawLamp(cell, cx, cy, c, trace.litLamps.has(index), time, liveliness);
      else if (cell.kind === "shade") drawShade(cx, cy, c, trace.litShades.has(index), time, liveliness);
    });
    for (const [index, ward] of board.wards) {
      drawWard(ward, fit.x + ((index % level.width) + 0.5) * c, fit.y + (Math.floor(index / level.width) + 0.5) * c, c);
    }
    if (view.preview) {
      const { x, y, type, turn } = view.preview;
      drawWard({ type, turn, fixed: false }, fit.x + (x + 0.5) * c, fit.y + (y + 0.5) * c, c, 0.35);
    }
    if (view.celebration !== null && view.celebration !== undefined) drawCelebration(level, trace, fit, view.celebration);
    if (view.hint) drawCursor(fit, view.hint, time * 8, liveliness, "rgba(255,240,200,ALPHA)");
    if (view.cursor) drawCursor(fit, view.cursor, time * 5, liveliness, "rgba(255,199,110,ALPHA)");
  }

  return { kind: "flat", resize, draw };
}
