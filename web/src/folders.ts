// Where lists come from, as a browser allows: the samples built into the page, a folder
// opened with the File System Access API (which can also be written to), a folder chosen
// with the folder picker, or files and folders dropped on the page.
import type { FileMap } from "./file_store.js";

// Just what is used of the File System Access API, which not every browser has.
interface DirectoryHandle {
  kind: "directory";
  name: string;
  values(): AsyncIterable<DirectoryHandle | FileHandle>;
  getFileHandle(name: string, options?: { create?: boolean }): Promise<FileHandle>;
  getDirectoryHandle(name: string): Promise<DirectoryHandle>;
  requestPermission?(options: { mode: "readwrite" }): Promise<string>;
  queryPermission?(options: { mode: "readwrite" }): Promise<string>;
}
interface FileHandle {
  kind: "file";
  name: string;
  getFile(): Promise<File>;
  createWritable(): Promise<{ write(data: Blob): Promise<void>; close(): Promise<void> }>;
}
interface DropItem {
  getAsFileSystemHandle?(): Promise<DirectoryHandle | FileHandle | null>;
  webkitGetAsEntry?(): Entry | null;
}
// The older entries API, which browsers without handles have for drops.
interface Entry {
  isDirectory: boolean;
  name: string;
  file?(done: (f: File) => void, failed: () => void): void;
  createReader?(): { readEntries(done: (e: Entry[]) => void, failed: () => void): void };
}

// Folders are read this deep and this far, so that a drop of a home folder stays quick.
const deepest = 4;
const mostFiles = 20000;

export interface Source {
  name: string;
  files: FileMap;
  // Reads the folder again (a file made or removed by another program); null when the
  // browser gave a copy that cannot be read again.
  reread: (() => Promise<FileMap>) | null;
  // Writes a file of the folder whole; false when the browser gave no right to.
  write: ((path: string, content: string) => Promise<boolean>) | null;
  // Whether the folder holds a file of that name, asked of the folder itself where the
  // browser can: a folder on a disk that ignores letter case finds "A.TXT" for "a.txt".
  exists: (path: string) => Promise<boolean>;
}

function inMap(files: FileMap): (path: string) => Promise<boolean> {
  return async (path) => files.has(path);
}

async function readHandle(root: DirectoryHandle): Promise<FileMap> {
  const files: FileMap = new Map();
  const walk = async (dir: DirectoryHandle, prefix: string, depth: number) => {
    for await (const entry of dir.values()) {
      if (files.size >= mostFiles) return;
      if (entry.kind === "file") files.set(prefix + entry.name, await entry.getFile());
      else if (depth < deepest) await walk(entry, `${prefix}${entry.name}/`, depth + 1);
    }
  };
  await walk(root, "/", 0);
  return files;
}

async function folderHandle(root: DirectoryHandle, path: string): Promise<[DirectoryHandle, string]> {
  const parts = path.split("/").filter((p) => p !== "");
  let dir = root;
  for (const part of parts.slice(0, -1)) dir = await dir.getDirectoryHandle(part);
  return [dir, parts[parts.length - 1]];
}

function handleSource(root: DirectoryHandle, files: FileMap): Source {
  return {
    name: root.name,
    files,
    reread: () => readHandle(root),
    exists: async (path) => {
      try {
        const [dir, name] = await folderHandle(root, path);
        await dir.getFileHandle(name);
        return true;
      } catch {
        return false;
      }
    },
    write: async (path, content) => {
      try {
        if (root.requestPermission && (await root.requestPermission({ mode: "readwrite" })) !== "granted") {
          return false;
        }
        const [dir, name] = await folderHandle(root, path);
        // The browser writes to a file of its own and puts it in place at close: the
        // old file stays whole until the new one is.
        const writable = await (await dir.getFileHandle(name, { create: true })).createWritable();
        await writable.write(new Blob([content]));
        await writable.close();
        return true;
      } catch {
        return false;
      }
    },
  };
}

export function hasFolderAccess(): boolean {
  return typeof (window as unknown as { showDirectoryPicker?: unknown }).showDirectoryPicker === "function";
}

// The folder picker of the File System Access API; null when the user turned it down.
export async function pickFolder(): Promise<Source | null> {
  const picker = (window as unknown as { showDirectoryPicker: (o: object) => Promise<DirectoryHandle> })
    .showDirectoryPicker;
  try {
    const root = await picker({ mode: "readwrite", id: "vellamund-lists" });
    return handleSource(root, await readHandle(root));
  } catch {
    return null;
  }
}

// A folder chosen with <input webkitdirectory>: every file with its path inside it.
export function fromFolderInput(list: FileList): Source | null {
  const files: FileMap = new Map();
  let name = "";
  for (const file of Array.from(list)) {
    const relative = (file as File & { webkitRelativePath: string }).webkitRelativePath || file.name;
    const cut = relative.indexOf("/");
    name = cut > 0 ? relative.slice(0, cut) : "Dropped files";
    files.set("/" + (cut > 0 ? relative.slice(cut + 1) : relative), file);
  }
  return files.size === 0 ? null : { name, files, reread: null, write: null, exists: inMap(files) };
}

async function readEntry(root: Entry): Promise<FileMap> {
  const files: FileMap = new Map();
  const walk = async (dir: Entry, prefix: string, depth: number) => {
    const reader = dir.createReader!();
    for (;;) {
      // A reader gives a folder's entries a batch at a time, then an empty batch.
      const batch = await new Promise<Entry[]>((done, failed) => reader.readEntries(done, failed));
      if (batch.length === 0) return;
      for (const entry of batch) {
        if (files.size >= mostFiles) return;
        if (!entry.isDirectory) {
          files.set(prefix + entry.name, await new Promise<File>((done, failed) => entry.file!(done, failed)));
        } else if (depth < deepest) {
          await walk(entry, `${prefix}${entry.name}/`, depth + 1);
        }
      }
    }
  };
  await walk(root, "/", 0);
  return files;
}

// What was dropped: a folder (the first one), else the files as a folder of their own.
export async function fromDrop(data: DataTransfer): Promise<Source | null> {
  // All is to be taken before the first wait: a drop's data is gone after it.
  const dropped = Array.from(data.files);
  const items = Array.from(data.items)
    .filter((i) => i.kind === "file")
    .map((i) => {
      const item = i as unknown as DropItem;
      return { handle: item.getAsFileSystemHandle?.(), entry: item.webkitGetAsEntry?.() ?? null };
    });
  for (const { handle, entry } of items) {
    const folder = await handle?.catch(() => null);
    if (folder && folder.kind === "directory") return handleSource(folder, await readHandle(folder));
    if (!handle && entry?.isDirectory) {
      const files = await readEntry(entry);
      return { name: entry.name, files, reread: null, write: null, exists: inMap(files) };
    }
  }
  const files: FileMap = new Map();
  for (const file of dropped) files.set("/" + file.name, file);
  return files.size === 0
    ? null
    : { name: "Dropped files", files, reread: null, write: null, exists: inMap(files) };
}

// The sample lists and the help file that come with the page.
export async function samples(): Promise<Source> {
  const names = (await (await fetch("samples/index.json")).json()) as string[];
  const files: FileMap = new Map();
  await Promise.all(
    names.map(async (name) => files.set("/" + name, await (await fetch(`samples/${encodeURIComponent(name)}`)).blob())),
  );
  return { name: "Samples", files, reread: null, write: null, exists: inMap(files) };
}

// A file the browser was given no right to write: offered as a download instead.
export function download(name: string, content: string): void {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([content], { type: "text/plain" }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}
