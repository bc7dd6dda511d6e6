// Times the page in Chromium beside the native core: the load of a list of a million
// lines, Re-Roll of 1,000,000 grouped selections from 1,000 and from 1,000,000 rows, and
// of 1,000,000 listed one a line, each from the click until the page shows the result. The native figures are the
// roller's whole runs on one core (taskset) and on all, with the load's time taken off
// where the page's figure has none. Medians of seven runs, the spread beside them.
//   node web/bench/page-bench.mjs      (scripts/web bench)
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { openPage, repo, startBrowser } from "../tests/browser.mjs";

const runs = 7;
const roller = process.env.VLM_NATIVE_ROLLER ?? join(repo, "build", "bin", "vellamund-roll");
const folder = mkdtempSync(join(tmpdir(), "vlm-bench-"));
const list = (n) => {
  const rows = [];
  for (let i = 1; i <= n; i++) rows.push(`Unit ${(i * 7919) % 1000003}${i % 97 ? "" : " (crit)"},${(i % 13) + 1}\n`);
  return rows.join("");
};
writeFileSync(join(folder, "Million.txt"), list(1000000));
writeFileSync(join(folder, "Thousand.txt"), list(1000));

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const spread = (xs) => `${Math.min(...xs).toFixed(0)}-${Math.max(...xs).toFixed(0)}`;
const figure = (xs) => `${median(xs).toFixed(0).padStart(5)} ms (${spread(xs)})`;

function nativeMs(args, oneCore) {
  const command = oneCore ? ["taskset", ["-c", "0", roller, ...args]] : [roller, args];
  const start = process.hrtime.bigint();
  execFileSync(command[0], command[1], { cwd: folder, stdio: ["ignore", "ignore", "ignore"] });
  return Number(process.hrtime.bigint() - start) / 1e6;
}

// Milliseconds from the click until `shown` holds in the page and the job is over.
async function clickUntil(page, selector, shown) {
  return page.evaluate(
    async ([selector, shown]) => {
      const done = new Function(`return (${shown})`);
      const start = performance.now();
      document.querySelector(selector).dispatchEvent(new MouseEvent("mousedown", { bubbles: true }));
      document.querySelector(selector).click();
      for (;;) {
        await new Promise((next) => requestAnimationFrame(next));
        if (document.querySelector("#PickButton").textContent === "Re-Roll" && done()) {
          return performance.now() - start;
        }
      }
    },
    [selector, shown],
  );
}

const { browser, server, origin } = await startBrowser();
const { page } = await openPage(browser, origin, { width: 1200, height: 800 });
await page.setInputFiles("#FolderInput", folder);
await page.waitForFunction(() => document.querySelectorAll("#File1 .item").length === 2);

const page1 = { load: [], fromThousand: [], fromMillion: [], millionLines: [] };
const listed = "document.querySelector('#Selected .item')?.textContent.includes(' x ')";
const loaded = "document.querySelector('#Avail .item')?.textContent.startsWith('Unit')";
for (let i = 0; i < runs; i++) {
  // A fresh page for each load: no draws yet, so the load is all the click does.
  await page.reload();
  await page.waitForSelector("body[data-ready=true]");
  await page.setInputFiles("#FolderInput", folder);
  await page.waitForFunction(() => document.querySelectorAll("#File1 .item").length === 2);
  page1.load.push(await clickUntil(page, '#File1 .item[data-index="0"]', loaded));
}
await page.fill("#NumUnits", "1000000");
// A listing of a million lines: draw order, from the million rows.
await page.click('#File1 .item[data-index="0"]');
await page.waitForFunction(() => document.querySelector("#PickButton").textContent === "Re-Roll");
for (let i = 0; i < runs; i++) {
  await page.evaluate(() => document.querySelector("#Selected .rows").replaceChildren());
  page1.millionLines.push(await clickUntil(page, "#PickButton", "document.querySelector('#Selected .item')?.textContent.startsWith('Unit')"));
}
if (!(await page.isChecked("#GroupOpt"))) await page.click("#GroupOpt");
await page.waitForFunction(() => !document.querySelector("#Frame").disabled);
for (const [rows, times] of [["1", page1.fromThousand], ["0", page1.fromMillion]]) {
  await page.click(`#File1 .item[data-index="${rows}"]`);
  await page.waitForFunction(() => !document.querySelector("#Frame").disabled);
  for (let i = 0; i < runs; i++) {
    await page.evaluate(() => document.querySelector("#Selected .rows").replaceChildren());
    times.push(await clickUntil(page, "#PickButton", listed));
  }
}
await browser.close();
server.close();

const native = { load1: [], loadAll: [], thousand1: [], thousandAll: [], million1: [], millionAll: [], lines1: [], linesAll: [] };
for (let i = 0; i < runs; i++) {
  native.load1.push(nativeMs(["--seed", "1", "-n", "0", "Million.txt"], true));
  native.loadAll.push(nativeMs(["--seed", "1", "-n", "0", "Million.txt"], false));
  native.thousand1.push(nativeMs(["--seed", "1", "-g", "-n", "1000000", "Thousand.txt"], true));
  native.thousandAll.push(nativeMs(["--seed", "1", "-g", "-n", "1000000", "Thousand.txt"], false));
  native.million1.push(nativeMs(["--seed", "1", "-g", "-n", "1000000", "Million.txt"], true));
  native.millionAll.push(nativeMs(["--seed", "1", "-g", "-n", "1000000", "Million.txt"], false));
  native.lines1.push(nativeMs(["--seed", "1", "-n", "1000000", "Million.txt"], true));
  native.linesAll.push(nativeMs(["--seed", "1", "-n", "1000000", "Million.txt"], false));
}
// The roll of the last row is the whole run less the median load.
const loadOne = median(native.load1);
const loadAll = median(native.loadAll);
native.million1 = native.million1.map((ms) => ms - loadOne);
native.millionAll = native.millionAll.map((ms) => ms - loadAll);
native.lines1 = native.lines1.map((ms) => ms - loadOne);
native.linesAll = native.linesAll.map((ms) => ms - loadAll);
rmSync(folder, { recursive: true, force: true });

const rows = [
  ["load, 1,000,000 lines", page1.load, native.load1, native.loadAll],
  ["Re-Roll 1,000,000 grouped, 1,000 rows", page1.fromThousand, native.thousand1, native.thousandAll],
  ["Re-Roll 1,000,000 grouped, 1,000,000 rows", page1.fromMillion, native.million1, native.millionAll],
  ["Re-Roll 1,000,000 listed, 1,000,000 rows", page1.millionLines, native.lines1, native.linesAll],
];
console.log(`${"".padEnd(44)}${"page (click to shown)".padEnd(26)}${"native, one core".padEnd(26)}native, all cores   page / one core`);
for (const [name, web, one, all] of rows) {
  console.log(`${name.padEnd(44)}${figure(web).padEnd(26)}${figure(one).padEnd(26)}${figure(all).padEnd(20)}${(median(web) / median(one)).toFixed(1)}x`);
}
console.log("native: whole roller runs (start, load, roll, listing written); the last two rows' less the median load");
