// Tables of other tools opened in the window: read through the core's readers, loaded as
// the unit lists they become, and saved as one when the user wants to keep it.
#include "window/vlm.h"

#include "base/file_access.h"
#include "output/combine_command.h"
#include "output/shown_text.h"
#include "platform/desktop.h"
#include "table/item_line.h"
#include "table/list_writer.h"
#include "table/table_loader.h"
#include "window/table_file.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>

namespace vlm {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString VLM::formatDescription(ImportFormat format) {
    switch (format) {
    case ImportFormat::foundry:
        return tr("a Foundry VTT RollTable");
    case ImportFormat::csv:
        return tr("a CSV table");
    case ImportFormat::dtable:
        return tr("a die table");
    }
    return {};
}

void VLM::opentablemenu_Click() {
    if (BusyFlag) {
        desktop_.beep();
        return;
    }
    const QString filters = tr("Tables of other tools (*.json *.csv *.txt *.md)") +
                            QStringLiteral(";;") + tr("Foundry VTT RollTables (*.json)") +
                            QStringLiteral(";;") + tr("CSV tables (*.csv)") + QStringLiteral(";;") +
                            tr("Die tables, as books print them (*.txt *.md)") +
                            QStringLiteral(";;") + tr("All files (*)");
    const QString chosen = desktop_.openFileName(tr("Open Table"), FolderPath, filters);
    if (!chosen.isEmpty()) {
        openTable(QFile::encodeName(chosen));
    }
}

void VLM::openTable(const QByteArray& path) {
    const QString shown = shownPath(path);
    const FileRead read = readFile(path.toStdString(), maxListFileBytes);
    if (!read) {
        desktop_.message(tr("Cannot Open Table"),
                         tr("The file %1 cannot be read, so nothing was opened.").arg(shown));
        return;
    }
    const QString name = QFile::decodeName(path);
    const ImportFormat format = tableFormatOf(name, *read);
    ImportResult imported = importTable(*read, format);
    if (!imported.ok() && endsWithTxtMark(path.toStdString())) {
        // A .txt file that is no die table is taken for what the window opens anyway.
        chooseFile(path);
        return;
    }
    if (imported.ok() && imported.list.entries.empty()) {
        imported.error = tr("it has no results").toStdString();
    }
    if (!imported.ok()) {
        desktop_.message(tr("Cannot Open Table"),
                         tr("%1 cannot be read as %2: %3.")
                             .arg(shown, formatDescription(format), fromUtf8(imported.error)));
        return;
    }
    const std::string listText = unitListText(imported.list, "\r\n");
    const QString listName = unitListFileName(imported.list.name, QFileInfo(name).fileName());
    loadHeldTable(QFile::encodeName(FolderPath + listName), listText);
    offerToSave(shown, format, imported.list, listName, listText);
}

void VLM::loadHeldTable(const QByteArray& path, const std::string& listText) {
    // Loaded as the unit list it becomes, under the name it is offered to be saved as.
    const HeldFile held(path.toStdString(), listText);
    File1->clearSelection();
    CurrentFile = QFile::decodeName(path);
    startJob();
    ReadFile(path.toStdString(), held);
    selectSortShow();
    endJob(true);
}

void VLM::offerToSave(const QString& shown, ImportFormat format, const ImportedList& list,
                      const QString& listName, const std::string& listText) {
    QString text =
        tr("%1 was read as %2 and is open as the unit list %3, with %4 items.")
            .arg(shown, formatDescription(format), listName, QString::number(list.entries.size()));
    // What the conversion left out or changed, as the roller says it.
    for (const std::string& note : list.notes) {
        text += QStringLiteral("\r\n\r\n") + fromUtf8(note);
    }
    text += QStringLiteral("\r\n\r\n") +
            tr("Save it as a unit list in the current folder, where it can be chosen like "
               "any other list?");
    if (!desktop_.question(tr("Table Opened"), text)) {
        return;
    }
    const QString typed = desktop_.input(tr("Save as Unit List"),
                                         tr("Enter a filename for the unit list:"), listName);
    if (typed.isEmpty()) {
        return;
    }
    saveUnitList(combineFileName(typed.trimmed()), listText);
}

void VLM::saveUnitList(const QString& name, const std::string& listText) {
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        desktop_.message(tr("Cannot Save"),
                         tr("%1 names another folder: the unit list is saved in the current "
                            "folder, under a name without folders.")
                             .arg(name));
        return;
    }
    const QString path = FolderPath + name;
    const std::string stored = QFile::encodeName(path).toStdString();
    if (pathExists(stored) &&
        !desktop_.question(tr("Overwrite File"),
                           tr("Filename %1 is already in use. Overwrite this file?").arg(name))) {
        return;
    }
    const FileResult<void> written = writeFileAtomically(stored, listText);
    if (!written) {
        desktop_.message(tr("Cannot Save"),
                         tr("The unit list %1 could not be written: %2.")
                             .arg(name, QString::fromStdString(written.error().reason)));
        return;
    }
    // Listed, and chosen as the file the table on screen came from.
    fillFile1();
    for (int row = 0; row < File1->count(); ++row) {
        if (File1->item(row)->data(Qt::UserRole).toByteArray() == QFile::encodeName(name)) {
            File1->setCurrentItem(File1->item(row), QItemSelectionModel::ClearAndSelect);
        }
    }
    CurrentFile = path;
}

} // namespace vlm
