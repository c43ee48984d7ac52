// The closing scene: every board of the game, in order, shown as first met and
// then lit by its answer, quicker as the climb goes on; the last board then
// holds its light while rings run out of its lamps, and the scene rests there.
const FIRST_BEAT_MS = 560;
const LAST_BEAT_MS = 200;
const RUN_UP_MS = 6400;
const HOLD_MS = 2200;
// The share of a beat that shows the board before its light comes.
const DARK_SHARE = 0.35;

function beats(count) {
  const raw = Array.from({ length: count - 1 }, (_, i) => FIRST_BEAT_MS + ((LAST_BEAT_MS - FIRST_BEAT_MS) * i) / Math.max(1, count - 2));
  const total = raw.reduce((sum, ms) => sum + ms, 0);
  const scale = Math.min(1, RUN_UP_MS / Math.max(1, total));
  return raw.map((ms) => ms * scale);
}

export const finaleLength = (count) => beats(count).reduce((sum, ms) => sum + ms, 0) + HOLD_MS;

// What the scene shows elapsedMs after it began, for a game of count levels:
// which board (0-based), whether it is lit, the progress of its rings (null
// when none run) and whether the scene still moves.
export function finaleMoment(elapsedMs, count) {
  let start = 0;
  for (const [index, ms] of beats(count).entries()) {
    if (elapsedMs < start + ms) {
      const progress = (elapsedMs - start) / ms;
      const lit = progress >= DARK_SHARE;
      return { index, lit, celebration: lit ? (progress - DARK_SHARE) / (1 - DARK_SHARE) : null, playing: true };
    }
    start += ms;
  }
  if (elapsedMs < start + HOLD_MS) return { index: count - 1, lit: true, celebration: Math.max(0, elapsedMs - start) / HOLD_MS, playing: true };
  return { index: count - 1, lit: true, celebration: null, playing: false };
}
