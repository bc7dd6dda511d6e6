// The page's window: the same controls, texts and behaviour as the desktop window, with
// its long jobs in the worker. The procedures keep the desktop's names.
import { Core, LoadOutcome } from "./core.js";
import { Cancelled, CoreWorker } from "./core_worker.js";
import { beep, input, message, question, showText } from "./dialogs.js";
import { folderContents, type FileMap } from "./file_store.js";
import { download, fromDrop, fromFolderInput, hasFolderAccess, pickFolder, samples, type Source } from "./folders.js";
import { hintTexts } from "./hints.js";
import { LineView, NameList, tabbedCells } from "./line_view.js";
import { Lines, linesFrom } from "./lines.js";
import { OddsWindow } from "./odds_window.js";
import { printListing } from "./print.js";
import type { Reply, Request } from "./protocol.js";
import { readSettings, writeSettings } from "./settings.js";
import * as texts from "./texts.js";

const byId = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

// What the worker holds after the last job that ran to its end, so that a new worker
// (after a Cancel) is given back the same table and the same draws.
interface Kept {
  files: FileMap; // the folder shown
  table: { path: string; folder: string; files: FileMap } | null; // may be another folder's
  roll: { countText: string; seed: string } | null;
}

export class VLM {
  private readonly Caption = byId("Caption");
  private readonly Frame = byId<HTMLFieldSetElement>("Frame");
  private readonly PickButton = byId<HTMLButtonElement>("PickButton");
  private readonly NumUnits = byId<HTMLInputElement>("NumUnits");
  private readonly SortOpt = byId<HTMLInputElement>("SortOpt");
  private readonly GroupOpt = byId<HTMLInputElement>("GroupOpt");
  private readonly Drive1 = byId<HTMLSelectElement>("Drive1");
  private readonly Info = byId("Info");
  private readonly editmenu = byId("editmenu");
  private readonly Dir1 = new NameList(byId("Dir1"), false);
  private readonly File1 = new NameList(byId("File1"), true);
  private readonly Avail = new LineView(byId("Avail"), tabbedCells);
  private readonly Selected = new LineView(byId("Selected"));
  private readonly odds: OddsWindow;

  private sources: Source[] = [];
  private source!: Source;
  private FolderPath = "/";
  private dirPaths: string[] = [];
  private BusyFlag = false;
  private CancelFlag = false;
  private SortFlag = 0;
  private GroupFlag = 0;
  private itemCount = 0;
  private rollCount = 0;
  private tableFile = "";
  private listing = Lines.none;
  private kept: Kept = { files: new Map(), table: null, roll: null };
  private readonly settings = readSettings();

  constructor(
    private readonly core: Core,
    private readonly worker: CoreWorker,
    // A fixed seed (?seed= in the address): every Re-Roll is then the roller's with it.
    private readonly seed: bigint | null,
  ) {
    this.odds = new OddsWindow(
      worker,
      () => this.NumUnits.value,
      () => core.count(this.NumUnits.value),
    );
  }

  // Start-up: the samples in the lists, the options and the count as they were left.
  async Form_Load(): Promise<void> {
    this.wire();
    this.Caption.textContent = texts.programCaption;
    document.title = texts.programCaption;
    this.NumUnits.value = this.settings.count;
    document.documentElement.style.setProperty("--left", `${this.settings.divRatio * 100}%`);
    this.addSource(await samples());
    if (this.settings.lastFolder && this.settings.lastFolder !== "Samples") {
      // A folder cannot be opened again without the user: its entry asks for it.
      const again = document.createElement("option");
      again.value = "again";
      again.textContent = `${this.settings.lastFolder} (open again)`;
      this.Drive1.append(again);
    }
    // Sort before Group; each handler saves the options as they then stand.
    const { sort, group } = this.settings;
    if (sort === 1) {
      this.SortOpt.checked = true;
      await this.SortOpt_Click();
    }
    if (group === 1) {
      this.GroupOpt.checked = true;
      await this.GroupOpt_Click();
    }
    byId("File1").focus();
  }

