// Keeps the page's own files, so that it opens and works with no network once loaded.
// A new build has a new list of files (files.json, with their hash): its cache replaces
// the old one.
interface FetchEvent extends Event {
  request: Request;
  respondWith(response: Promise<Response>): void;
}
interface ExtendableEvent extends Event {
  waitUntil(work: Promise<unknown>): void;
}
interface Scope {
  addEventListener(type: "install" | "activate", listener: (e: ExtendableEvent) => void): void;
  addEventListener(type: "fetch", listener: (e: FetchEvent) => void): void;
  skipWaiting(): Promise<void>;
  clients: { claim(): Promise<void> };
}
const sw = self as unknown as Scope;

async function fileList(): Promise<{ version: string; files: string[] }> {
  return (await fetch("files.json", { cache: "no-store" })).json();
}

sw.addEventListener("install", (e) => {
  e.waitUntil(
    (async () => {
      const { version, files } = await fileList();
      const cache = await caches.open(`vellamund-${version}`);
      await cache.addAll(files);
      await sw.skipWaiting();
    })(),
  );
});

sw.addEventListener("activate", (e) => {
  e.waitUntil(
    (async () => {
      const { version } = await fileList().catch(() => ({ version: "" }));
      if (version) {
        for (const name of await caches.keys()) {
          if (name !== `vellamund-${version}`) await caches.delete(name);
        }
      }
      await sw.clients.claim();
    })(),
  );
});

sw.addEventListener("fetch", (e) => {
  if (e.request.method !== "GET") return;
  e.respondWith(
    (async () => (await caches.match(e.request, { ignoreSearch: true })) ?? fetch(e.request))(),
  );
});
