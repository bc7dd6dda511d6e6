// The drive, folder and file lists, and choosing a file.
#include "window/vlm.h"

#include "base/file_access.h"
#include "base/paths.h"
#include "output/about_command.h"
#include "output/editor_command.h"
#include "output/help_window.h"
#include "output/shown_text.h"
#include "platform/desktop.h"
#include "table/item_line.h"
#include "table/list_texts.h"
#include "window/folder_lists.h"
#include "window/load_texts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QListWidget>
#include <QMenu>

namespace vlm {

namespace {
QByteArray byteArray(std::string_view bytes) {
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}
} // namespace

void VLM::Drive1_Change() {
    // A drive that cannot be read leaves the folder where it was; the drive list still
    // shows the chosen drive.
    openFolder(Drive1->currentData().toString());
}

void VLM::openFolder(const QString& folder) {
    if (!folders::isReadableFolder(folder)) {
        return;
    }
    Dir1Path = QFileInfo(folder).absoluteFilePath();
    fillDir1();
    Dir1_Change();
}

void VLM::Dir1_Change() {
    FolderPath = folders::withTrailingSeparator(Dir1Path);
    fillFile1();
}

void VLM::fillDir1() {
    Dir1->clear();
    const QStringList chain = folders::pathChain(Dir1Path);
    qsizetype depth = 0; // two blanks of indent per level
    for (const QString& path : chain) {
        // The root as its system writes it ("C:\" on Windows), the rest by their names.
        const QString name =
            depth == 0 ? QDir::toNativeSeparators(path) : QFileInfo(path).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, Dir1);
        item->setData(Qt::UserRole, path);
        ++depth;
    }
    if (QListWidgetItem* current = Dir1->item(Dir1->count() - 1)) {
        QFont bold = current->font();
        bold.setBold(true);
        current->setFont(bold);
        Dir1->setCurrentItem(current);
    }
    for (const QString& path : folders::subFolders(Dir1Path)) {
        auto* item = new QListWidgetItem(
            QString(depth * 2, QLatin1Char(' ')) + QFileInfo(path).fileName(), Dir1);
        item->setData(Qt::UserRole, path);
    }
}

void VLM::fillFile1() {
    // Re-reading keeps the current entry when its file is still there.
    const QByteArray current = currentFileStored();
    File1->clear();
    for (const folders::ListedFile& file : folders::unitListFiles(FolderPath)) {
        auto* item = new QListWidgetItem(file.shown, File1);
        // The name as stored opens the file; the shown one may have lost bytes.
        item->setData(Qt::UserRole, file.stored);
        if (!current.isEmpty() && file.stored == current) {
            File1->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
        }
    }
}

void VLM::CheckFiles() {
    if (folders::unitListFiles(FolderPath).size() != File1->count()) {
        fillFile1();
    }
}

QString VLM::currentFileName() const {
    // The entry with the focus counts only while it is selected: a list that merely has
    // the focus has no current file.
    const QListWidgetItem* current = File1->currentItem();
    return current && current->isSelected() ? current->text() : QString();
}

QByteArray VLM::currentFileStored() const {
    const QListWidgetItem* current = File1->currentItem();
    return current && current->isSelected() ? current->data(Qt::UserRole).toByteArray()
                                            : QByteArray();
}

void VLM::File1_Click() {
    CheckFiles();
    CurrentFile = FolderPath + currentFileName();
    if (CurrentFile.compare(FolderPath + QStringLiteral("readme.txt"), Qt::CaseInsensitive) == 0) {
        showHelpFile(desktop_, this, QFile::encodeName(FolderPath) + currentFileStored());
        return;
    }
    startJob();
    ReadFile((QFile::encodeName(FolderPath) + currentFileStored()).toStdString());
    // The draws already made are mapped onto the new table: nothing is rolled.
    selectSortShow();
    endJob(true);
}

