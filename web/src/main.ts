// The page starts: the core's module compiled once (for the page and for its worker),
// the window built, and the service worker that keeps the page for use offline.
import { Core } from "./core.js";
import { CoreWorker } from "./core_worker.js";
import { message } from "./dialogs.js";
import { VLM } from "./vlm.js";

// ?seed=N: every Re-Roll is made from the seed N, as `vellamund-roll --seed N` does.
function seedFromAddress(): bigint | null {
  const text = new URLSearchParams(location.search).get("seed");
  if (text === null || !/^[0-9]{1,20}$/.test(text)) return null;
  const seed = BigInt(text);
  return seed < 1n << 64n ? seed : null;
}

async function start(): Promise<void> {
  const wasm = await WebAssembly.compileStreaming(fetch("vellamund-core.wasm"));
  const core = await Core.start(undefined, undefined, wasm);
  let window: VLM | null = null;
  const worker = new CoreWorker(
    wasm,
    (caption) => window?.showCaption(caption),
    (title, text) => void message(title, text),
    (text) => window?.noteAfterJob(text),
    (error) => window?.workerFailed(error),
  );
  window = new VLM(core, worker, seedFromAddress());
  await window.Form_Load();
  document.body.dataset.ready = "true";
  if ("serviceWorker" in navigator && location.protocol.startsWith("http")) {
    navigator.serviceWorker.register("sw.js").catch(() => undefined);
  }
}

void start();
