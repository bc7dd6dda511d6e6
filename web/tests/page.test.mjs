// The page in a real headless Chromium: the samples, a roll, Sort and Group, crits, Copy,
// Cancel on a million, a nested list from a folder given to the page, Show Odds, the keys,
// the count box, the settings, the nested-file builder and print; every listing for a
// fixed seed byte for byte the roller's.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { openPage, repo, startBrowser } from "./browser.mjs";

const data = join(repo, "data");
const samples = ["Armor.txt", "Combined Arms.txt", "Infantry.txt", "Recon Company.txt", "Vehicle Damage.txt"];

function roller(args, cwd = data) {
  const native = process.env.VLM_NATIVE_ROLLER ?? join(repo, "build", "bin", "vellamund-roll");
  return execFileSync(native, args, { cwd, encoding: "utf8", maxBuffer: 1 << 30 });
}

let browser, server, origin, folder;
before(async () => {
  ({ browser, server, origin } = await startBrowser());
  // A folder to give the page: a nested list naming its sub-files as a list made on
  // Windows would (another letter case, a backslash), and a list of a million rows.
  folder = mkdtempSync(join(tmpdir(), "vlm-web-"));
  mkdirSync(join(folder, "Parts"));
  writeFileSync(join(folder, "Armor.txt"), "Light tank,3\r\nHeavy tank (crit),1\r\n");
  writeFileSync(join(folder, "Parts", "Deep.txt"), "Rifle squad,2\nMortar team,2\n");
  writeFileSync(join(folder, "Nested.txt"), "armor.txt,2\r\nParts\\Deep.txt,1\r\n");
  writeFileSync(join(folder, "Big.txt"), "Small,1\r\nBig,3000000000\r\n");
  const rows = [];
  for (let i = 1; i <= 1000000; i++) rows.push(`Unit ${(i * 7919) % 1000003}${i % 97 ? "" : " (crit)"},${(i % 13) + 1}\n`);
  writeFileSync(join(folder, "Million.txt"), rows.join(""));
});
after(async () => {
  await browser?.close();
  server?.close();
  rmSync(folder, { recursive: true, force: true });
});

async function idle(page) {
  await page.waitForFunction(() => document.querySelector("#PickButton").textContent === "Re-Roll" &&
    !document.querySelector("#Frame").disabled);
}

async function choose(page, name) {
  await page.locator("#File1 .item", { hasText: new RegExp(`^${name.replace(/[.()]/g, "\\$&")}$`) }).click();
  await idle(page);
}

async function reRoll(page, count) {
  if (count !== undefined) await page.fill("#NumUnits", String(count));
  await page.click("#PickButton");
  await idle(page);
}

async function setOption(page, id, on) {
  if ((await page.isChecked(`#${id}`)) !== on) {
    await page.click(`#${id}`);
    await idle(page);
  }
}

async function copied(page) {
  await page.click("#CopyButton");
  return page.evaluate(() => navigator.clipboard.readText());
}

// A listing's lines, each of which ends in CR LF.
const lines = (text) => text.split("\r\n").slice(0, -1);

const shownLines = (page, list) =>
  page.$$eval(`#${list} .item`, (rows) => rows.map((r) => [...r.childNodes].map((n) => n.textContent).join("\t")));

async function giveFolder(page) {
  await page.setInputFiles("#FolderInput", folder);
  await page.waitForFunction(() => [...document.querySelectorAll("#File1 .item")].some((r) => r.textContent === "Million.txt"));
}

