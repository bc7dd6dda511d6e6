// What the desktop keeps in VLM.ini, kept in the browser's storage: the count, the two
// options, the separator and the name of the last folder.
export interface Settings {
  count: string;
  sort: number;
  group: number;
  divRatio: number;
  lastFolder: string;
}

const key = "vellamund.settings";
const defaults: Settings = { count: "10", sort: 0, group: 0, divRatio: 0.345, lastFolder: "" };

export function readSettings(): Settings {
  try {
    const stored = JSON.parse(localStorage.getItem(key) ?? "{}") as Partial<Settings>;
    const out = { ...defaults };
    if (typeof stored.count === "string") out.count = stored.count;
    if (stored.sort === 0 || stored.sort === 1) out.sort = stored.sort;
    if (stored.group === 0 || stored.group === 1) out.group = stored.group;
    if (typeof stored.divRatio === "number" && stored.divRatio > 0 && stored.divRatio < 1) {
      out.divRatio = stored.divRatio;
    }
    if (typeof stored.lastFolder === "string") out.lastFolder = stored.lastFolder;
    return out;
  } catch {
    return { ...defaults }; // storage refused or spoilt: the defaults, and nothing lost
  }
}

export function writeSettings(s: Settings): void {
  try {
    localStorage.setItem(key, JSON.stringify(s));
  } catch {
    /* storage full or refused: the settings are not kept, nothing else is lost */
  }
}
