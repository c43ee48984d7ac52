// A small offline audio context in plain JS for Node, which has no audio engine:
// the nodes and automation the game's voices use (oscillators, gains, a low-pass
// biquad, set and exponential-ramp events), rendered sample by sample. Each node
// renders only the span in which it can sound, so a long piece stays small.

class Param {
  constructor(value) {
    this.value = value;
    this.events = [];
  }
  setValueAtTime(value, time) {
    this.events.push({ value, time, ramp: false });
    return this;
  }
  exponentialRampToValueAtTime(value, time) {
    this.events.push({ value, time, ramp: true });
    return this;
  }
  // The value at a frame, as the engine computes it between events; an event
  // takes effect at its nearest frame, as a source's start does.
  at(frame, rate) {
    let value = this.value;
    let since = -Infinity;
    for (const event of this.events) {
      const eventFrame = Math.round(event.time * rate);
      if (eventFrame <= frame) {
        value = event.value;
        since = eventFrame;
      } else {
        if (event.ramp && since > -Infinity) value *= (event.value / value) ** ((frame - since) / (eventFrame - since));
        return value;
      }
    }
    return value;
  }
}

class Node {
  constructor(ctx) {
    this.ctx = ctx;
    this.inputs = [];
  }
  connect(destination) {
    destination.inputs.push(this);
    return destination;
  }
  disconnect() {}
  // Sums the inputs over their joint span: { from, samples }.
  mix() {
    const spans = this.inputs.map((input) => input.render());
    if (!spans.length) return { from: 0, samples: new Float64Array(0) };
    const from = Math.min(...spans.map((s) => s.from));
    const to = Math.max(...spans.map((s) => s.from + s.samples.length));
    const samples = new Float64Array(to - from);
    for (const span of spans) span.samples.forEach((v, i) => (samples[span.from - from + i] += v));
    return { from, samples };
  }
}

const WAVES = {
  sine: (phase) => Math.sin(2 * Math.PI * phase),
  triangle: (phase) => 1 - 4 * Math.abs(phase - Math.floor(phase + 0.5)),
  square: (phase) => (phase - Math.floor(phase) < 0.5 ? 1 : -1),
};

class Oscillator extends Node {
  constructor(ctx) {
    super(ctx);
    this.type = "sine";
    this.frequency = new Param(440);
    this.detune = new Param(0);
  }
  start(time) {
    this.startTime = time;
  }
  stop(time) {
    this.stopTime = time;
  }
  render() {
    const rate = this.ctx.sampleRate;
    const from = Math.round(this.startTime * rate);
    const to = Math.min(Math.round(this.stopTime * rate), this.ctx.length);
    const samples = new Float64Array(Math.max(0, to - from));
    let phase = 0;
    for (let i = 0; i < samples.length; i += 1) {
      samples[i] = WAVES[this.type](phase);
      phase += (this.frequency.at(from + i, rate) * 2 ** (this.detune.at(from + i, rate) / 1200)) / rate;
    }
    return { from, samples };
  }
}

class Gain extends Node {
  constructor(ctx) {
    super(ctx);
    this.gain = new Param(1);
  }
  render() {
    const { from, samples } = this.mix();
    samples.forEach((v, i) => (samples[i] = v * this.gain.at(from + i, this.ctx.sampleRate)));
    return { from, samples };
  }
}

// Low-pass only, with the engine's Q in decibels (default 1).
class Biquad extends Node {
  constructor(ctx) {
    super(ctx);
    this.type = "lowpass";
    this.frequency = new Param(350);
    this.Q = new Param(1);
  }
  render() {
    const { from, samples } = this.mix();
    const w0 = (2 * Math.PI * this.frequency.value) / this.ctx.sampleRate;
    const alpha = Math.sin(w0) / (2 * 10 ** (this.Q.value / 20));
    const cos = Math.cos(w0);
    const a0 = 1 + alpha;
    const [b0, b1, b2] = [(1 - cos) / 2 / a0, (1 - cos) / a0, (1 - cos) / 2 / a0];
    const [a1, a2] = [(-2 * cos) / a0, (1 - alpha) / a0];
    let [x1, x2, y1, y2] = [0, 0, 0, 0];
    samples.forEach((x, i) => {
      const y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      [x2, x1, y2, y1] = [x1, x, y1, y];
      samples[i] = y;
    });
    return { from, samples };
  }
}

export class OfflineSynth {
  constructor(channels, length, sampleRate) {
    this.length = length;
    this.sampleRate = sampleRate;
    this.currentTime = 0;
    this.destination = new Node(this);
  }
  createOscillator() {
    return new Oscillator(this);
  }
  createGain() {
    return new Gain(this);
  }
  createBiquadFilter() {
    return new Biquad(this);
  }
  async startRendering() {
    const { from, samples } = this.destination.mix();
    const out = new Float32Array(this.length);
    samples.forEach((v, i) => {
      if (from + i >= 0 && from + i < this.length) out[from + i] = v;
    });
    return { getChannelData: () => out };
  }
}
