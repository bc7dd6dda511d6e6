// The long jobs and the busy protocol: a load with the selection steps after it, Re-Roll,
// the Sort and Group toggles, and Cancel. The work is the worker's; the caption's
// progress comes from it as it goes.
import { Core, LoadOutcome } from "./core.js";
import { Cancelled, CoreWorker } from "./core_worker.js";
import { message } from "./dialogs.js";
import type { FileMap } from "./file_store.js";
import { Lines, linesFrom } from "./lines.js";
import type { OddsWindow } from "./odds_window.js";
import type { Request } from "./protocol.js";
import * as texts from "./texts.js";
import type { Controls } from "./window_controls.js";
import type { Folders } from "./vlm_folders.js";

// What the worker holds after the last job that ran to its end, so that a new worker
// (after a Cancel) is given back the same table and the same draws.
interface Kept {
  files: FileMap; // the folder shown
  table: { path: string; folder: string; files: FileMap } | null; // may be another folder's
  roll: { countText: string; seed: string } | null;
}

// What the window shows and holds, as a job may have to give it back.
interface Shown {
  caption: string;
  avail: Lines;
  listing: Lines;
  rollCount: number;
  itemCount: number;
  tableFile: string;
  kept: Kept;
}

export class Jobs {
  BusyFlag = false;
  private CancelFlag = false;
  private SortFlag = 0;
  private GroupFlag = 0;
  itemCount = 0;
  rollCount = 0;
  tableFile = "";
  listing = Lines.none;
  private kept: Kept = { files: new Map(), table: null, roll: null };
  private before!: Shown;
  private note = "";

  constructor(
    private readonly c: Controls,
    private readonly core: Core,
    private readonly worker: CoreWorker,
    private readonly folders: () => Folders,
    private readonly odds: OddsWindow,
    // A fixed seed (?seed= in the address): every Re-Roll is then the roller's with it.
    private readonly seed: bigint | null,
    private readonly optionsChanged: () => void,
  ) {
    this.before = this.shown();
  }

  private shown(): Shown {
    return {
      caption: this.c.caption,
      avail: this.c.Avail.shown,
      listing: this.listing,
      rollCount: this.rollCount,
      itemCount: this.itemCount,
      tableFile: this.tableFile,
      kept: { ...this.kept },
    };
  }

  useFiles(files: FileMap): void {
    this.kept.files = files;
    void this.worker.send({ kind: "files", files });
  }

  noteAfterJob(text: string): void {
    this.note = text;
  }

  private startJob(): void {
    this.before = this.shown();
    this.enterBusyState();
    this.CancelFlag = false;
  }

  private enterBusyState(): void {
    this.BusyFlag = true;
    this.c.PickButton.textContent = "Cancel";
    this.c.Frame.disabled = true;
  }

  private endJob(clearCancel: boolean): void {
    this.BusyFlag = false;
    if (clearCancel) this.CancelFlag = false;
    this.c.PickButton.textContent = "Re-Roll";
    this.c.Frame.disabled = false;
    if (this.note !== "") {
      this.c.Info.textContent = this.note;
      this.note = "";
    }
  }

  // Runs a job's steps; a Cancel ends them where they are.
  private async job(steps: () => Promise<void>, clearCancel: boolean): Promise<void> {
    try {
      await steps();
    } catch (e) {
      if (!(e instanceof Cancelled)) throw e;
    }
    this.endJob(clearCancel);
  }

  async File1_Click(): Promise<void> {
    const folders = this.folders();
    const name = folders.currentFileName();
    if (!name) return;
    if (name.toLowerCase() === "readme.txt") {
      return folders.showFile(name); // the help file is shown, never loaded
    }
    this.startJob();
    await this.job(async () => {
      // The files as they are now: a list edited since the folder was read would not read.
      await folders.reread();
      if (!this.CancelFlag) await this.ReadFile(folders.FolderPath + name);
      await this.selectSortShow();
    }, true);
  }

  private async ReadFile(path: string): Promise<void> {
    const folders = this.folders();
    const before = { avail: this.c.Avail.shown, caption: this.c.caption };
    this.c.Avail.showTexts(texts.loadingPlaceholder);
    const reply = await this.worker.send({ kind: "load", path, folder: folders.FolderPath });
    if (reply.kind !== "loaded") return;
    if (reply.outcome === LoadOutcome.unchanged || reply.outcome === LoadOutcome.outOfMemory) {
      // Nothing read, or memory ran out: what was shown stays.
      this.c.Avail.show(before.avail);
      this.c.caption = before.caption;
      return;
    }
    this.c.Avail.show(linesFrom(reply.avail!));
    this.c.Selected.showTexts([]);
    this.itemCount = reply.itemCount;
    this.tableFile = path.slice(path.lastIndexOf("/") + 1);
    this.kept.table = { path, folder: folders.FolderPath, files: folders.source.files };
    this.c.oddsmenu.disabled = this.itemCount === 0;
    this.odds.tableChanged(this.tableFile, this.itemCount);
  }

