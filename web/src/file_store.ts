// The files the user gave the page, by path: "/" is the folder itself, "/sub/List.txt" a
// file in a folder inside it. Only references are held; bytes are read when a load asks.
import type { FileAnswer, Files } from "./core.js";

export type FileMap = Map<string, Blob>;

declare class FileReaderSync {
  readAsArrayBuffer(blob: Blob): ArrayBuffer;
}

export function folderOf(path: string): string {
  return path.slice(0, path.lastIndexOf("/") + 1);
}

// The folders that hold something, each with its entries.
function entriesOf(files: FileMap): Map<string, Map<string, boolean>> {
  const folders = new Map<string, Map<string, boolean>>([["/", new Map()]]);
  for (const path of files.keys()) {
    let folder = "/";
    const parts = path.split("/").filter((p) => p !== "");
    parts.forEach((part, i) => {
      const last = i === parts.length - 1;
      if (!folders.has(folder)) folders.set(folder, new Map());
      folders.get(folder)!.set(part, !last);
      folder += part + "/";
    });
  }
  return folders;
}

// Read synchronously, as the loader asks: only a worker can.
export class WorkerFiles implements Files {
  private readonly folders: Map<string, Map<string, boolean>>;

  constructor(private readonly files: FileMap) {
    this.folders = entriesOf(files);
  }

  read(path: string, limit: number): FileAnswer {
    const blob = this.files.get(path);
    if (!blob) {
      return { status: this.folders.has(path.endsWith("/") ? path : path + "/") ? 2 : 1 };
    }
    if (blob.size > limit) return { status: 3 };
    try {
      return { status: 0, bytes: new Uint8Array(new FileReaderSync().readAsArrayBuffer(blob)) };
    } catch {
      return { status: 4 }; // changed or removed since it was chosen
    }
  }

  length(path: string): number {
    return this.files.get(path)?.size ?? 0;
  }

  list(folder: string): { name: string; folder: boolean }[] | null {
    const entries = this.folders.get(folder.endsWith("/") ? folder : folder + "/");
    return entries ? [...entries].map(([name, isFolder]) => ({ name, folder: isFolder })) : null;
  }
}

// The sub-folders and the files of `folder`, for the page's lists.
export function folderContents(files: FileMap, folder: string): { folders: string[]; files: string[] } {
  const entries = entriesOf(files).get(folder) ?? new Map<string, boolean>();
  const folders: string[] = [];
  const names: string[] = [];
  for (const [name, isFolder] of entries) (isFolder ? folders : names).push(name);
  return { folders, files: names };
}
