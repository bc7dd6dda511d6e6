// Keeps the page's own files, so that it opens and works with no network once loaded.
// The build writes the hash of the files into this script (web/tools/site-index.mjs), so
// that a new build is a new service worker, whose cache replaces the old one.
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

const version = "BUILD-VERSION";
const cacheName = `vellamund-${version}`;

async function fileList(): Promise<string[]> {
  return (await fetch("files.json", { cache: "no-store" })).json();
}

sw.addEventListener("install", (e) => {
  e.waitUntil(
    (async () => {
      const cache = await caches.open(cacheName);
      await cache.addAll(await fileList());
      await sw.skipWaiting();
    })(),
  );
});

sw.addEventListener("activate", (e) => {
  e.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name !== cacheName) await caches.delete(name);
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
