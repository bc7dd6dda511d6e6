// The page's side of the worker. A request is answered once its reply comes; Cancel ends
// the worker at once (a job in it cannot be interrupted any sooner) and starts a new one,
// which the page then gives back what the last finished jobs left (Jobs.restartWorker).
import type { Reply, Request } from "./protocol.js";

export class Cancelled extends Error {}

type Waiting = { resolve: (r: Reply) => void; reject: (e: Error) => void };

export class CoreWorker {
  private worker!: Worker;
  private waiting: Waiting[] = [];

  constructor(
    private readonly wasm: WebAssembly.Module,
    private readonly onCaption: (text: string) => void,
    private readonly onMessage: (title: string, text: string) => void,
    private readonly onNote: (text: string) => void,
    // The core stopped with an error of its own: the page stops the job as at a Cancel.
    private readonly onFailure: (error: string) => void,
  ) {
    this.start();
  }

  private start(): void {
    this.worker = new Worker(new URL("./worker.js", import.meta.url), { type: "module" });
    this.worker.onmessage = (event: MessageEvent) => {
      const reply = event.data as Reply;
      if (reply.kind === "caption") this.onCaption(reply.text);
      else if (reply.kind === "message") this.onMessage(reply.title, reply.text);
      else if (reply.kind === "note") this.onNote(reply.text);
      else if (reply.kind === "failed") this.onFailure(reply.error);
      else this.waiting.shift()?.resolve(reply);
    };
    this.worker.onerror = (event: ErrorEvent) => this.onFailure(event.message);
    this.worker.postMessage({ kind: "start", wasm: this.wasm });
  }

  send(request: Request): Promise<Reply> {
    if (request.kind === "files") {
      this.worker.postMessage(request);
      return Promise.resolve({ kind: "done" });
    }
    return new Promise((resolve, reject) => {
      this.waiting.push({ resolve, reject });
      this.worker.postMessage(request);
    });
  }

  cancel(): void {
    this.worker.terminate();
    for (const w of this.waiting.splice(0)) w.reject(new Cancelled());
    this.start();
  }
}
