// The drive, folder and file lists: where the lists come from (the samples, a folder
// opened or dropped), the folders inside it, its unit lists, and the file list's menu.
import { beep, showText } from "./dialogs.js";
import { folderContents, type FileMap } from "./file_store.js";
import { fromDrop, fromFolderInput, hasFolderAccess, pickFolder, type Source } from "./folders.js";
import { writeSettings, type Settings } from "./settings.js";
import { byId, type Controls } from "./window_controls.js";

const isList = (name: string) => /\.txt$/i.test(name);

export class Folders {
  private sources: Source[] = [];
  source!: Source;
  FolderPath = "/";
  private dirPaths: string[] = [];

  constructor(
    private readonly c: Controls,
    private readonly settings: Settings,
    private readonly busy: () => boolean,
    // The folder's files changed: the worker has them, the jobs keep them.
    private readonly filesChanged: (files: FileMap) => void,
  ) {
    c.Drive1.addEventListener("change", () => void this.Drive1_Change());
    byId("OpenFolder").addEventListener("click", () => void this.openFolder());
    byId<HTMLInputElement>("FolderInput").addEventListener("change", (e) => {
      const picked = fromFolderInput((e.target as HTMLInputElement).files!);
      if (picked) this.addSource(picked);
    });
    c.Dir1.onOpen = (i) => this.Dir1_Change(this.dirPaths[i]);
    byId("File1").addEventListener("contextmenu", (e) => this.File1_MouseDown(e));
    byId("File1").addEventListener("pointerdown", (e) => (this.touched = e.pointerType === "touch"));
    document.addEventListener("dragover", (e) => e.preventDefault());
    document.addEventListener("drop", (e) => {
      e.preventDefault();
      if (this.busy()) return beep();
      if (e.dataTransfer) void fromDrop(e.dataTransfer).then((s) => s && this.addSource(s));
    });
  }

  addSource(source: Source): void {
    this.sources.push(source);
    const option = document.createElement("option");
    option.value = String(this.sources.length - 1);
    option.textContent = source.name;
    this.c.Drive1.querySelector('option[value="again"]')?.remove();
    this.c.Drive1.append(option);
    this.c.Drive1.value = option.value;
    void this.Drive1_Change();
  }

  // The folder used last: a browser opens it again only when the user asks, so its entry
  // asks for it.
  offerAgain(name: string): void {
    const again = document.createElement("option");
    again.value = "again";
    again.textContent = `${name} (open again)`;
    this.c.Drive1.append(again);
  }

  async openFolder(): Promise<void> {
    if (this.busy()) return beep();
    if (hasFolderAccess()) {
      const picked = await pickFolder();
      if (picked) this.addSource(picked);
    } else {
      byId<HTMLInputElement>("FolderInput").click();
    }
  }

  private async Drive1_Change(): Promise<void> {
    if (this.c.Drive1.value === "again") {
      this.c.Drive1.value = String(this.sources.indexOf(this.source));
      return this.openFolder();
    }
    this.source = this.sources[Number(this.c.Drive1.value)];
    this.filesChanged(this.source.files);
    this.Dir1_Change("/");
  }

  // The folder list shows the path from the top of the folder down to the open one, then
  // the open one's folders; opening one (double-click, Enter) goes there.
  Dir1_Change(folder: string): void {
    this.FolderPath = folder;
    const parts = folder.split("/").filter((p) => p !== "");
    const inside = folderContents(this.source.files, folder).folders.sort(personOrder);
    this.dirPaths = [
      "/",
      ...parts.map((_, i) => "/" + parts.slice(0, i + 1).join("/") + "/"),
      ...inside.map((f) => folder + f + "/"),
    ];
    const names = [this.source.name, ...parts, ...inside];
    const classes = names.map((_, i) => (i === parts.length ? "folder open" : "folder"));
    this.c.Dir1.set(names.map((n, i) => "  ".repeat(Math.min(i, parts.length + 1)) + n), classes);
    this.c.Dir1.current = parts.length;
    this.fillFile1();
    this.settings.lastFolder = this.source.name;
    writeSettings(this.settings);
  }

  openCurrentFolder(): void {
    if (this.c.Dir1.current >= 0) this.Dir1_Change(this.dirPaths[this.c.Dir1.current]);
  }

  private fillFile1(): void {
    this.c.File1.set(folderContents(this.source.files, this.FolderPath).files.filter(isList).sort(personOrder));
  }

  // A folder the browser can read again shows the files made or removed since, and each
  // file as it is now (what was read before is a copy of the file as it was then).
  async CheckFiles(): Promise<void> {
    if (!this.busy()) await this.reread();
  }

  async reread(): Promise<void> {
    if (!this.source?.reread) return;
    const files = await this.source.reread();
    const count = folderContents(files, this.FolderPath).files.filter(isList).length;
    this.source.files = files;
    this.filesChanged(files);
    if (count !== this.c.File1.names.length) this.fillFile1();
  }

  currentFileName(): string {
    return this.c.File1.current >= 0 ? this.c.File1.names[this.c.File1.current] : "";
  }

  // The chosen files in the list's order.
  chosenNames(): string[] {
    return this.c.File1.chosenIndexes().map((i) => this.c.File1.names[i]);
  }

  private touched = false;

  // The right button, or a long press on a touch screen. A touch screen has no Ctrl or
  // Shift to choose several files with: there a long press adds its file to the choice.
  private File1_MouseDown(e: MouseEvent): void {
    e.preventDefault();
    if (this.busy()) return beep();
    const index = this.c.File1.indexAt(e.target);
    if (index >= 0 && !this.c.File1.chosenIndexes().includes(index)) {
      this.c.File1.pick(index, false, this.touched);
    }
    this.popUpEditMenu(e.clientX, e.clientY);
  }

  // Shift+F10 or the Menu key: the menu at the current entry.
  File1_MenuKey(): void {
    const row = byId("File1").querySelector(".item.current") ?? byId("File1");
    const box = row.getBoundingClientRect();
    this.popUpEditMenu(box.left + 10, box.bottom);
  }

  private popUpEditMenu(x: number, y: number): void {
    this.c.editmenu.style.left = `${x}px`;
    this.c.editmenu.style.top = `${y}px`;
    this.c.editmenu.hidden = false;
    (this.c.editmenu.querySelector("button") as HTMLButtonElement).focus();
  }

  async editfilemenu_Click(): Promise<void> {
    if (this.busy()) return beep();
    const name = this.currentFileName();
    if (name && this.source.files.has(this.FolderPath + name)) await this.showFile(name);
  }

  // The desktop opens a file in the text editor; the page shows its text.
  async showFile(name: string): Promise<void> {
    const blob = this.source.files.get(this.FolderPath + name);
    if (blob) showText(name, decodeText(new Uint8Array(await blob.arrayBuffer())));
  }
}

function personOrder(a: string, b: string): number {
  return a.localeCompare(b, undefined, { numeric: true, sensitivity: "base" }) || (a < b ? -1 : a > b ? 1 : 0);
}

// UTF-8 when the bytes are, else Windows-1252, as the loader reads a file.
export function decodeText(bytes: Uint8Array): string {
  try {
    return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
  } catch {
    return new TextDecoder("windows-1252").decode(bytes);
  }
}