describe("the page", () => {
  test("lists each sample as the roller's table, and rolls its bytes for a seed", async () => {
    const { page, errors, context } = await openPage(browser, origin, { query: "?seed=2026" });
    for (const name of samples) {
      await choose(page, name);
      assert.equal(await page.textContent("#Caption"), `Vellamund V2 - ${name}`);
      const table = roller(["--table", name]).split("\n").filter((l) => l !== "");
      assert.deepEqual(await shownLines(page, "Avail"), table.slice(0, 20), name);
      for (const [sort, group, count] of [[false, false, 10], [true, false, 250], [true, true, 1000]]) {
        await setOption(page, "SortOpt", sort);
        await setOption(page, "GroupOpt", group);
        await reRoll(page, count);
        const options = ["--seed", "2026", "-n", String(count), "--crlf", ...(sort ? ["-s"] : []), ...(group ? ["-g"] : [])];
        assert.equal(await copied(page), roller([...options, name]), `${name} ${options.join(" ")}`);
      }
    }
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("Sort and Group re-list the same selections without a new roll", async () => {
    const { page, context } = await openPage(browser, origin, { query: "?seed=7" });
    await choose(page, "Armor.txt");
    await reRoll(page, 40);
    const drawn = lines(await copied(page));
    await setOption(page, "SortOpt", true);
    assert.deepEqual(lines(await copied(page)), [...drawn].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0)));
    // Group turns Sort on; Sort off turns Group off and gives the draw order back.
    await setOption(page, "SortOpt", false);
    await setOption(page, "GroupOpt", true);
    assert.equal(await page.isChecked("#SortOpt"), true);
    assert.equal(await copied(page), roller(["--seed", "7", "-n", "40", "-g", "--crlf", "Armor.txt"]));
    await setOption(page, "SortOpt", false);
    assert.equal(await page.isChecked("#GroupOpt"), false);
    assert.deepEqual(lines(await copied(page)), drawn);
    // Another list maps the same draws: the roller's listing of it for the same seed.
    await choose(page, "Infantry.txt");
    assert.equal(await copied(page), roller(["--seed", "7", "-n", "40", "--crlf", "Infantry.txt"]));
    await context.close();
  });

  test("crit items get their dice in every listing", async () => {
    const { page, context } = await openPage(browser, origin);
    await choose(page, "Vehicle Damage.txt");
    await setOption(page, "GroupOpt", true);
    await reRoll(page, 500);
    const listed = lines(await copied(page));
    const crit = listed.filter((l) => l.includes("crits)"));
    assert.ok(crit.length >= 2, listed.join("|"));
    for (const line of crit) {
      const [, n, crits] = line.match(/^(\d+) x .*\((\d+) crits\)$/);
      assert.ok(Number(crits) <= 3 * Number(n), line);
    }
    assert.ok(!listed.some((l) => /\(crit\)/i.test(l)));
    await context.close();
  });

  test("a nested list from a folder finds its sub-files by the desktop's rules", async () => {
    const { page, context } = await openPage(browser, origin, { query: "?seed=5" });
    await giveFolder(page);
    await choose(page, "Nested.txt");
    const table = roller(["--table", "Nested.txt"], folder).split("\n").filter((l) => l !== "");
    assert.deepEqual(await shownLines(page, "Avail"), table);
    await reRoll(page, 30);
    assert.equal(await copied(page), roller(["--seed", "5", "-n", "30", "--crlf", "Nested.txt"], folder));
    await context.close();
  });

  test("a frequency beyond 32 bits is said once on the hint line, with no box", async () => {
    const { page, context } = await openPage(browser, origin, { query: "?seed=5" });
    await giveFolder(page);
    await choose(page, "Big.txt");
    assert.equal(await page.textContent("#Info"),
      " Big.txt, line 2: a frequency beyond 32 bits counts as 2147483647 (-2147483648 below zero), and so does any other.");
    assert.equal(await page.evaluate(() => document.querySelector("#MessageBox").open), false);
    await reRoll(page, 5);
    assert.equal(await copied(page), roller(["--seed", "5", "-n", "5", "--crlf", "Big.txt"], folder));
    await context.close();
  });

  test("a million rows roll the roller's bytes, and Cancel stops at once keeping what was there", async () => {
    const { page, context } = await openPage(browser, origin, { query: "?seed=11" });
    await giveFolder(page);
    await choose(page, "Million.txt");
    const table = roller(["--table", "Million.txt"], folder).split("\n").slice(0, -1);
    assert.equal((await shownLines(page, "Avail"))[0], table[0]);
    // Taller than a browser lays out: scrolled to the end, the last lines show all the same.
    await page.$eval("#Avail", (list) => { list.scrollTop = list.scrollHeight; });
    await page.waitForFunction(() => [...document.querySelectorAll("#Avail .item")].at(-1)?.textContent.startsWith("Total"));
    assert.deepEqual((await shownLines(page, "Avail")).slice(-3), table.slice(-3));
    await setOption(page, "GroupOpt", true);
    await reRoll(page, 1000000);
    const listing = await copied(page);
    assert.equal(listing, roller(["--seed", "11", "-n", "1000000", "-g", "--crlf", "Million.txt"], folder));
    // Cancel while the next roll runs: the button is back at once, the listing unchanged.
    await page.click("#PickButton");
    await page.waitForFunction(() => document.querySelector("#PickButton").textContent === "Cancel");
    const stopped = await page.evaluate(async () => {
      const button = document.querySelector("#PickButton");
      const busy = button.textContent === "Cancel";
      const start = performance.now();
      button.click();
      while (button.textContent !== "Re-Roll" && performance.now() - start < 1000) {
        await new Promise((next) => setTimeout(next, 0));
      }
      return { busy, ms: performance.now() - start, caption: button.textContent };
    });
    assert.ok(stopped.busy, "the click came while the roll ran");
    assert.equal(stopped.caption, "Re-Roll");
    assert.ok(stopped.ms < 50, `Cancel took ${stopped.ms} ms`);
    assert.equal(await copied(page), listing);
    // The new worker holds the same table: the next roll is the roller's again.
    await setOption(page, "GroupOpt", false);
    await setOption(page, "SortOpt", false);
    await reRoll(page, 1000);
    assert.equal(await copied(page), roller(["--seed", "11", "-n", "1000", "--crlf", "Million.txt"], folder));
    // Cancel during a load: the list loaded before stays, shown and rolled from.
    await choose(page, "Armor.txt");
    const armor = await shownLines(page, "Avail");
    await page.click("#File1 .item >> text=Million.txt");
    await page.waitForFunction(() => document.querySelector("#PickButton").textContent === "Cancel");
    await page.click("#PickButton");
    await idle(page);
    assert.deepEqual(await shownLines(page, "Avail"), armor);
    assert.equal(await page.textContent("#Caption"), "Vellamund V2 - Armor.txt");
    await reRoll(page, 20);
    assert.equal(await copied(page), roller(["--seed", "11", "-n", "20", "--crlf", "Armor.txt"], folder));
    await context.close();
  });

  test("Show Odds gives the roller's odds and follows the count box", async () => {
    const { page, context } = await openPage(browser, origin);
    await choose(page, "Combined Arms.txt");
    await page.fill("#NumUnits", "100");
    await page.click("#editmenu2 .menutitle");
    await page.click("#oddsmenu");
    await page.waitForSelector("#OddsWindow[open] #OddsView .item");
    await page.click("#OddsCopy");
    const text = await page.evaluate(() => navigator.clipboard.readText());
    const rows = text.split("\r\n").filter((l) => l !== "");
    assert.equal(rows.slice(0, -1).join("\r\n") + "\r\n", roller(["--odds", "--crlf", "-n", "100", "Combined Arms.txt"]));
    assert.match(rows.at(-1), /^Total\t100\.0000%\t100\.00$/);
    assert.equal(await page.textContent('#OddsWindow [data-column="2"]'), "Expected in 100");
    await context.close();
  });

  test("keys: Tab order, Enter re-rolls, Ctrl+C copies, F1 shows the page's help", async () => {
    const { page, context } = await openPage(browser, origin, { query: "?seed=3" });
    assert.equal(await page.evaluate(() => document.activeElement.id), "File1");
    assert.equal(await page.textContent("#Info"), " Select desired file to use to make selections. Does not re-roll. Right-click to View file.");
    await page.keyboard.press("ArrowDown"); // the first file, chosen and loaded
    await idle(page);
    const order = [];
    for (let i = 0; i < 8; i++) {
      await page.keyboard.press("Tab");
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, ["NumUnits", "PickButton", "SortOpt", "GroupOpt", "CopyButton", "PrintButton", "Drive1", "OpenFolder"]);
    await page.click("#NumUnits");
    assert.equal(await page.textContent("#Info"), " Enter number of units or rolls to use.");
    await page.keyboard.type("12x3"); // replaces the whole count: the click selected it
    assert.equal(await page.inputValue("#NumUnits"), "123");
    await page.keyboard.press("Enter");
    await idle(page);
    const listing = roller(["--seed", "3", "-n", "123", "--crlf", "Armor.txt"]);
    await page.keyboard.press("Control+c");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), listing);
    // With the count chosen whole, as the focus leaves it, Ctrl+C still copies the listing.
    await page.evaluate(() => navigator.clipboard.writeText("held before"));
    await page.focus("#SortOpt");
    await page.focus("#NumUnits");
    assert.equal(await page.evaluate(() => window.getSelection().toString()), "123");
    await page.keyboard.press("Control+c");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), listing);
    // The help is the page's: what holds in a browser, nothing of a desktop's files.
    await page.keyboard.press("F1");
    await page.waitForSelector("#TextWindow[open]");
    const help = await page.textContent("#TextWindow .textbody");
    for (const part of ["VELLAMUND V2", "THE FILE FORMAT", "Open folder...", "Show selected file", "?seed=N"]) {
      assert.ok(help.includes(part), part);
    }
    for (const desktop of ["VLM.ini", "$VISUAL", "beside the program", "in your text editor", "{{"]) {
      assert.ok(!help.includes(desktop), desktop);
    }
    await page.click("#TextWindow .textclose");
    // The menus from the keyboard: the access key opens one, Up and Down move, Escape
    // closes it and gives the focus back.
    await page.focus("#SortOpt");
    await page.keyboard.press("Alt+h");
    assert.equal(await page.evaluate(() => document.activeElement.id), "readmemenu");
    await page.keyboard.press("ArrowDown");
    assert.equal(await page.evaluate(() => document.activeElement.id), "CreditsMenu");
    await page.keyboard.press("Escape");
    assert.equal(await page.evaluate(() => document.activeElement.id), "SortOpt");
    await page.click("#helpmenu .menutitle");
    await page.click("#aboutmenu");
    await page.waitForSelector("#MessageBox[open]");
    assert.equal(await page.textContent("#MessageBox .boxtitle"), "Vellamund");
    assert.match(await page.textContent("#MessageBox .boxtext"), /^Vellamund V2\.00 r0\n\nVellamund is written/);
    await context.close();
  });

  test("the count box clamps to a million, and the settings come back", async () => {
    const { page, context } = await openPage(browser, origin);
    await page.focus("#NumUnits");
    await page.evaluate(() => navigator.clipboard.writeText("5000000"));
    await page.keyboard.press("Control+v");
    await page.focus("#SortOpt");
    assert.equal(await page.inputValue("#NumUnits"), "1000000");
    await page.fill("#NumUnits", "25");
    await page.focus("#File1");
    await page.click("#GroupOpt");
    await idle(page);
    await page.reload();
    await page.waitForSelector("body[data-ready=true]");
    assert.equal(await page.inputValue("#NumUnits"), "25");
    assert.equal(await page.isChecked("#SortOpt"), true);
    assert.equal(await page.isChecked("#GroupOpt"), true);
    await context.close();
  });

  test("Create Nested File names the chosen lists, and downloads it without a right to write", async () => {
    const { page, context } = await openPage(browser, origin);
    // A box shows a text field only when it asks for a text.
    const answer = async (button, typed) => {
      await page.waitForSelector("#MessageBox[open]");
      assert.equal(await page.isVisible("#MessageBox .boxinput"), typed !== undefined);
      if (typed !== undefined) await page.fill("#MessageBox .boxinput", typed);
      const shown = await page.textContent("#MessageBox .boxtitle");
      await page.click(`#MessageBox .boxbuttons button[value="${button}"]`);
      return shown;
    };
    await page.click("#File1 .item >> text=Armor.txt");
    await idle(page);
    await page.click("#File1 .item >> text=readme.txt", { modifiers: ["Control"] });
    // Choosing the help file shows it: the page's own.
    await page.waitForSelector("#TextWindow[open]");
    assert.match(await page.textContent("#TextWindow .textbody"), /Show selected file/);
    await page.click("#TextWindow .textclose");
    await page.click("#File1 .item >> text=Armor.txt", { button: "right" });
    assert.equal(await page.textContent("#editfilemenu"), "Show selected file");
    await page.click("#createnest");
    assert.equal(await answer("OK"), "Cannot Continue");
    await page.click("#File1 .item >> text=Infantry.txt", { modifiers: ["Control"] });
    await idle(page);
    // On a touch screen a long press adds its file to the choice, there being no Ctrl.
    await page.$$eval("#File1 .item", (rows) => {
      const row = rows.find((r) => r.textContent === "Combined Arms.txt");
      row.dispatchEvent(new PointerEvent("pointerdown", { pointerType: "touch", bubbles: true }));
      row.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true }));
    });
    assert.deepEqual(
      await page.$$eval("#File1 .item.chosen", (rows) => rows.map((r) => r.textContent)),
      ["Armor.txt", "Combined Arms.txt", "Infantry.txt", "readme.txt"],
    );
    await page.keyboard.press("Escape");
    await page.click("#File1 .item >> text=Combined Arms.txt", { modifiers: ["Control"] });
    await idle(page);
    await page.click("#File1 .item >> text=Infantry.txt", { button: "right" });
    await page.click("#createnest");
    const download = page.waitForEvent("download");
    assert.equal(await answer("Yes"), "Combine Files");
    assert.equal(await answer("OK", "Forces"), "Enter Filename");
    const file = await download;
    assert.equal(file.suggestedFilename(), "Forces.txt");
    // What happens in the browser: a download, the text shown; no editor opens.
    await page.waitForSelector("#MessageBox[open]");
    assert.match(await page.textContent("#MessageBox .boxtext"),
      /^Your browser downloads the Combine file, and the page will now show it\.\n[^]*open the folder again\.[^]*the the numbers/);
    assert.equal(await answer("OK"), "Check File");
    await page.waitForSelector("#TextWindow[open] .boxtitle >> text=Forces.txt");
    assert.equal(await page.textContent("#TextWindow .textbody"), "Armor.txt,1\nInfantry.txt,1\n");
    await context.close();
  });

  test("Create Nested File writes into a folder the browser may write to and asks before overwriting; edits show", async () => {
    const { page, context } = await openPage(browser, origin);
    // The page's own private folder stands in for one the user picked: the same API.
    await page.evaluate(async () => {
      const root = await navigator.storage.getDirectory();
      for (const [name, text] of [["Armor.txt", "Light tank,3\r\n"], ["Infantry.txt", "Rifle squad,2\r\n"]]) {
        const file = await (await root.getFileHandle(name, { create: true })).createWritable();
        await file.write(text);
        await file.close();
      }
      window.showDirectoryPicker = async () => root;
    });
    const stored = (name) => page.evaluate(async (n) => {
      const root = await navigator.storage.getDirectory();
      return (await (await root.getFileHandle(n)).getFile()).text();
    }, name);
    const build = async (typed, answers) => {
      await page.click("#File1 .item >> text=Infantry.txt", { button: "right" });
      await page.click("#createnest");
      const titles = [];
      for (const [button, text] of [["Yes"], ["OK", typed], ...answers]) {
        await page.waitForSelector("#MessageBox[open]");
        if (text !== undefined) await page.fill("#MessageBox .boxinput", text);
        titles.push(await page.textContent("#MessageBox .boxtitle"));
        await page.click(`#MessageBox .boxbuttons button[value="${button}"]`);
      }
      return titles;
    };
    await page.click("#OpenFolder");
    await page.waitForFunction(() => document.querySelectorAll("#File1 .item").length === 2);
    await choose(page, "Armor.txt");
    await page.click("#File1 .item >> text=Infantry.txt", { modifiers: ["Control"] });
    await idle(page);
    assert.deepEqual(await build("Forces", []), ["Combine Files", "Enter Filename"]);
    await page.waitForSelector("#MessageBox[open] .boxtitle >> text=Check File");
    assert.match(await page.textContent("#MessageBox .boxtext"),
      /^The Combine file is written into the folder, and the page will now show\nit\.[^]*Choose it in the file list/);
    await page.click('#MessageBox .boxbuttons button[value="OK"]');
    assert.equal(await stored("Forces.txt"), "Armor.txt,1\r\nInfantry.txt,1\r\n");
    await page.click("#TextWindow .textclose");
    await page.waitForFunction(() => [...document.querySelectorAll("#File1 .item")].some((r) => r.textContent === "Forces.txt"));
    await choose(page, "Armor.txt");
    await page.click("#File1 .item >> text=Infantry.txt", { modifiers: ["Control"] });
    await idle(page);
    await page.evaluate(async () => {
      const file = await (await (await navigator.storage.getDirectory()).getFileHandle("Forces.txt")).createWritable();
      await file.write("kept,1\r\n");
      await file.close();
    });
    assert.deepEqual(await build("Forces.txt", []), ["Combine Files", "Enter Filename"]);
    await page.waitForSelector("#MessageBox[open]");
    assert.equal(await page.textContent("#MessageBox .boxtext"), "Filename Forces.txt is already in use. Overwrite this file?");
    await page.click('#MessageBox .boxbuttons button[value="No"]');
    assert.equal(await stored("Forces.txt"), "kept,1\r\n");
    // A list edited since the folder was opened loads as it is now.
    await page.evaluate(async () => {
      const file = await (await (await navigator.storage.getDirectory()).getFileHandle("Armor.txt")).createWritable();
      await file.write("Light tank,3\r\nHeavy tank,5\r\n");
      await file.close();
    });
    await choose(page, "Infantry.txt");
    await choose(page, "Armor.txt");
    assert.deepEqual((await shownLines(page, "Avail")).slice(0, 2), ["Light tank\t3", "Heavy tank\t5"]);
    await context.close();
  });

  test("the core's interface checks a list as the roller does, its sub-files through the resolver", async () => {
    const { page, context } = await openPage(browser, origin);
    const lists = {
      "Bad.txt": "Scout car,\r\nScout car,4\r\nTank,0\r\nGun,-2\r\n",
      "Nest.txt": "bad.TXT,1\r\nGone.txt,2\r\n",
    };
    const dir = mkdtempSync(join(tmpdir(), "vlm-check-"));
    for (const [name, text] of Object.entries(lists)) writeFileSync(join(dir, name), text);
    for (const name of Object.keys(lists)) {
      const found = await page.evaluate(async ([lists, name]) => {
        const { Core } = await import("./core.js");
        const bytes = (n) => new TextEncoder().encode(lists[n]);
        const core = await Core.start({
          read: (path) => (lists[path.slice(1)] === undefined ? { status: 1 } : { status: 0, bytes: bytes(path.slice(1)) }),
          length: (path) => (lists[path.slice(1)] === undefined ? 0 : bytes(path.slice(1)).length),
          list: (folder) => (folder === "/" ? Object.keys(lists).map((n) => ({ name: n, folder: false })) : null),
        });
        return core.check("/" + name, "/");
      }, [lists, name]);
      let problems = "";
      try {
        roller(["--check", name], dir);
      } catch (e) {
        problems = e.stdout; // --check exits 1 when it found a problem
      }
      assert.notEqual(problems, "");
      // The page's folder is "/"; the roller's, run inside it, has no name.
      assert.equal(found.replaceAll("/", ""), problems, name);
    }
    rmSync(dir, { recursive: true, force: true });
    await context.close();
  });

  test("Print gives the desktop's document; nothing is asked of the network", async () => {
    const { page, requests, context } = await openPage(browser, origin, { query: "?seed=9" });
    await page.evaluate(() => { window.print = () => { document.body.dataset.printed = "yes"; }; });
    await choose(page, "Armor.txt");
    await setOption(page, "GroupOpt", true);
    await reRoll(page, 10);
    await page.click("#PrintButton");
    const listing = roller(["--seed", "9", "-n", "10", "-g", "Armor.txt"]);
    assert.equal(await page.textContent("#PrintDocument"), `Result of 10 using\nArmor.txt\n\n${listing}`);
    assert.equal(await page.getAttribute("body", "data-printed"), "yes");
    assert.deepEqual(requests.filter((url) => !url.startsWith(origin + "/")), []);
    await context.close();
  });
});
