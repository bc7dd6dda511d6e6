// The page's worker: loads and rolls run here, off the page's thread, on the one session
// the core keeps. Requests are answered in order, each with one reply at its end; the
// caption's progress and the message boxes come as they arise.
import { Core } from "./core.js";
import { WorkerFiles } from "./file_store.js";
import type { Lines, LinesMessage } from "./lines.js";
import type { Reply, Request } from "./protocol.js";

interface WorkerScope {
  postMessage(message: Reply, transfer?: Transferable[]): void;
  onmessage: ((event: MessageEvent) => void) | null;
}
const scope = self as unknown as WorkerScope;

let files = new WorkerFiles(new Map());
let quiet = false;
const tell = {
  caption: (text: string) => quiet || scope.postMessage({ kind: "caption", text }),
  message: (title: string, text: string) => quiet || scope.postMessage({ kind: "message", title, text }),
  note: (text: string) => quiet || scope.postMessage({ kind: "note", text }),
};
const fileSource = {
  read: (path: string, limit: number) => files.read(path, limit),
  length: (path: string) => files.length(path),
  list: (folder: string) => files.list(folder),
};

function moved(lines: Lines): [LinesMessage, Transferable[]] {
  return [
    { bytes: lines.bytes, starts: lines.starts, ending: lines.ending },
    [lines.bytes.buffer, lines.starts.buffer],
  ];
}

function handle(core: Core, r: Request): void {
  quiet = "quiet" in r && r.quiet === true;
  switch (r.kind) {
    case "files":
      files = new WorkerFiles(r.files);
      return;
    case "load": {
      const outcome = core.load(r.path, r.folder);
      if (quiet || outcome === 0 || outcome === 4) {
        scope.postMessage({ kind: "loaded", outcome, itemCount: core.itemCount() });
        return;
      }
      const [avail, transfer] = moved(core.avail());
      scope.postMessage({ kind: "loaded", outcome, avail, itemCount: core.itemCount() }, transfer);
      return;
    }
    case "roll":
      core.roll(r.countText, BigInt(r.seed));
      scope.postMessage({ kind: "done" });
      return;
    case "select":
      core.map(r.caption);
      scope.postMessage({ kind: "done" });
      return;
    case "order":
      core.order(r.sorted);
      scope.postMessage({ kind: "done" });
      return;
    case "list": {
      const ok = core.list(r.grouped, r.caption);
      const [listing, transfer] = moved(core.listing());
      scope.postMessage({ kind: "listed", ok, listing, rollCount: core.rollCount() }, transfer);
      return;
    }
    case "odds":
      scope.postMessage({ kind: "text", text: core.odds(r.countText) });
      return;
  }
}

function answer(core: Core, r: Request): void {
  try {
    handle(core, r);
  } catch (e) {
    // The core's state is not to be trusted after this: the page starts a new worker.
    scope.postMessage({ kind: "failed", error: String(e) });
  }
}

// Requests that come before the core is ready wait for it, in order.
const waiting: Request[] = [];
let ready: Core | null = null;
scope.onmessage = (event: MessageEvent) => {
  const data = event.data as Request | { kind: "start"; wasm: WebAssembly.Module };
  if (data.kind === "start") {
    void Core.start(fileSource, tell, data.wasm).then((core) => {
      ready = core;
      for (const r of waiting.splice(0)) answer(core, r);
    });
    return;
  }
  if (ready) answer(ready, data);
  else waiting.push(data);
};
