// An exact set of arrangements for the millions the search meets. An arrangement is its placed
// wards as a sorted list of nonzero codes below `codeLimit`, at most `width` of them. Each is
// kept packed into a few 32-bit words of one flat table (open addressing), and nothing is
// allocated per arrangement.
export class ArrangementSet {
  constructor({ width, codeLimit, largestBatch }) {
    this.bits = 32 - Math.clz32(codeLimit - 1);
    // A stored key's first word has its top bit set, so zero marks a free slot (the empty list packs to 0).
    this.perWord = Math.floor(31 / this.bits);
    if (this.perWord === 0) throw new Error("arrangement codes too large to pack");
    this.words = Math.max(1, Math.ceil(width / this.perWord));
    this.packed = new Int32Array(largestBatch * this.words);
    this.slots = new Int32Array(largestBatch);
    this.freshOne = new Uint8Array(1);
    this.size = 0;
    this.allocate(1 << 12);
  }

  allocate(capacity) {
    this.mask = capacity - 1;
    this.table = new Int32Array(capacity * this.words);
  }

  clear() {
    if (this.size > 0) this.table.fill(0);
    this.size = 0;
  }

  // Adds the list held in codes[start, start + length); true when it was not there yet.
  add(codes, start, length) {
    this.addBatch(codes, start, 0, length, 1, this.freshOne);
    return this.freshOne[0] === 1;
  }

  // Adds `count` lists of `length` codes, `stride` apart from codes[start], and sets fresh[i]
  // to 1 when list i was new. A batch is a few siblings whose slots lie far apart in a table
  // too big for the cache: reading all their slots before writing any lets those cache
  // misses overlap instead of queueing up.
  addBatch(codes, start, stride, length, count, fresh) {
    // Kept at most 70% full: linear probing then stays within a cache line or two.
    while ((this.size + count) * 10 > this.mask * 7) this.grow();
    const { packed, slots, table, mask, words } = this;
    let warm = 0;
    for (let i = 0; i < count; i += 1) {
      this.pack(codes, start + i * stride, length, i * words);
      slots[i] = hashOf(packed, i * words, words) & mask;
      warm ^= table[slots[i] * words];
    }
    this.warm = warm;
    for (let i = 0; i < count; i += 1) {
      const key = i * words;
      fresh[i] = 0;
      for (let slot = slots[i]; ; slot = (slot + 1) & mask) {
        const base = slot * words;
        if (table[base] === 0) {
          for (let w = 0; w < words; w += 1) table[base + w] = packed[key + w];
          this.size += 1;
          fresh[i] = 1;
          break;
        }
        if (sameWords(table, base, packed, key, words)) break;
      }
    }
  }

  pack(codes, start, length, at) {
    const { packed, words, bits } = this;
    for (let w = 0; w < words; w += 1) packed[at + w] = 0;
    for (let i = 0, word = at, shift = 0; i < length; i += 1) {
      packed[word] |= codes[start + i] << shift;
      shift += bits;
      if (shift + bits > 31) {
        word += 1;
        shift = 0;
      }
    }
    packed[at] |= 1 << 31;
  }

  grow() {
    const { table, words } = this;
    this.allocate((this.mask + 1) * 2);
    for (let base = 0; base < table.length; base += words) {
      if (table[base] === 0) continue;
      let slot = hashOf(table, base, words) & this.mask;
      while (this.table[slot * words] !== 0) slot = (slot + 1) & this.mask;
      for (let w = 0; w < words; w += 1) this.table[slot * words + w] = table[base + w];
    }
  }
}

function sameWords(a, aAt, b, bAt, count) {
  for (let w = 0; w < count; w += 1) if (a[aAt + w] !== b[bAt + w]) return false;
  return true;
}

function hashOf(words, at, count) {
  let h = 0x2545f491;
  for (let w = 0; w < count; w += 1) h = Math.imul(h ^ words[at + w], 0x9e3779b1) ^ (h >>> 15);
  h = Math.imul(h ^ (h >>> 16), 0x85ebca6b);
  h = Math.imul(h ^ (h >>> 13), 0xc2b2ae35);
  return (h ^ (h >>> 16)) >>> 0;
}
