#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

namespace vlm {

class Desktop;

// Names here are as the folder stores them: bytes that need not be UTF-8, written into
// the Combine file as they are so that each line names its file.

// The selected names that go into a Combine file, in the order given (the file list's);
// the help file, readme.txt in any letter case, never counts.
QByteArrayList combinableNames(const QByteArrayList& selectedInListOrder);

// The name as typed, with ".txt" added unless it already ends in it in any letter case.
QString combineFileName(const QString& typed);

// The Combine file: each name followed by ",1" and CR LF, nothing else.
QByteArray combineFileContent(const QByteArrayList& names);

// Builds a Combine file in `folderPath` (which ends in a separator) from the names
// selected in the file list: asks for confirmation and a name, asks before replacing a
// file, writes the file whole or not at all, then opens it in the editor for its weights
// to be set. A file that cannot be written is reported, and nothing follows; so is a
// selected name holding a line break, before anything is asked.
void createCombineFile(Desktop& desktop, const QString& folderPath,
                       const QByteArrayList& selectedInListOrder);

} // namespace vlm
