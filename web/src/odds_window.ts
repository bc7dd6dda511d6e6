// Show Odds: every distinct item of the loaded list with its chance and its expected count
// in the count box's selections, as `vellamund-roll --odds` gives them, sortable by any
// column, with Copy. It follows the window: another list, another count.
import type { CoreWorker } from "./core_worker.js";
import { LineView } from "./line_view.js";
import { Lines } from "./lines.js";

const byId = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

type Row = [string, string, string];

export class OddsWindow {
  private readonly dialog = byId<HTMLDialogElement>("OddsWindow");
  private readonly view = new LineView(byId("OddsView"), (line) => line.split("\t"));
  private rows: Row[] = [];
  private total: Row = ["Total", "", ""];
  private order: { column: number; up: boolean } = { column: 1, up: false };
  private itemCount = 0;

  constructor(
    private readonly worker: CoreWorker,
    private readonly countText: () => string,
    private readonly count: () => number,
  ) {
    byId("OddsClose").addEventListener("click", () => this.dialog.close());
    byId("OddsCopy").addEventListener("click", () => void navigator.clipboard.writeText(this.copyText()));
    this.dialog.querySelectorAll<HTMLButtonElement>(".oddshead button").forEach((b) =>
      b.addEventListener("click", () => {
        const column = Number(b.dataset.column);
        this.order = { column, up: this.order.column === column ? !this.order.up : column === 0 };
        this.show();
      }),
    );
  }

  async open(fileName: string): Promise<void> {
    this.dialog.querySelector(".boxtitle")!.textContent = `Odds - ${fileName}`;
    await this.refresh();
    if (!this.dialog.open) this.dialog.show();
  }

  tableChanged(fileName: string, itemCount: number): void {
    this.itemCount = itemCount;
    if (!this.dialog.open) return;
    if (itemCount === 0) this.dialog.close();
    else void this.open(fileName);
  }

  follow(): void {
    if (this.dialog.open && this.itemCount > 0) void this.refresh();
  }

  private async refresh(): Promise<void> {
    const reply = await this.worker.send({ kind: "odds", countText: this.countText() });
    if (reply.kind !== "text") return;
    const lines = reply.text.split("\r\n").filter((l) => l !== "");
    const rows = lines.map((l) => l.split("\t") as Row);
    this.total = rows.pop() ?? ["Total", "", ""];
    this.rows = rows;
    this.order = { column: 1, up: false };
    this.dialog.querySelector('[data-column="2"]')!.textContent = `Expected in ${this.count()}`;
    this.show();
  }

  // Most likely first as the core gives them; another column sorts its own way, with the
  // core's order kept among equals.
  private sorted(): Row[] {
    const { column, up } = this.order;
    if (column === 1 && !up) return this.rows;
    const keyed = this.rows.map((row, i) => ({ row, i }));
    const value = (r: Row) => (column === 0 ? r[0] : parseFloat(r[column]));
    keyed.sort((a, b) => {
      const x = value(a.row), y = value(b.row);
      const c = x < y ? -1 : x > y ? 1 : 0;
      return (up ? c : -c) || a.i - b.i;
    });
    return keyed.map((k) => k.row);
  }

  private show(): void {
    this.view.show(Lines.of(this.sorted().map((r) => r.join("\t"))));
    byId("OddsTotal").textContent = this.total.join("  ");
    this.dialog.querySelectorAll<HTMLButtonElement>(".oddshead button").forEach((b) => {
      const mine = Number(b.dataset.column) === this.order.column;
      b.classList.toggle("sorted-up", mine && this.order.up);
      b.classList.toggle("sorted-down", mine && !this.order.up);
    });
  }

  copyText(): string {
    return [...this.sorted(), this.total].map((r) => r.join("\t") + "\r\n").join("");
  }
}
