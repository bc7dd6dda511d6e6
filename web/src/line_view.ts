// A list that shows only the rows on screen, so a million lines show at once; and a
// small list of names with the selection a file list has.
import { Lines } from "./lines.js";

const rowHeight = 17;
// Longer lines are shown cut: the copy and the print keep the whole text.
const shownChars = 1000;
// Browsers lay out no element much taller than this (Firefox stops near 17.9 million
// pixels): a longer list scrolls through its lines in proportion instead of row by row.
const tallest = 15_000_000;

export class LineView {
  private lines: Lines = Lines.none;
  private readonly spacer: HTMLDivElement;
  private readonly rows: HTMLDivElement;
  private drawn = "";

  constructor(
    readonly element: HTMLElement,
    // How a line becomes the cells of its row (the text, or text and number).
    private readonly cells: (line: string) => string[] = (line) => [line],
  ) {
    this.spacer = document.createElement("div");
    this.spacer.className = "spacer";
    this.rows = document.createElement("div");
    this.rows.className = "rows";
    element.append(this.spacer, this.rows);
    element.addEventListener("scroll", () => this.draw());
    new ResizeObserver(() => this.draw()).observe(element);
    element.addEventListener("keydown", (e) => this.key(e));
  }

  show(lines: Lines): void {
    this.lines = lines;
    this.spacer.style.height = `${Math.min(lines.count * rowHeight, tallest)}px`;
    this.element.scrollTop = 0;
    this.drawn = "";
    this.draw();
  }

  showTexts(texts: string[]): void {
    this.show(Lines.of(texts));
  }

  get shown(): Lines {
    return this.lines;
  }

  // The first line on screen: the row scrolled to, or for a list taller than the browser
  // lays out, the same share of its lines as of the scrolling.
  private firstShown(visible: number): number {
    const top = this.element.scrollTop;
    if (this.lines.count * rowHeight <= tallest) return Math.floor(top / rowHeight);
    const room = Math.max(1, tallest - this.element.clientHeight);
    return Math.min(this.lines.count - visible + 1, Math.floor((top / room) * (this.lines.count - visible + 1)));
  }

  // Only the lines on screen are made.
  private draw(): void {
    const visible = Math.ceil((this.element.clientHeight || 400) / rowHeight) + 1;
    const first = Math.max(0, this.firstShown(visible));
    const last = Math.min(this.lines.count, first + visible);
    const key = `${first}:${last}:${this.lines.count}`;
    if (key === this.drawn) return;
    this.drawn = key;
    this.rows.style.top = `${this.element.scrollTop - (this.element.scrollTop % rowHeight)}px`;
    const out: HTMLElement[] = [];
    for (let i = first; i < last; i++) {
      const row = document.createElement("div");
      row.className = "item";
      row.setAttribute("role", "option");
      const cells = this.cells(this.lines.line(i).slice(0, shownChars));
      if (cells.length === 1) {
        row.textContent = cells[0];
      } else {
        for (const cell of cells) {
          const span = document.createElement("span");
          span.textContent = cell;
          row.append(span);
        }
      }
      out.push(row);
    }
    this.rows.replaceChildren(...out);
  }

  private key(e: KeyboardEvent): void {
    const page = Math.max(1, Math.floor(this.element.clientHeight / rowHeight) - 1);
    const moves: Record<string, number> = {
      ArrowDown: rowHeight, ArrowUp: -rowHeight, PageDown: page * rowHeight, PageUp: -page * rowHeight,
      Home: -Infinity, End: Infinity,
    };
    if (e.key in moves && !e.ctrlKey) {
      const to = this.element.scrollTop + moves[e.key];
      this.element.scrollTop = Math.max(0, Math.min(to, this.element.scrollHeight));
      e.preventDefault();
    }
  }
}

// The item text, then the number after the last tab, drawn at the list's tab stop.
export function tabbedCells(line: string): string[] {
  const tab = line.lastIndexOf("\t");
  return tab < 0 ? [line] : [line.slice(0, tab), line.slice(tab + 1)];
}

// A list of names where one is current and any number are chosen (Shift and Ctrl add to
// the choice), as the folder and file lists are.
export class NameList {
  names: string[] = [];
  current = -1;
  private chosen = new Set<number>();
  private anchor = -1;
  onChoose: (index: number, byKeyboard: boolean) => void = () => {};
  onOpen: (index: number) => void = () => {};

  constructor(readonly element: HTMLElement, private readonly multiple: boolean) {
    element.addEventListener("mousedown", (e) => {
      const index = this.indexAt(e.target);
      if (index < 0 || e.button !== 0 || this.dead()) return;
      this.pick(index, e.shiftKey, e.ctrlKey || e.metaKey);
      this.onChoose(index, false);
    });
    element.addEventListener("dblclick", (e) => {
      const index = this.indexAt(e.target);
      if (index >= 0 && !this.dead()) this.onOpen(index);
    });
    element.addEventListener("keydown", (e) => this.key(e));
  }

  // Inside a disabled frame (a job runs) the list takes no choice, as a disabled control.
  private dead(): boolean {
    return this.element.closest("fieldset:disabled") !== null;
  }

  indexAt(target: EventTarget | null): number {
    const row = (target as HTMLElement | null)?.closest?.(".item") as HTMLElement | null;
    return row && this.element.contains(row) ? Number(row.dataset.index) : -1;
  }

  set(names: string[], classes: string[] = []): void {
    this.names = names;
    this.current = -1;
    this.chosen.clear();
    this.element.replaceChildren(
      ...names.map((name, i) => {
        const row = document.createElement("div");
        row.className = `item ${classes[i] ?? ""}`;
        row.dataset.index = String(i);
        row.setAttribute("role", "option");
        row.textContent = name;
        return row;
      }),
    );
  }

  chosenIndexes(): number[] {
    return [...this.chosen].sort((a, b) => a - b);
  }

  pick(index: number, extend = false, toggle = false): void {
    if (this.multiple && extend && this.anchor >= 0) {
      this.chosen.clear();
      for (let i = Math.min(this.anchor, index); i <= Math.max(this.anchor, index); i++) this.chosen.add(i);
    } else if (this.multiple && toggle) {
      if (this.chosen.has(index)) this.chosen.delete(index);
      else this.chosen.add(index);
      this.anchor = index;
    } else {
      this.chosen = new Set([index]);
      this.anchor = index;
    }
    this.current = index;
    this.paint();
  }

  private paint(): void {
    this.element.querySelectorAll<HTMLElement>(".item").forEach((row, i) => {
      row.classList.toggle("chosen", this.chosen.has(i));
      row.classList.toggle("current", i === this.current);
      row.setAttribute("aria-selected", String(this.chosen.has(i)));
      if (i === this.current) row.scrollIntoView({ block: "nearest" });
    });
  }

  private key(e: KeyboardEvent): void {
    const n = this.names.length;
    if (n === 0 || this.dead()) return;
    const moves: Record<string, number> = {
      ArrowDown: this.current + 1, ArrowUp: this.current - 1, Home: 0, End: n - 1,
      PageDown: this.current + 10, PageUp: this.current - 10,
    };
    if (e.key === " " && this.current < 0) moves[" "] = 0;
    if (e.key in moves) {
      const to = Math.max(0, Math.min(n - 1, moves[e.key]));
      e.preventDefault();
      if (to !== this.current || e.key === " ") {
        this.pick(to, e.shiftKey);
        this.onChoose(to, true);
      }
    }
  }
}
