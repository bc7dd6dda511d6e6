// The printed listing as the desktop prints it: "Result of N using", the file name
// shown by the file list, an empty line, then the listing's lines, in "Courier New"
// 12 pt (the print style sheet), through the browser's print dialogue.
import type { Lines } from "./lines.js";

export function printedText(rollCount: number, fileName: string, listing: Lines): string {
  const lines = [`Result of ${rollCount} using`, fileName, ""];
  for (let i = 0; i < listing.count; i++) lines.push(listing.line(i));
  return lines.join("\n") + "\n";
}

export function printListing(rollCount: number, fileName: string, listing: Lines): void {
  const page = document.getElementById("PrintDocument")!;
  page.textContent = printedText(rollCount, fileName, listing);
  window.print();
}