  // ---- wiring
  private wire(): void {
    this.PickButton.addEventListener("click", () => void this.PickButton_Click());
    byId("CopyButton").addEventListener("click", () => void this.CopyButton_Click());
    byId("PrintButton").addEventListener("click", () => this.PrintButton_Click());
    this.SortOpt.addEventListener("change", () => void this.SortOpt_Click());
    this.GroupOpt.addEventListener("change", () => void this.GroupOpt_Click());
    this.Drive1.addEventListener("change", () => void this.Drive1_Change());
    byId("OpenFolder").addEventListener("click", () => void this.openFolder());
    byId<HTMLInputElement>("FolderInput").addEventListener("change", (e) => {
      const picked = fromFolderInput((e.target as HTMLInputElement).files!);
      if (picked) this.addSource(picked);
    });
    this.Dir1.onOpen = (i) => this.Dir1_Change(this.dirPaths[i]);
    this.File1.onChoose = () => void this.File1_Click();
    byId("File1").addEventListener("contextmenu", (e) => this.File1_MouseDown(e));
    this.NumUnits.addEventListener("keydown", (e) => this.NumUnits_KeyPress(e));
    // The click that brings the focus selects the whole count, as Tab does, so that
    // typing replaces it; it does not put the caret at the click.
    let focusedByMouse = false;
    this.NumUnits.addEventListener("mousedown", () => (focusedByMouse = document.activeElement !== this.NumUnits));
    this.NumUnits.addEventListener("mouseup", (e) => {
      if (focusedByMouse) e.preventDefault();
      focusedByMouse = false;
    });
    this.NumUnits.addEventListener("blur", () => this.NumUnits_LostFocus());
    this.NumUnits.addEventListener("input", () => this.odds.follow());
    const menu: Record<string, () => void> = {
      openfoldermenu: () => void this.openFolder(),
      printmenu: () => this.printmenu_Click(),
      exitmenu: () => this.exitmenu_Click(),
      copymenu: () => void this.copymenu_Click(),
      oddsmenu: () => void this.oddsmenu_Click(),
      readmemenu: () => void this.readmemenu_Click(),
      CreditsMenu: () => void message(texts.creditsTitle, texts.creditsText),
      aboutmenu: () => this.aboutmenu_Click(),
      editfilemenu: () => void this.editfilemenu_Click(),
      createnest: () => void this.createnest_Click(),
    };
    for (const [id, handler] of Object.entries(menu)) {
      byId(id).addEventListener("click", () => {
        this.closeMenus();
        handler();
      });
    }
    document.querySelectorAll<HTMLElement>(".menutitle").forEach((title) =>
      title.addEventListener("click", () => {
        const menu = title.parentElement!;
        const open = !menu.classList.contains("open");
        this.closeMenus();
        menu.classList.toggle("open", open);
      }),
    );
    document.addEventListener("mousedown", (e) => {
      if (!(e.target as HTMLElement).closest(".menu, .popup")) this.closeMenus();
    });
    document.addEventListener("focusin", (e) => this.showHint(e.target as HTMLElement));
    document.addEventListener("keydown", (e) => this.keyDown(e));
    window.addEventListener("pagehide", () => this.Form_QueryUnload());
    document.addEventListener("visibilitychange", () => document.hidden && this.Form_QueryUnload());
    this.watchDrops();
    this.watchSeparator();
  }

  private closeMenus(): void {
    document.querySelectorAll(".menu.open").forEach((m) => m.classList.remove("open"));
    this.editmenu.hidden = true;
  }

  private keyDown(e: KeyboardEvent): void {
    if (document.querySelector("dialog[open]:modal")) return;
    const chord = e.ctrlKey || e.metaKey;
    const key = e.key.toLowerCase();
    if (e.key === "F1") {
      e.preventDefault();
      void this.readmemenu_Click();
    } else if (chord && key === "c" && !window.getSelection()?.toString()) {
      e.preventDefault();
      void this.copymenu_Click();
    } else if (chord && key === "p") {
      e.preventDefault();
      this.printmenu_Click();
    } else if (chord && key === "q") {
      e.preventDefault();
      this.exitmenu_Click();
    } else if (e.key === "Escape") {
      this.closeMenus();
    } else if ((e.key === "ContextMenu" || (e.shiftKey && e.key === "F10")) && document.activeElement?.id === "File1") {
      e.preventDefault();
      const row = byId("File1").querySelector(".item.current") ?? byId("File1");
      const box = row.getBoundingClientRect();
      this.popUpEditMenu(box.left + 10, box.bottom);
    } else if (e.key === "Enter" && !chord && !e.shiftKey && !e.altKey) {
      const focus = document.activeElement as HTMLElement | null;
      if (focus?.id === "Dir1") {
        if (this.Dir1.current >= 0) this.Dir1_Change(this.dirPaths[this.Dir1.current]);
      } else if (!(focus instanceof HTMLButtonElement) && !focus?.closest(".menu, .popup")) {
        // Re-Roll is the window's default button.
        e.preventDefault();
        this.PickButton.click();
      }
    }
  }

