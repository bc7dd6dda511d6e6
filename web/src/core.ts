// The core compiled to WebAssembly (web/core/web_core.cpp), with typed calls. The worker
// holds one for the long work; the page holds one of its own for the small answers it
// needs at once (the count box, a Combine file's name).
import { Lines } from "./lines.js";

export interface FileAnswer {
  status: number; // 0 read, 1 missing, 2 a folder, 3 too large, 4 unreadable
  bytes?: Uint8Array;
}

export interface Files {
  read(path: string, limit: number): FileAnswer;
  length(path: string): number;
  list(folder: string): { name: string; folder: boolean }[] | null;
}

export interface Tell {
  caption(text: string): void;
  message(title: string, text: string): void;
  // A fact of the load for the hint line, once the job is over (a frequency clamped).
  note(text: string): void;
}

interface Module {
  HEAPU8: Uint8Array;
  HEAPU32: Uint32Array;
  cwrap(name: string, result: string | null, args: string[]): (...a: unknown[]) => unknown;
}

export enum LoadOutcome {
  unchanged = 0,
  loaded = 1,
  rejected = 2,
  outOfMemory = 4,
}

const noFiles: Files = {
  read: () => ({ status: 1 }),
  length: () => 0,
  list: () => null,
};

export class Core {
  private constructor(private readonly m: Module) {}

  static async start(files: Files = noFiles, tell?: Tell, wasm?: WebAssembly.Module): Promise<Core> {
    const url = new URL("./vellamund-core.mjs", import.meta.url).href;
    const factory = (await import(url)).default as (args: object) => Promise<Module>;
    const args: Record<string, unknown> = { files, tell: tell ?? { caption() {}, message() {}, note() {} } };
    if (wasm) {
      // A module compiled once and handed to every worker that needs it.
      args.instantiateWasm = (imports: WebAssembly.Imports, done: (i: WebAssembly.Instance) => void) => {
        WebAssembly.instantiate(wasm, imports).then(done);
        return {};
      };
    }
    return new Core(await factory(args));
  }

  private call<T>(name: string, result: string | null, args: string[], ...values: unknown[]): T {
    return this.m.cwrap(name, result, args)(...values) as T;
  }

  // The available items (0) or the listing (1), each line ended by `ending` bytes.
  private lines(which: number, ending: number): Lines {
    const place = this.call<number>("vlm_lines", "number", ["number"], which) >>> 2;
    const [at, bytes, startsAt, n] = this.m.HEAPU32.subarray(place, place + 4);
    // Copies: the module's memory is reused by the next call.
    return new Lines(
      this.m.HEAPU8.slice(at, at + bytes),
      this.m.HEAPU32.slice(startsAt >>> 2, (startsAt >>> 2) + n),
      ending,
    );
  }

  load(path: string, folder: string): LoadOutcome {
    return this.call<number>("vlm_load", "number", ["string", "string"], path, folder);
  }
  avail(): Lines {
    return this.lines(0, 0);
  }
  itemCount(): number {
    return this.call<number>("vlm_item_count", "number", []);
  }
  roll(countText: string, seed: bigint): void {
    const high = Number((seed >> 32n) & 0xffffffffn);
    const low = Number(seed & 0xffffffffn);
    this.call("vlm_roll", null, ["string", "number", "number"], countText, high, low);
  }
  map(caption: string): void {
    this.call("vlm_map", null, ["string"], caption);
  }
  order(sorted: boolean): void {
    this.call("vlm_order", null, ["number"], sorted ? 1 : 0);
  }
  // False when the listing could not be written (the core has said why).
  list(grouped: boolean, caption: string): boolean {
    return this.call<number>("vlm_list", "number", ["number", "string"], grouped ? 1 : 0, caption) !== 0;
  }
  listing(): Lines {
    return this.lines(1, 2);
  }
  rollCount(): number {
    return this.call<number>("vlm_roll_count", "number", []);
  }
  odds(countText: string): string {
    return this.call<string>("vlm_odds", "string", ["string"], countText);
  }
  check(path: string, folder: string): string {
    return this.call<string>("vlm_check", "string", ["string", "string"], path, folder);
  }
  count(text: string): number {
    return this.call<number>("vlm_count", "number", ["string"], text);
  }
  countAboveLimit(text: string): boolean {
    return this.call<number>("vlm_count_above_limit", "number", ["string"], text) !== 0;
  }
  version(): string {
    return this.call<string>("vlm_version", "string", []);
  }
  nestedFileName(typed: string): string {
    return this.call<string>("vlm_nested_file_name", "string", ["string"], typed);
  }
}
