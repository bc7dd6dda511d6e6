#pragma once

#include <QString>

namespace vlm {

class Desktop;

// The version as the about box shows it: major plus minor hundredths, "0.00" (2 and 5
// give "2.05").
QString versionText(int major, int minor);

// The about box's text: "Vellamund V<version> r<revision>", the developer, the rights
// notice, with a blank line (two CR LF pairs) between the three parts.
QString aboutText(int major, int minor, int revision);
// The same for the version this program was built as.
QString aboutText();

// The credits box's text: the thanks heading, a blank line, the playtesters.
QString creditsText();

// The about box ("Vellamund") and the credits box ("VLM V2 Credits...").
void showAbout(Desktop& desktop);
void showCredits(Desktop& desktop);

// The help file, readme.txt in the program's folder (which ends in a separator), in the
// editor. Whether it exists is the editor's business.
void openReadme(Desktop& desktop, const QString& programFolder);

} // namespace vlm