  private showHint(control: HTMLElement): void {
    const text = hintTexts[control.id];
    if (text === undefined) return;
    if (control.id === "File1") void this.CheckFiles();
    if (control.id === "NumUnits") this.NumUnits.select();
    this.Info.textContent = text;
  }

  // ---- folders and files
  private addSource(source: Source): void {
    this.sources.push(source);
    const option = document.createElement("option");
    option.value = String(this.sources.length - 1);
    option.textContent = source.name;
    this.Drive1.querySelector('option[value="again"]')?.remove();
    this.Drive1.append(option);
    this.Drive1.value = option.value;
    void this.Drive1_Change();
  }

  private async openFolder(): Promise<void> {
    if (this.BusyFlag) return beep();
    if (hasFolderAccess()) {
      const picked = await pickFolder();
      if (picked) this.addSource(picked);
    } else {
      byId<HTMLInputElement>("FolderInput").click();
    }
  }

  private watchDrops(): void {
    document.addEventListener("dragover", (e) => e.preventDefault());
    document.addEventListener("drop", (e) => {
      e.preventDefault();
      if (this.BusyFlag) return beep();
      if (e.dataTransfer) void fromDrop(e.dataTransfer).then((s) => s && this.addSource(s));
    });
  }

  async Drive1_Change(): Promise<void> {
    if (this.Drive1.value === "again") {
      this.Drive1.value = String(this.sources.indexOf(this.source));
      return this.openFolder();
    }
    this.source = this.sources[Number(this.Drive1.value)];
    this.kept.files = this.source.files;
    void this.worker.send({ kind: "files", files: this.source.files });
    this.Dir1_Change("/");
  }

  // The folder list shows the path from the top of the folder down to the open one, then
  // the open one's folders; opening one (double-click, Enter) goes there.
  Dir1_Change(folder: string): void {
    this.FolderPath = folder;
    const parts = folder.split("/").filter((p) => p !== "");
    const { folders } = folderContents(this.source.files, folder);
    const sorted = folders.sort(personOrder);
    this.dirPaths = ["/", ...parts.map((_, i) => "/" + parts.slice(0, i + 1).join("/") + "/"), ...sorted.map((f) => folder + f + "/")];
    const names = [this.source.name, ...parts, ...sorted];
    const classes = names.map((_, i) => (i === parts.length ? "folder open" : "folder"));
    this.Dir1.set(names.map((n, i) => "  ".repeat(Math.min(i, parts.length + 1)) + n), classes);
    this.Dir1.current = parts.length;
    this.fillFile1();
    this.settings.lastFolder = this.source.name;
    writeSettings(this.settings);
  }

  private fillFile1(): void {
    const { files } = folderContents(this.source.files, this.FolderPath);
    this.File1.set(files.filter((f) => /\.txt$/i.test(f)).sort(personOrder));
  }

  // A folder the browser can read again shows the files made or removed since.
  async CheckFiles(): Promise<void> {
    if (!this.source?.reread || this.BusyFlag) return;
    const files = await this.source.reread();
    const count = folderContents(files, this.FolderPath).files.filter((f) => /\.txt$/i.test(f)).length;
    this.source.files = files;
    this.kept.files = files;
    void this.worker.send({ kind: "files", files });
    if (count !== this.File1.names.length) this.fillFile1();
  }

  private currentFileName(): string {
    return this.File1.current >= 0 ? this.File1.names[this.File1.current] : "";
  }

  async File1_Click(): Promise<void> {
    const name = this.currentFileName();
    if (!name) return;
    if (name.toLowerCase() === "readme.txt") {
      return this.showFile(name);
    }
    this.startJob();
    try {
      await this.ReadFile(this.FolderPath + name);
      await this.selectSortShow();
    } catch (e) {
      if (!(e instanceof Cancelled)) throw e;
    }
    this.endJob(true);
  }

  private File1_MouseDown(e: MouseEvent): void {
    e.preventDefault();
    if (this.BusyFlag) return beep();
    const index = this.File1.indexAt(e.target);
    if (index >= 0 && !this.File1.chosenIndexes().includes(index)) this.File1.pick(index);
    this.popUpEditMenu(e.clientX, e.clientY);
  }

  private popUpEditMenu(x: number, y: number): void {
    this.editmenu.style.left = `${x}px`;
    this.editmenu.style.top = `${y}px`;
    this.editmenu.hidden = false;
    (this.editmenu.querySelector("button") as HTMLButtonElement).focus();
  }

