// Lines of text held as UTF-8 bytes with the start of each: the million lines of a
// listing or a list cost one block of memory, and only the lines on screen are decoded.

const decoder = new TextDecoder();

export class Lines {
  constructor(
    readonly bytes: Uint8Array,
    readonly starts: Uint32Array,
    // Bytes that end each line in `bytes` (CR LF in a listing), left out of line(i).
    readonly ending = 0,
  ) {}

  static of(lines: string[]): Lines {
    const encoder = new TextEncoder();
    const parts = lines.map((l) => encoder.encode(l));
    const bytes = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    const starts = new Uint32Array(parts.length);
    let at = 0;
    parts.forEach((p, i) => {
      starts[i] = at;
      bytes.set(p, at);
      at += p.length;
    });
    return new Lines(bytes, starts);
  }

  static readonly none = Lines.of([]);

  get count(): number {
    return this.starts.length;
  }

  line(i: number): string {
    const end = i + 1 < this.starts.length ? this.starts[i + 1] - this.ending : this.bytes.length - this.ending;
    return decoder.decode(this.bytes.subarray(this.starts[i], Math.max(end, this.starts[i])));
  }

  // The whole text as it is stored.
  text(): string {
    return decoder.decode(this.bytes);
  }
}

// What a worker hands over: the buffers move, they are not copied.
export interface LinesMessage {
  bytes: Uint8Array;
  starts: Uint32Array;
  ending: number;
}

export function linesFrom(m: LinesMessage): Lines {
  return new Lines(m.bytes, m.starts, m.ending);
}
