// The messages between the page and its worker.
import type { LinesMessage } from "./lines.js";
import type { FileMap } from "./file_store.js";

export type Request =
  | { kind: "files"; files: FileMap }
  | { kind: "load"; path: string; folder: string; quiet?: boolean }
  | { kind: "roll"; countText: string; seed: string; quiet?: boolean }
  | { kind: "select"; caption: string; quiet?: boolean }
  | { kind: "order"; sorted: boolean; caption: string }
  | { kind: "list"; grouped: boolean; caption: string }
  | { kind: "odds"; countText: string };

export type Reply =
  | { kind: "caption"; text: string }
  | { kind: "message"; title: string; text: string }
  | { kind: "note"; text: string }
  | { kind: "loaded"; outcome: number; avail?: LinesMessage; itemCount: number }
  | { kind: "done" }
  | { kind: "listed"; ok: boolean; listing: LinesMessage; rollCount: number }
  | { kind: "text"; text: string }
  | { kind: "failed"; error: string };