  private async editfilemenu_Click(): Promise<void> {
    if (this.BusyFlag) return beep();
    const name = this.currentFileName();
    if (name && this.source.files.has(this.FolderPath + name)) await this.showFile(name);
  }

  // The desktop opens a file in the text editor; the page shows its text.
  private async showFile(name: string): Promise<void> {
    const blob = this.source.files.get(this.FolderPath + name);
    if (blob) showText(name, decodeText(new Uint8Array(await blob.arrayBuffer())));
  }

  // ---- the jobs
  private startJob(): void {
    this.before = {
      caption: this.Caption.textContent ?? "",
      avail: this.Avail.shown,
      listing: this.listing,
      rollCount: this.rollCount,
      itemCount: this.itemCount,
      tableFile: this.tableFile,
      kept: { ...this.kept },
    };
    this.enterBusyState();
    this.CancelFlag = false;
  }

  private enterBusyState(): void {
    this.BusyFlag = true;
    this.PickButton.textContent = "Cancel";
    this.Frame.disabled = true;
  }

  private endJob(clearCancel: boolean): void {
    this.BusyFlag = false;
    if (clearCancel) this.CancelFlag = false;
    this.PickButton.textContent = "Re-Roll";
    this.Frame.disabled = false;
  }

  showCaption(text: string): void {
    this.setCaption(text);
  }

  private setCaption(text: string): void {
    this.Caption.textContent = text;
    document.title = text;
  }

  private async ask(request: Request): Promise<Reply> {
    return this.worker.send(request);
  }

  async ReadFile(path: string): Promise<void> {
    const before = { avail: this.Avail.shown, caption: this.Caption.textContent ?? "" };
    this.Avail.showTexts(texts.loadingPlaceholder);
    const reply = await this.ask({ kind: "load", path, folder: this.FolderPath, caption: before.caption });
    if (reply.kind !== "loaded") return;
    if (reply.outcome === LoadOutcome.unchanged || reply.outcome === LoadOutcome.outOfMemory) {
      // Nothing read, or memory ran out: what was shown stays.
      this.Avail.show(before.avail);
      this.setCaption(before.caption);
      return;
    }
    this.Avail.show(linesFrom(reply.avail!));
    this.Selected.showTexts([]);
    this.itemCount = reply.itemCount;
    this.tableFile = path.slice(path.lastIndexOf("/") + 1);
    this.kept.table = { path, folder: this.FolderPath, files: this.source.files };
    byId<HTMLButtonElement>("oddsmenu").disabled = this.itemCount === 0;
    this.odds.tableChanged(this.tableFile, this.itemCount);
  }

  private async RollThem(seed: string): Promise<void> {
    this.Selected.showTexts(texts.placeholder("(Selecting Items)"));
    await this.ask({ kind: "roll", countText: this.NumUnits.value, seed, caption: "" });
  }

  private async SelectThem(): Promise<void> {
    const base = this.Caption.textContent ?? "";
    this.Selected.showTexts(texts.placeholder("(Selecting Items)"));
    await this.ask({ kind: "select", caption: base });
    this.setCaption(base);
  }

  private async SortThem(): Promise<void> {
    this.Selected.showTexts(texts.placeholder("(Sorting Items)"));
    const base = this.Caption.textContent ?? "";
    this.setCaption(base + " (Sorting)");
    await this.ask({ kind: "order", sorted: this.SortOpt.checked, caption: base });
    this.setCaption(base);
  }

  private async ShowThem(): Promise<void> {
    const base = this.Caption.textContent ?? "";
    this.Selected.showTexts(texts.listingPlaceholder);
    const reply = await this.ask({ kind: "list", grouped: this.GroupFlag !== 0, caption: base });
    if (reply.kind === "listed") {
      this.listing = linesFrom(reply.listing);
      this.rollCount = reply.rollCount;
      this.Selected.show(this.listing);
    }
    this.setCaption(base);
  }

  private async selectSortShow(): Promise<void> {
    for (const step of [() => this.SelectThem(), () => this.SortThem(), () => this.ShowThem()]) {
      if (!this.CancelFlag) await step();
    }
  }

  private newSeed(): string {
    if (this.seed !== null) return this.seed.toString();
    const words = crypto.getRandomValues(new Uint32Array(2));
    return ((BigInt(words[0]) << 32n) | BigInt(words[1])).toString();
  }

