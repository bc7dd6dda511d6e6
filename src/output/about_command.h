#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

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

// A help file (bytes as stored) shown as this system's users expect: in the text editor
// on Windows, in the program's own help window of `owner` elsewhere
// (platform/desktop_habits.h). A file that cannot be shown is reported.
void showHelpFile(Desktop& desktop, QWidget* owner, const QByteArray& path);

// The help file, readme.txt in the help folder (which ends in a separator), as above.
void openReadme(Desktop& desktop, QWidget* owner, const QString& helpFolder);

} // namespace vlm
