// The page as a person sees it, wide and narrow, from the real page: the README's
// pictures (scripts/web screenshots puts them in docs/), and the narrow page stacked
// in the window's order. Also: the page keeps working offline once loaded, and lists
// dropped on it open as a folder.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { openPage, repo, startBrowser } from "./browser.mjs";

const pictures = process.env.VLM_SCREENSHOT_DIR ?? join(repo, "build-web", "screenshots");

let browser, server, origin;
before(async () => {
  ({ browser, server, origin } = await startBrowser());
  mkdirSync(pictures, { recursive: true });
});
after(async () => {
  await browser?.close();
  server?.close();
});

async function grouped(page) {
  await page.click("#File1 .item >> text=Vehicle Damage.txt");
  await page.waitForFunction(() => document.querySelector("#Avail .item"));
  await page.fill("#NumUnits", "40");
  await page.click("#PickButton");
  await page.waitForFunction(() => document.querySelector("#Selected .item"));
  await page.click("#GroupOpt");
  await page.waitForFunction(() => document.querySelector("#Selected .item")?.textContent.includes(" x "));
  await page.focus("#PickButton");
}

const box = (page, id) => page.locator(`#${id}`).boundingBox();

describe("the page's look", () => {
  test("wide: the desktop window's layout", async () => {
    const { page, context } = await openPage(browser, origin, { width: 1000, height: 560, query: "?seed=42" });
    await grouped(page);
    const [files, avail, selected] = [await box(page, "File1"), await box(page, "Avail"), await box(page, "Selected")];
    assert.ok(files.x + files.width < avail.x && avail.x + avail.width < selected.x, "three columns");
    await page.screenshot({ path: join(pictures, "screenshot-web-wide.png") });
    await context.close();
  });

  test("narrow: the same controls stacked in the window's order", async () => {
    const { page, context } = await openPage(browser, origin, { width: 390, height: 844, query: "?seed=42" });
    await grouped(page);
    const order = ["Drive1", "Dir1", "File1", "Avail", "Selected", "NumUnits", "PickButton"];
    const tops = await Promise.all(order.map(async (id) => (await box(page, id)).y));
    assert.deepEqual([...tops].sort((a, b) => a - b), tops, order.join(" above "));
    const width = (await box(page, "Avail")).width;
    assert.ok(width > 300, `the list takes the page's width (${width})`);
    await page.screenshot({ path: join(pictures, "screenshot-web-narrow.png"), fullPage: true });
    await context.close();
  });

  test("works offline once loaded, and opens lists dropped on it", async () => {
    const { page, context, requests } = await openPage(browser, origin);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector("body[data-ready=true]");
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.items.add(new File(["Scout car,10\r\nLight tank,6\r\n"], "Dropped.txt"));
      document.querySelector("#Avail").dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true }));
    });
    await page.click("#File1 .item >> text=Dropped.txt");
    await page.waitForFunction(() => document.querySelector("#Caption").textContent === "Vellamund V2 - Dropped.txt");
    const lines = await page.$$eval("#Avail .item", (rows) => rows.map((r) => r.textContent));
    assert.deepEqual(lines.slice(0, 2), ["Scout car10", "Light tank6"]);
    assert.deepEqual(requests.filter((url) => !url.startsWith(origin + "/")), []);
    await context.close();
  });
});