  private async step(placeholder: string[], request: Request): Promise<void> {
    this.c.Selected.showTexts(placeholder);
    await this.worker.send(request);
  }

  private async RollThem(seed: string): Promise<void> {
    await this.step(texts.placeholder("(Selecting Items)"), { kind: "roll", countText: this.c.NumUnits.value, seed });
  }

  private async SelectThem(): Promise<void> {
    const base = this.c.caption;
    await this.step(texts.placeholder("(Selecting Items)"), { kind: "select", caption: base });
    this.c.caption = base;
  }

  private async SortThem(): Promise<void> {
    const base = this.c.caption;
    this.c.caption = base + " (Sorting)";
    await this.step(texts.placeholder("(Sorting Items)"), { kind: "order", sorted: this.c.SortOpt.checked, caption: base });
    this.c.caption = base;
  }

  private async ShowThem(): Promise<void> {
    const base = this.c.caption;
    this.c.Selected.showTexts(texts.listingPlaceholder);
    const reply = await this.worker.send({ kind: "list", grouped: this.GroupFlag !== 0, caption: base });
    if (reply.kind === "listed") {
      this.listing = linesFrom(reply.listing);
      this.rollCount = reply.rollCount;
      this.c.Selected.show(this.listing);
    }
    this.c.caption = base;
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
    if (this.core.countAboveLimit(this.c.NumUnits.value)) this.c.NumUnits.value = "1000000";
    if (this.BusyFlag) {
      return this.cancel();
    }
    if (this.itemCount === 0) return;
    this.startJob();
    const seed = this.newSeed();
    await this.job(async () => {
      await this.RollThem(seed);
      await this.selectSortShow();
      this.kept.roll = { countText: this.c.NumUnits.value, seed };
    }, true);
  }

  async SortOpt_Click(): Promise<void> {
    this.SortFlag = this.c.SortOpt.checked ? 1 : 0;
    if (this.SortFlag === 0) {
      if (this.c.GroupOpt.checked) {
        // Unchecking Sort unchecks Group, whose handler runs to its end first.
        this.c.GroupOpt.checked = false;
        await this.GroupOpt_Click();
      }
      this.GroupFlag = 0;
    }
    this.startJob();
    await this.job(async () => {
      await this.SortThem();
      await this.ShowThem();
    }, false);
    this.optionsChanged();
  }

  async GroupOpt_Click(): Promise<void> {
    const sortWasOff = this.c.GroupOpt.checked && !this.c.SortOpt.checked;
    if (sortWasOff) this.CancelFlag = false;
    else this.startJob();
    this.GroupFlag = this.c.GroupOpt.checked ? 1 : 0;
    await this.job(async () => {
      if (this.GroupFlag === 1) {
        this.SortFlag = 1;
        if (sortWasOff) {
          // Grouping needs equal selections side by side: Sort is turned on, its
          // handler running as a job of its own.
          this.c.SortOpt.checked = true;
          await this.SortOpt_Click();
          this.enterBusyState();
        }
      }
      if (!this.CancelFlag) await this.SortThem();
      if (!this.CancelFlag) await this.ShowThem();
    }, false);
    this.optionsChanged();
  }

  // Cancel: the worker is stopped at once and a new one is given what the last finished
  // jobs left. The lists, the caption and the listing stay as they were before the job.
  private cancel(): void {
    this.CancelFlag = true;
    const b = this.before;
    this.c.caption = b.caption;
    this.c.Avail.show(b.avail);
    this.listing = b.listing;
    this.c.Selected.show(b.listing);
    this.rollCount = b.rollCount;
    this.itemCount = b.itemCount;
    this.tableFile = b.tableFile;
    this.kept = b.kept;
    this.c.oddsmenu.disabled = this.itemCount === 0;
    this.restartWorker();
    this.odds.tableChanged(this.tableFile, this.itemCount);
  }

  private restartWorker(): void {
    this.worker.cancel();
    const k = this.kept;
    if (k.table) {
      void this.worker.send({ kind: "files", files: k.table.files });
      void this.worker.send({ kind: "load", path: k.table.path, folder: k.table.folder, quiet: true });
    }
    void this.worker.send({ kind: "files", files: k.files });
    if (k.roll) void this.worker.send({ kind: "roll", ...k.roll, quiet: true });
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
      this.c.Avail.show(Lines.none);
      this.c.Selected.show(Lines.none);
      this.c.caption = texts.programCaption;
      this.c.oddsmenu.disabled = true;
      this.restartWorker();
    }
    void message(texts.programCaption, `The job could not be finished: ${error}`);
  }
}
