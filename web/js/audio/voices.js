// Small synthesised instruments shared by effects and music.
export function tone(ctx, destination, { freq, type = "sine", at = ctx.currentTime, duration = 0.2, gain = 0.3, attack = 0.005, glideTo = null }) {
  const osc = ctx.createOscillator();
  const amp = ctx.createGain();
  osc.type = type;
  osc.frequency.setValueAtTime(freq, at);
  if (glideTo) osc.frequency.exponentialRampToValueAtTime(glideTo, at + duration);
  amp.gain.setValueAtTime(0.0001, at);
  amp.gain.exponentialRampToValueAtTime(gain, at + attack);
  amp.gain.exponentialRampToValueAtTime(0.0001, at + duration);
  osc.connect(amp).connect(destination);
  osc.start(at);
  osc.stop(at + duration + 0.05);
}

export function bell(ctx, destination, freq, at, gain = 0.2, duration = 1.2) {
  tone(ctx, destination, { freq, at, duration, gain, attack: 0.004 });
  tone(ctx, destination, { freq: freq * 2.01, at, duration: duration * 0.5, gain: gain * 0.35, attack: 0.004 });
  tone(ctx, destination, { freq: freq * 3.02, at, duration: duration * 0.25, gain: gain * 0.12, attack: 0.004 });
}

export function pad(ctx, destination, freqs, at, duration, gain = 0.05) {
  const filter = ctx.createBiquadFilter();
  filter.type = "lowpass";
  filter.frequency.value = 900;
  const amp = ctx.createGain();
  amp.gain.setValueAtTime(0.0001, at);
  amp.gain.exponentialRampToValueAtTime(gain, at + duration * 0.35);
  amp.gain.exponentialRampToValueAtTime(0.0001, at + duration + 0.8);
  filter.connect(amp).connect(destination);
  for (const freq of freqs) {
    for (const detune of [-6, 6]) {
      const osc = ctx.createOscillator();
      osc.type = "triangle";
      osc.frequency.value = freq;
      osc.detune.value = detune;
      osc.connect(filter);
      osc.start(at);
      osc.stop(at + duration + 1);
    }
  }
}

export const noteHz = (semitonesFromA4) => 440 * 2 ** (semitonesFromA4 / 12);
