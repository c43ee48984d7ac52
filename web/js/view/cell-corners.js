// The cursor and the hint's mark are four corner brackets, not a whole frame: a lit frame
// round a cell reads as the lip of a chasm, and players took the floor under it for one.
export function traceCellCorners(ctx, x, y, size) {
  const arm = size * 0.3;
  const radius = size * 0.16;
  ctx.beginPath();
  for (const [cx, cy, sx, sy] of [
    [x, y, 1, 1],
    [x + size, y, -1, 1],
    [x + size, y + size, -1, -1],
    [x, y + size, 1, -1],
  ]) {
    ctx.moveTo(cx, cy + sy * arm);
    ctx.arcTo(cx, cy, cx + sx * arm, cy, radius);
    ctx.lineTo(cx + sx * arm, cy);
  }
}
