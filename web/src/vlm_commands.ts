// The output and help commands and the Combine builder: the window's side, which checks
// the busy state and hands the commands what they need.
import type { Core } from "./core.js";
import { beep, input, message, question, showText } from "./dialogs.js";
import { download } from "./folders.js";
import type { OddsWindow } from "./odds_window.js";
import { printListing } from "./print.js";
import * as texts from "./texts.js";
import type { Controls } from "./window_controls.js";
import { decodeText, type Folders } from "./vlm_folders.js";
import type { Jobs } from "./vlm_jobs.js";

export class Commands {
  constructor(
    private readonly c: Controls,
    private readonly core: Core,
    private readonly jobs: Jobs,
    private readonly folders: Folders,
    private readonly odds: OddsWindow,
  ) {}

  async CopyButton_Click(): Promise<void> {
    this.c.Frame.disabled = true;
    const text = this.jobs.listing.text();
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      copyByCommand(text);
    }
    this.c.Frame.disabled = this.jobs.BusyFlag;
  }

  async copymenu_Click(): Promise<void> {
    if (this.jobs.BusyFlag) return beep();
    await this.CopyButton_Click();
  }

  PrintButton_Click(): void {
    if (this.jobs.rollCount === 0) return;
    printListing(this.jobs.rollCount, this.folders.currentFileName(), this.jobs.listing);
  }

  printmenu_Click(): void {
    if (this.jobs.BusyFlag) return beep();
    this.PrintButton_Click();
  }

  aboutmenu_Click(): void {
    if (this.jobs.BusyFlag) return beep();
    void message(texts.aboutTitle, texts.aboutText(this.core.version()));
  }

  CreditsMenu_Click(): void {
    void message(texts.creditsTitle, texts.creditsText); // harmless while a job runs
  }

  // The help file, shown in the page.
  async readmemenu_Click(): Promise<void> {
    if (this.jobs.BusyFlag) return beep();
    const text = await (await fetch("samples/readme.txt")).arrayBuffer();
    showText("readme.txt", decodeText(new Uint8Array(text)));
  }

  async oddsmenu_Click(): Promise<void> {
    if (this.jobs.BusyFlag) return beep();
    if (this.jobs.itemCount === 0) return;
    await this.odds.open(this.jobs.tableFile);
  }

  async createnest_Click(): Promise<void> {
    if (this.jobs.BusyFlag) return beep();
    const c = texts.combine;
    const names = this.folders.chosenNames().filter((n) => n.toLowerCase() !== "readme.txt");
    if (names.length < 2) return message(c.tooFewTitle, c.tooFewText);
    if (!(await question(c.confirmTitle, c.confirm(names.length)))) return;
    const typed = await input(c.nameTitle, c.namePrompt);
    if (typed === "") return;
    const name = this.core.nestedFileName(typed);
    const path = this.folders.FolderPath + name;
    const source = this.folders.source;
    if ((await source.exists(path)) && !(await question(c.overwriteTitle, c.overwrite(name)))) return;
    const content = names.map((n) => `${n},1\r\n`).join("");
    const written = source.write !== null && (await source.write(path, content));
    if (!written) download(name, content);
    await message(c.doneTitle, written ? c.doneWritten : c.doneDownloaded);
    showText(name, content);
    await this.folders.CheckFiles();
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