  async PickButton_Click(): Promise<void> {
    if (this.core.countAboveLimit(this.NumUnits.value)) this.NumUnits.value = "1000000";
    if (this.BusyFlag) {
      return this.cancel();
    }
    if (this.itemCount === 0) return;
    this.startJob();
    const seed = this.newSeed();
    try {
      await this.RollThem(seed);
      await this.selectSortShow();
      this.kept.roll = { countText: this.NumUnits.value, seed };
    } catch (e) {
      if (!(e instanceof Cancelled)) throw e;
    }
    this.endJob(true);
  }

  // Cancel: the worker is stopped at once and a new one is given what the last finished
  // jobs left. The lists, the caption and the listing stay as they were before the job.
  private cancel(): void {
    this.CancelFlag = true;
    const b = this.before;
    this.setCaption(b.caption);
    this.Avail.show(b.avail);
    this.listing = b.listing;
    this.Selected.show(b.listing);
    this.rollCount = b.rollCount;
    this.itemCount = b.itemCount;
    this.tableFile = b.tableFile;
    this.kept = b.kept;
    byId<HTMLButtonElement>("oddsmenu").disabled = this.itemCount === 0;
    this.restartWorker();
  }

  private restartWorker(): void {
    this.worker.cancel();
    this.restore();
  }

  // What the window showed and the worker held when the running job started.
  private before = {
    caption: texts.programCaption,
    avail: Lines.none,
    listing: Lines.none,
    rollCount: 0,
    itemCount: 0,
    tableFile: "",
    kept: this.kept,
  };

  private restore(): void {
    const k = this.kept;
    if (k.table) {
      void this.worker.send({ kind: "files", files: k.table.files });
      void this.worker.send({ kind: "load", path: k.table.path, folder: k.table.folder, caption: "", quiet: true });
    }
    void this.worker.send({ kind: "files", files: k.files });
    if (k.roll) void this.worker.send({ kind: "roll", ...k.roll, caption: "", quiet: true });
    if (k.table) void this.worker.send({ kind: "select", caption: "", quiet: true });
  }

  // The core stopped on an error. In a job, the job ends as if cancelled; between jobs
  // (giving a new worker the table failed too) the worker and the window start empty.
  workerFailed(error: string): void {
    if (this.BusyFlag) {
      this.cancel();
    } else {
      this.kept = { files: this.kept.files, table: null, roll: null };
      this.itemCount = 0;
      this.rollCount = 0;
      this.listing = Lines.none;
      this.Avail.show(Lines.none);
      this.Selected.show(Lines.none);
      this.setCaption(texts.programCaption);
      this.restartWorker();
    }
    void message(texts.programCaption, `The job could not be finished: ${error}`);
  }

  async SortOpt_Click(): Promise<void> {
    this.SortFlag = this.SortOpt.checked ? 1 : 0;
    if (this.SortFlag === 0) {
      if (this.GroupOpt.checked) {
        // Unchecking Sort unchecks Group, whose handler runs to its end first.
        this.GroupOpt.checked = false;
        await this.GroupOpt_Click();
      }
      this.GroupFlag = 0;
    }
    this.startJob();
    try {
      await this.SortThem();
      await this.ShowThem();
    } catch (e) {
      if (!(e instanceof Cancelled)) throw e;
    }
    this.endJob(false);
    this.saveOptions();
  }

  async GroupOpt_Click(): Promise<void> {
    const sortWasOff = this.GroupOpt.checked && !this.SortOpt.checked;
    if (sortWasOff) this.CancelFlag = false;
    else this.startJob();
    this.GroupFlag = this.GroupOpt.checked ? 1 : 0;
    try {
      if (this.GroupFlag === 1) {
        this.SortFlag = 1;
        if (sortWasOff) {
          // Grouping needs equal selections side by side: Sort is turned on, its
          // handler running as a job of its own.
          this.SortOpt.checked = true;
          await this.SortOpt_Click();
          this.enterBusyState();
        }
      }
      if (!this.CancelFlag) await this.SortThem();
      if (!this.CancelFlag) await this.ShowThem();
    } catch (e) {
      if (!(e instanceof Cancelled)) throw e;
    }
    this.endJob(false);
    this.saveOptions();
  }

  private NumUnits_KeyPress(e: KeyboardEvent): void {
    // Only digits and Backspace are typed; keys that are no characters (arrows, Tab,
    // Enter, shortcuts) are left alone.
    if (e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey && !/[0-9]/.test(e.key)) {
      e.preventDefault();
    }
  }

