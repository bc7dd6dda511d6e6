// Debian's Chromium, driven by playwright-core, and the built page served on the loopback
// address: what the page's tests and benchmarks share.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../tools/serve.mjs";

export const here = dirname(fileURLToPath(import.meta.url));
export const repo = join(here, "..", "..");
export const site = join(repo, "build-web", "site");

// The browser on PATH (or in VLM_CHROMIUM): never one of playwright's own downloads.
function chromiumPath() {
  if (process.env.VLM_CHROMIUM) return process.env.VLM_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      /* not this one */
    }
  }
  throw new Error("no Chromium found on PATH (set VLM_CHROMIUM)");
}

export async function startBrowser() {
  if (!existsSync(join(site, "index.html"))) throw new Error(`build the page first: scripts/web build`);
  const server = await serve(site, 0);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // No connections of the browser's own: the machine's network is closed, and the page
    // is tested for reaching nothing but its own files.
    args: [
      "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync",
    ],
  });
  return { browser, server, origin };
}

// A fresh page of the site at the given size; every request it makes is recorded.
export async function openPage(browser, origin, { width = 1000, height = 640, query = "" } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, acceptDownloads: true });
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin });
  const page = await context.newPage();
  const requests = [];
  const errors = [];
  page.on("request", (r) => requests.push(r.url()));
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
  await page.goto(`${origin}/${query}`);
  await page.waitForSelector("body[data-ready=true]");
  return { context, page, requests, errors };
}
