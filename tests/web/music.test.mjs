import { test } from "node:test";
import assert from "node:assert/strict";
import { BAR_SECONDS, LOOP_SECONDS, TAIL_SECONDS, chooseArpeggio, renderLoop, scheduleBar } from "../../web/js/audio/music.js";
import { noteHz } from "../../web/js/audio/voices.js";
import { OfflineSynth } from "./offline-synth.mjs";

// High enough for the highest bell partial (about 3.4 kHz).
const RATE = 8000;
const makeSynth = (channels, length, rate) => new OfflineSynth(channels, length, rate);

function seeded(seed) {
  let state = seed;
  return () => {
    state = (state * 1103515245 + 12345) % 2 ** 31;
    return state / 2 ** 31;
  };
}

// What a live graph plays: bar after bar, each scheduled as it comes, with no end.
async function playedLive(arpeggio, loops) {
  const synth = makeSynth(1, Math.round((loops * LOOP_SECONDS + TAIL_SECONDS) * RATE), RATE);
  for (let bar = 0; bar < loops * 4; bar += 1) scheduleBar(synth, synth.destination, arpeggio, bar, bar * BAR_SECONDS);
  return (await synth.startRendering()).getChannelData(0);
}

// Magnitude at each semitone from A1 to A6 (Goertzel), which is what the ear hears of these voices.
function semitoneSpectrum(samples) {
  const bands = [];
  for (let semitone = -36; semitone <= 24; semitone += 1) {
    const w = (2 * Math.PI * noteHz(semitone)) / RATE;
    const coefficient = 2 * Math.cos(w);
    let [s1, s2] = [0, 0];
    for (const x of samples) [s2, s1] = [s1, x + coefficient * s1 - s2];
    bands.push({ semitone, magnitude: Math.sqrt(s1 * s1 + s2 * s2 - coefficient * s1 * s2) / samples.length });
  }
  return bands;
}

for (const seed of [1, 7, 2024]) {
  test(`the rendered loop sounds as the live voices do from their second loop on (seed ${seed})`, async () => {
    const arpeggio = chooseArpeggio(seeded(seed));
    const loop = await renderLoop(makeSynth, RATE, arpeggio);
    const loopLength = Math.round(LOOP_SECONDS * RATE);
    assert.equal(loop.length, loopLength);
    // The second loop of the live music carries the first one's last bar ringing into it.
    const live = (await playedLive(arpeggio, 2)).slice(loopLength, 2 * loopLength);

    let largest = 0;
    let difference = 0;
    for (let i = 0; i < loopLength; i += 1) {
      largest = Math.max(largest, Math.abs(live[i]));
      difference = Math.max(difference, Math.abs(live[i] - loop[i]));
    }
    assert.ok(largest > 0.01 && largest < 1, `audible and unclipped: peak ${largest}`);
    assert.ok(difference < 1e-4 * largest, `largest sample difference ${difference} against a peak of ${largest}`);

    const before = semitoneSpectrum(live);
    const after = semitoneSpectrum(loop);
    const loudest = Math.max(...before.map((b) => b.magnitude));
    before.forEach((band, i) => {
      assert.ok(Math.abs(band.magnitude - after[i].magnitude) <= 0.01 * loudest, `semitone ${band.semitone}`);
    });
    // The strongest pitches are the chords' own, in some octave.
    const pitchClass = (n) => ((n % 12) + 12) % 12;
    const chordPitches = new Set([-7, -3, 0, 4, -10, -14, -12, -8, -5].map(pitchClass));
    const strongest = [...before].sort((a, b) => b.magnitude - a.magnitude).slice(0, 4);
    for (const band of strongest) assert.ok(chordPitches.has(pitchClass(band.semitone)), `semitone ${band.semitone}`);
  });
}

test("without the tail laid over its start, the loop would jump at its seam", async () => {
  const arpeggio = chooseArpeggio(seeded(3));
  const loop = await renderLoop(makeSynth, RATE, arpeggio);
  const first = await playedLive(arpeggio, 1);
  // The first bar of a lone first loop lacks what the last bar rings into the next.
  const head = Math.round(TAIL_SECONDS * RATE);
  let difference = 0;
  for (let i = 0; i < head; i += 1) difference = Math.max(difference, Math.abs(first[i] - loop[i]));
  assert.ok(difference > 1e-3, `the tail is in the loop's head: ${difference}`);
});

test("the arpeggio holds, per bar, eight steps of rests or notes of that bar's chord", () => {
  const chords = [[-7, -3, 0, 4], [-10, -7, -3, 0], [-14, -10, -7, -3], [-12, -8, -5, -3]];
  for (const [random, rests] of [[() => 0, false], [() => 0.99, true], [seeded(5), null]]) {
    const arpeggio = chooseArpeggio(random);
    assert.equal(arpeggio.length, 4);
    arpeggio.forEach((steps, bar) => {
      assert.equal(steps.length, 8);
      for (const note of steps) {
        if (rests !== null) assert.equal(note === null, rests);
        if (note !== null) assert.ok(chords[bar].includes(note) || chords[bar].includes(note - 12), `${note}`);
      }
    });
  }
});