  private NumUnits_LostFocus(): void {
    if (this.core.countAboveLimit(this.NumUnits.value)) this.NumUnits.value = "1000000";
    this.settings.count = this.NumUnits.value;
    writeSettings(this.settings);
  }

  private saveOptions(): void {
    this.settings.sort = this.SortOpt.checked ? 1 : 0;
    this.settings.group = this.GroupOpt.checked ? 1 : 0;
    writeSettings(this.settings);
  }

  // ---- output, help and the Combine builder
  async CopyButton_Click(): Promise<void> {
    this.Frame.disabled = true;
    const text = this.listing.text();
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      copyByCommand(text);
    }
    this.Frame.disabled = this.BusyFlag;
  }

  private async copymenu_Click(): Promise<void> {
    if (this.BusyFlag) return beep();
    await this.CopyButton_Click();
  }

  PrintButton_Click(): void {
    if (this.rollCount === 0) return;
    printListing(this.rollCount, this.currentFileName(), this.listing);
  }

  private printmenu_Click(): void {
    if (this.BusyFlag) return beep();
    this.PrintButton_Click();
  }

  private aboutmenu_Click(): void {
    if (this.BusyFlag) return beep();
    void message(texts.aboutTitle, texts.aboutText);
  }

  private async readmemenu_Click(): Promise<void> {
    if (this.BusyFlag) return beep();
    const text = await (await fetch("samples/readme.txt")).arrayBuffer();
    showText("readme.txt", decodeText(new Uint8Array(text)));
  }

  private exitmenu_Click(): void {
    this.Form_QueryUnload();
    window.close();
  }

  Form_QueryUnload(): void {
    this.settings.count = this.NumUnits.value;
    this.saveOptions();
  }

  private async oddsmenu_Click(): Promise<void> {
    if (this.BusyFlag) return beep();
    if (this.itemCount === 0) return;
    await this.odds.open(this.tableFile);
  }

  private async createnest_Click(): Promise<void> {
    if (this.BusyFlag) return beep();
    const c = texts.combine;
    const names = this.File1.chosenIndexes()
      .map((i) => this.File1.names[i])
      .filter((n) => n.toLowerCase() !== "readme.txt");
    if (names.length < 2) return message(c.tooFewTitle, c.tooFewText);
    if (!(await question(c.confirmTitle, c.confirm(names.length)))) return;
    const typed = await input(c.nameTitle, c.namePrompt);
    if (typed === "") return;
    const name = this.core.nestedFileName(typed);
    const path = this.FolderPath + name;
    if ((await this.source.exists(path)) && !(await question(c.overwriteTitle, c.overwrite(name)))) return;
    const content = names.map((n) => `${n},1\r\n`).join("");
    if (!(this.source.write && (await this.source.write(path, content)))) {
      download(name, content);
    }
    await message(c.doneTitle, c.doneText);
    showText(name, content);
    if (this.source.reread) await this.CheckFiles();
  }

  // ---- the separator
  private watchSeparator(): void {
    const div = byId("Div");
    div.addEventListener("pointerdown", (e) => {
      if (this.BusyFlag) return beep();
      div.setPointerCapture(e.pointerId);
      const move = (m: PointerEvent) => this.placeSeparator(m.clientX);
      const up = () => {
        div.removeEventListener("pointermove", move);
        writeSettings(this.settings);
      };
      div.addEventListener("pointermove", move);
      div.addEventListener("pointerup", up, { once: true });
    });
  }

  // The left column keeps at least 2000 twips and the right side 5060, as on the desktop
  // (15 twips a pixel), the left's minimum winning in a window too narrow for both.
  private placeSeparator(x: number): void {
    const width = byId("client").clientWidth;
    const left = Math.max(133, Math.min(x, width - 337));
    this.settings.divRatio = left / width;
    document.documentElement.style.setProperty("--left", `${this.settings.divRatio * 100}%`);
  }
}

function personOrder(a: string, b: string): number {
  return a.localeCompare(b, undefined, { numeric: true, sensitivity: "base" }) || (a < b ? -1 : a > b ? 1 : 0);
}

// UTF-8 when the bytes are, else Windows-1252, as the loader reads a file.
function decodeText(bytes: Uint8Array): string {
  try {
    return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
  } catch {
    return new TextDecoder("windows-1252").decode(bytes);
  }
}

function copyByCommand(text: string): void {
  const area = document.createElement("textarea");
  area.value = text;
  document.body.append(area);
  area.select();
  document.execCommand("copy");
  area.remove();
}
