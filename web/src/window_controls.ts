// The window's controls, found by the names the desktop window gives them.
import { LineView, NameList, tabbedCells } from "./line_view.js";

export const byId = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

export class Controls {
  readonly Caption = byId("Caption");
  readonly Frame = byId<HTMLFieldSetElement>("Frame");
  readonly PickButton = byId<HTMLButtonElement>("PickButton");
  readonly NumUnits = byId<HTMLInputElement>("NumUnits");
  readonly SortOpt = byId<HTMLInputElement>("SortOpt");
  readonly GroupOpt = byId<HTMLInputElement>("GroupOpt");
  readonly Drive1 = byId<HTMLSelectElement>("Drive1");
  readonly Info = byId("Info");
  readonly editmenu = byId("editmenu");
  readonly oddsmenu = byId<HTMLButtonElement>("oddsmenu");
  readonly Dir1 = new NameList(byId("Dir1"), false);
  readonly File1 = new NameList(byId("File1"), true);
  readonly Avail = new LineView(byId("Avail"), tabbedCells);
  readonly Selected = new LineView(byId("Selected"));

  get caption(): string {
    return this.Caption.textContent ?? "";
  }

  set caption(text: string) {
    this.Caption.textContent = text;
    document.title = text;
  }
}