void VLM::chooseFile(const QByteArray& path) {
    const QString given = QFile::decodeName(path);
    if (QFileInfo(given).isDir()) {
        // A folder, with a separator at its end or not: opened, nothing chosen.
        openFolder(given);
        return;
    }
    // Taken apart by the system's own rules: on Windows "sub\List.txt" and "C:List.txt"
    // name a folder too.
    const std::string_view bytes(path.constData(), static_cast<std::size_t>(path.size()));
    const QByteArray folderPart = byteArray(folderOfPath(bytes));
    const QByteArray name = byteArray(nameOfPath(bytes));
    const QString folder =
        QFileInfo(folderPart.isEmpty() ? QStringLiteral(".") : QFile::decodeName(folderPart))
            .absoluteFilePath();
    openFolder(folder);
    if (FolderPath == folders::withTrailingSeparator(folder)) {
        for (int row = 0; row < File1->count(); ++row) {
            if (File1->item(row)->data(Qt::UserRole).toByteArray() == name) {
                File1->setCurrentItem(File1->item(row), QItemSelectionModel::ClearAndSelect);
                File1_Click();
                return;
            }
        }
    }
    File1->clearSelection();
    CurrentFile = given;
    if (!pathExists(path.toStdString())) {
        // A listed file that has gone is passed over in silence, but a name typed on the
        // command line that names nothing must say why nothing loads: the loader's own
        // words for a list that is not there.
        desktop_.message(loadText(list_text::missingTitle),
                         shownPath(path) + loadText(list_text::missingText));
        return;
    }
    // Not in the list (not a .txt, a folder that cannot be read): the loader says what it
    // says for a listed file.
    startJob();
    ReadFile((QFile::encodeName(folders::withTrailingSeparator(folder)) + name).toStdString());
    selectSortShow();
    endJob(true);
}

void VLM::openGiven(const QByteArrayList& given) {
    if (given.isEmpty()) {
        return;
    }
    const QByteArray& path = given.front();
    const QString shown = shownPath(path);
    const std::string bytes = path.toStdString();
    const QFileInfo info(QFile::decodeName(path));
    const bool isFile = pathExists(bytes) && !info.isDir();
    if (isFile && byteArray(nameOfPath(bytes)).toLower() == "readme.txt") {
        // Shown here, never loaded and never handed on: the desktop may well have started
        // this program for it, and would only start it again.
        openFolder(info.absolutePath());
        HelpWindow::showFile(this, desktop_, path);
    } else if (isFile && !endsWithTxtMark(bytes)) {
        openFolder(info.absolutePath());
        desktop_.message(
            tr("Not a Unit List"),
            tr("%1 is not a unit list (a .txt file), so it is not opened.").arg(shown));
    } else {
        chooseFile(path);
    }
    if (given.size() > 1) {
        QStringList others;
        for (qsizetype i = 1; i < given.size(); ++i) {
            others << shownPath(given[i]);
        }
        desktop_.message(tr("One File at a Time"),
                         tr("Vellamund opens one file at a time: %1.\r\n\r\nNot opened: %2.")
                             .arg(shown, others.join(QStringLiteral(", "))));
    }
}

void VLM::File1_MouseDown(Qt::MouseButton button, const QPoint& globalPos) {
    if (BusyFlag) {
        desktop_.beep();
        return;
    }
    if (button == Qt::RightButton) {
        editmenu->popup(globalPos);
    }
}

void VLM::File1_MenuKey() {
    if (BusyFlag) {
        desktop_.beep();
        return;
    }
    if (editmenu->isVisible()) {
        return; // a platform may report the key and its menu request both
    }
    const QListWidgetItem* current = File1->currentItem();
    const QRect at = current ? File1->visualItemRect(current) : QRect();
    const QPoint corner = current ? at.bottomLeft() : QPoint(0, 0);
    editmenu->popup(File1->viewport()->mapToGlobal(corner));
}

void VLM::editfilemenu_Click() {
    if (BusyFlag) {
        desktop_.beep();
        return;
    }
    CurrentFile = FolderPath + currentFileName();
    if (CurrentFile.endsWith(QLatin1Char('/'))) {
        return;
    }
    // The name as the folder stores it: the one shown may not name the file.
    const QByteArray path = QFile::encodeName(FolderPath) + currentFileStored();
    if (pathExists(path.toStdString())) {
        openInTextEditor(desktop_, path);
    }
}

} // namespace vlm
