// The page's window: the same controls, texts and behaviour as the desktop window, with
// its long jobs in the worker. The procedures keep the desktop's names; the folder lists,
// the jobs and the commands each have a file of their own.
import type { Core } from "./core.js";
import type { CoreWorker } from "./core_worker.js";
import { beep } from "./dialogs.js";
import { samples } from "./folders.js";
import { hintTexts } from "./hints.js";
import { OddsWindow } from "./odds_window.js";
import { readSettings, writeSettings } from "./settings.js";
import * as texts from "./texts.js";
import { byId, Controls } from "./window_controls.js";
import { Commands } from "./vlm_commands.js";
import { Folders } from "./vlm_folders.js";
import { Jobs } from "./vlm_jobs.js";

export class VLM {
  private readonly c = new Controls();
  private readonly settings = readSettings();
  private readonly jobs: Jobs;
  private readonly folders: Folders;
  private readonly commands: Commands;

  constructor(private readonly core: Core, worker: CoreWorker, seed: bigint | null) {
    const odds = new OddsWindow(worker, () => this.c.NumUnits.value, () => core.count(this.c.NumUnits.value));
    this.jobs = new Jobs(this.c, core, worker, () => this.folders, odds, seed, () => this.saveOptions());
    this.folders = new Folders(this.c, this.settings, () => this.jobs.BusyFlag, (files) => this.jobs.useFiles(files));
    this.commands = new Commands(this.c, core, this.jobs, this.folders, odds);
    this.c.NumUnits.addEventListener("input", () => odds.follow());
  }

  showCaption(text: string): void {
    this.c.caption = text;
  }

  // Said on the hint line when the job is over, after the focus has settled.
  noteAfterJob(text: string): void {
    this.jobs.noteAfterJob(text);
  }

  workerFailed(error: string): void {
    this.jobs.workerFailed(error);
  }

  // Start-up: the samples in the lists, the options and the count as they were left.
  async Form_Load(): Promise<void> {
    this.wire();
    this.c.caption = texts.programCaption;
    this.c.NumUnits.value = this.settings.count;
    document.documentElement.style.setProperty("--left", `${this.settings.divRatio * 100}%`);
    this.folders.addSource(await samples());
    if (this.settings.lastFolder && this.settings.lastFolder !== "Samples") {
      this.folders.offerAgain(this.settings.lastFolder);
    }
    // Sort before Group; each handler saves the options as they then stand.
    const { sort, group } = this.settings;
    if (sort === 1) {
      this.c.SortOpt.checked = true;
      await this.jobs.SortOpt_Click();
    }
    if (group === 1) {
      this.c.GroupOpt.checked = true;
      await this.jobs.GroupOpt_Click();
    }
    byId("File1").focus();
  }

  Form_QueryUnload(): void {
    this.settings.count = this.c.NumUnits.value;
    this.saveOptions();
  }

  private saveOptions(): void {
    this.settings.sort = this.c.SortOpt.checked ? 1 : 0;
    this.settings.group = this.c.GroupOpt.checked ? 1 : 0;
    writeSettings(this.settings);
  }

  private wire(): void {
    const { c, jobs, commands } = this;
    c.PickButton.addEventListener("click", () => void jobs.PickButton_Click());
    byId("CopyButton").addEventListener("click", () => void commands.CopyButton_Click());
    byId("PrintButton").addEventListener("click", () => commands.PrintButton_Click());
    c.SortOpt.addEventListener("change", () => void jobs.SortOpt_Click());
    c.GroupOpt.addEventListener("change", () => void jobs.GroupOpt_Click());
    c.File1.onChoose = () => void jobs.File1_Click();
    this.wireCount();
    const menu: Record<string, () => void> = {
      openfoldermenu: () => void this.folders.openFolder(),
      printmenu: () => commands.printmenu_Click(),
      exitmenu: () => this.exitmenu_Click(),
      copymenu: () => void commands.copymenu_Click(),
      oddsmenu: () => void commands.oddsmenu_Click(),
      readmemenu: () => void commands.readmemenu_Click(),
      CreditsMenu: () => commands.CreditsMenu_Click(),
      aboutmenu: () => commands.aboutmenu_Click(),
      editfilemenu: () => void this.folders.editfilemenu_Click(),
      createnest: () => void commands.createnest_Click(),
    };
    for (const [id, handler] of Object.entries(menu)) {
      byId(id).addEventListener("click", () => {
        this.closeMenus();
        handler();
      });
    }
    document.querySelectorAll<HTMLElement>(".menutitle").forEach((title) =>
      title.addEventListener("click", () => {
        const open = !title.parentElement!.classList.contains("open");
        this.closeMenus();
        title.parentElement!.classList.toggle("open", open);
        if (open) title.parentElement!.querySelector<HTMLButtonElement>(".menuitems button:not(:disabled)")?.focus();
      }),
    );
    // Up and Down move through an open menu's items, Enter chooses one.
    document.querySelectorAll<HTMLElement>(".menuitems, .popup").forEach((menu) =>
      menu.addEventListener("keydown", (e) => {
        const items = [...menu.querySelectorAll<HTMLButtonElement>("button:not(:disabled)")];
        const at = items.indexOf(document.activeElement as HTMLButtonElement);
        const step = e.key === "ArrowDown" ? 1 : e.key === "ArrowUp" ? -1 : 0;
        if (step !== 0 && items.length > 0) {
          e.preventDefault();
          items[(at + step + items.length) % items.length].focus();
        }
      }),
    );
    document.addEventListener("mousedown", (e) => {
      if (!(e.target as HTMLElement).closest(".menu, .popup")) this.closeMenus();
    });
    document.addEventListener("focusin", (e) => {
      const control = e.target as HTMLElement;
      if (!control.closest(".menu, .popup")) this.focusBeforeMenu = control;
      this.showHint(control);
    });
    document.addEventListener("keydown", (e) => this.keyDown(e));
    window.addEventListener("pagehide", () => this.Form_QueryUnload());
    document.addEventListener("visibilitychange", () => document.hidden && this.Form_QueryUnload());
    this.watchSeparator();
  }

