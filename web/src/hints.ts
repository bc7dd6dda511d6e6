// The hint line's text for each control, shown when it gets the focus.
export const hintTexts: Record<string, string> = {
  Avail: " Available units and their frequency, based on contents of file.",
  Selected: " Units or items selected. Click Re-Roll to choose again.",
  Dir1: " Select folder which has the desired files.",
  // The page shows a file's text but edits none.
  File1: " Select desired file to use to make selections. Does not re-roll. Right-click to View file.",
  NumUnits: " Enter number of units or rolls to use.",
  SortOpt: " Sort Selected Units alphabetically. Does not re-roll.",
  GroupOpt: " Group Selected Units together. Will sort automatically. Does not re-roll.",
  PickButton: " Re-roll for new set of selections.",
  CopyButton: " Copy to Windows Clipboard. Paste into desired application.",
  PrintButton: " Print Selected Units to default Windows printer.",
};
