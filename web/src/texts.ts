// The program's own texts that the page shows beside those that come from the core.
export const programCaption = "Vellamund V2";

const blankLine = "\r\n\r\n";
export const aboutTitle = "Vellamund";
// The first line says the version as major plus minor hundredths, "0.00", and the revision:
// "2.0.0" is "Vellamund V2.00 r0".
export const aboutText = (version: string) => {
  const [major, minor, revision] = version.split(".").map(Number);
  return (
    `Vellamund V${(major + minor / 100).toFixed(2)} r${revision}` + blankLine +
    "Vellamund is written and maintained by the Vellamund developers." + blankLine +
    "Copyright (C) 2026 The Vellamund developers. Free software under the MIT licence."
  );
};
export const creditsTitle = "VLM V2 Credits...";
export const creditsText =
  "Thanks to the following people who have playtested VLM V2 and helped make it great:" + blankLine +
  "The members of our playtesting groups, whose games, reports and patience shaped this release.";

export const loadingPlaceholder = ["(Loading Available Items)", "", "Click Cancel to Stop Load"];
export function placeholder(first: string): string[] {
  return [first, " ", "Click Cancel to Stop"];
}
export const listingPlaceholder = ["(Updating Listing)", "", "Click Cancel to Stop"];

// Word for word as users have always seen it, "the the" and all.
const combineNote =
  "Please note that for the probabilities to properly match the the numbers\r\n" +
  "after each text file in the listing, each of the individual files should\r\n" +
  "should have the same total number of selections.";

export const combine = {
  tooFewTitle: "Cannot Continue",
  tooFewText: "You must select 2 or more related files in order to create\r\na nested selection to them.\r\n\r\n",
  cannotCombineTitle: "Cannot Combine",
  confirmTitle: "Combine Files",
  confirm: (n: number) => `Do you want to Combine these ${n} text files to form a nested file?`,
  nameTitle: "Enter Filename",
  namePrompt: "Enter a filename to use for the Combine file:",
  overwriteTitle: "Overwrite File",
  overwrite: (name: string) => `Filename ${name} is already in use. Overwrite this file?`,
  cannotSaveTitle: "Cannot Save",
  doneTitle: "Check File",
  // The page has no editor to open the file in: it says where the file went and shows it.
  doneWritten:
    "The Combine file is written into the folder, and the page will now show\r\n" +
    "it. If you would like to change the probability of using each file,\r\n" +
    "change the 1 at the end of each line to the frequency desired, in a\r\n" +
    "text editor.\r\n" +
    "\r\n" +
    "Choose it in the file list to use it for selections.\r\n" +
    "\r\n" +
    combineNote,
  doneDownloaded:
    "Your browser downloads the Combine file, and the page will now show it.\r\n" +
    "If you would like to change the probability of using each file, change\r\n" +
    "the 1 at the end of each line to the frequency desired, in a text editor.\r\n" +
    "\r\n" +
    "Put the file in the folder of your lists and open the folder again. You\r\n" +
    "will then be able to use it for selections.\r\n" +
    "\r\n" +
    combineNote,
};