  // The count box takes only digits and Backspace as typed (a paste is not filtered) and
  // is clamped to a million when it loses the focus.
  private wireCount(): void {
    const box = this.c.NumUnits;
    box.addEventListener("keydown", (e) => {
      if (e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey && !/[0-9]/.test(e.key)) {
        e.preventDefault();
      }
    });
    // The click that brings the focus selects the whole count, as Tab does, so that
    // typing replaces it; it does not put the caret at the click.
    let focusedByMouse = false;
    box.addEventListener("mousedown", () => (focusedByMouse = document.activeElement !== box));
    box.addEventListener("mouseup", (e) => {
      if (focusedByMouse) e.preventDefault();
      focusedByMouse = false;
    });
    box.addEventListener("blur", () => {
      if (this.core.countAboveLimit(box.value)) box.value = "1000000";
      this.settings.count = box.value;
      writeSettings(this.settings);
    });
  }

  private focusBeforeMenu: HTMLElement | null = null;

  private closeMenus(): void {
    document.querySelectorAll(".menu.open").forEach((m) => m.classList.remove("open"));
    this.c.editmenu.hidden = true;
  }

  private exitmenu_Click(): void {
    this.Form_QueryUnload();
    window.close();
  }

  private keyDown(e: KeyboardEvent): void {
    if (document.querySelector("dialog[open]:modal")) return;
    const chord = e.ctrlKey || e.metaKey;
    const key = e.key.toLowerCase();
    const focus = document.activeElement as HTMLElement | null;
    const shortcut: Record<string, () => void> = {
      c: () => void this.commands.copymenu_Click(),
      p: () => this.commands.printmenu_Click(),
      q: () => this.exitmenu_Click(),
    };
    const menuKeys: Record<string, string> = { f: "filemenu", e: "editmenu2", h: "helpmenu" };
    if (e.altKey && !chord && key in menuKeys) {
      // Alt and the underlined letter open a menu of the menu bar.
      e.preventDefault();
      byId(menuKeys[key]).querySelector<HTMLElement>(".menutitle")!.click();
    } else if (e.key === "F1") {
      e.preventDefault();
      void this.commands.readmemenu_Click();
    } else if (chord && key in shortcut && !(key === "c" && this.pageTextChosen(focus))) {
      // Ctrl+C is the window's copy of the listing wherever the focus is, the count box too.
      e.preventDefault();
      shortcut[key]();
    } else if (e.key === "Escape" && focus?.closest(".menu, .popup")) {
      // A menu closed from the keyboard gives the focus back where it was.
      this.closeMenus();
      this.focusBeforeMenu?.focus();
    } else if ((e.key === "ContextMenu" || (e.shiftKey && e.key === "F10")) && focus?.id === "File1") {
      e.preventDefault();
      this.folders.File1_MenuKey();
    } else if (e.key === "Enter" && !chord && !e.shiftKey && !e.altKey) {
      if (focus?.id === "Dir1") {
        this.folders.openCurrentFolder();
      } else if (!(focus instanceof HTMLButtonElement) && !focus?.closest(".menu, .popup")) {
        // Re-Roll is the window's default button.
        e.preventDefault();
        this.c.PickButton.click();
      }
    }
  }

  // Text of the page chosen with the mouse, which Ctrl+C copies as a browser does. What is
  // chosen in the count box is no such text: there Ctrl+C copies the listing.
  private pageTextChosen(focus: HTMLElement | null): boolean {
    return !(focus instanceof HTMLInputElement) && (window.getSelection()?.toString() ?? "") !== "";
  }

  private showHint(control: HTMLElement): void {
    const text = hintTexts[control.id];
    if (text === undefined) return;
    if (control.id === "File1") void this.folders.CheckFiles();
    if (control.id === "NumUnits") this.c.NumUnits.select();
    this.c.Info.textContent = text;
  }

  private watchSeparator(): void {
    const div = byId("Div");
    div.addEventListener("pointerdown", (e) => {
      if (this.jobs.BusyFlag) return beep();
      div.setPointerCapture(e.pointerId);
      const move = (m: PointerEvent) => this.placeSeparator(m.clientX);
      div.addEventListener("pointermove", move);
      div.addEventListener("pointerup", () => {
        div.removeEventListener("pointermove", move);
        writeSettings(this.settings);
      }, { once: true });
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
