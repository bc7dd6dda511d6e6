#include "output/combine_command.h"

#include "base/file_access.h"
#include "output/editor_command.h"
#include "output/shown_text.h"
#include "platform/desktop.h"
#include "table/item_line.h"

#include <QCoreApplication>
#include <QFile>

#include <string>

namespace vlm {

namespace {

QString translated(const char* text) {
    return QCoreApplication::translate("vlm::CombineCommand", text);
}

std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

QByteArrayList combinableNames(const QByteArrayList& selectedInListOrder) {
    QByteArrayList names;
    for (const QByteArray& name : selectedInListOrder) {
        if (name.toLower() != "readme.txt") {
            names << name;
        }
    }
    return names;
}

QString combineFileName(const QString& typed) {
    // The loader's own test for a sub-file name, so whatever is written here loads.
    return endsWithTxtMark(typed.toStdString()) ? typed : typed + QStringLiteral(".txt");
}

QByteArray combineFileContent(const QByteArrayList& names) {
    QByteArray content;
    for (const QByteArray& name : names) {
        content += name;
        content += ",1\r\n";
    }
    return content;
}

void createCombineFile(Desktop& desktop, const QString& folderPath,
                       const QByteArrayList& selectedInListOrder) {
    const QByteArrayList names = combinableNames(selectedInListOrder);
    if (names.size() < 2) {
        desktop.message(
            translated(QT_TRANSLATE_NOOP("vlm::CombineCommand", "Cannot Continue")),
            translated(QT_TRANSLATE_NOOP("vlm::CombineCommand",
                                         "You must select 2 or more related files in order to "
                                         "create\r\na nested selection to them.\r\n\r\n")));
        return;
    }
    for (const QByteArray& listName : names) {
        if (listName.contains('\n') || listName.contains('\r')) {
            // A line of a Combine file cannot hold it: the line would end inside the name
            // and name some other list.
            QString shown = shownText(listName);
            shown.replace(QLatin1Char('\r'), QStringLiteral("\\r"))
                .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            desktop.message(
                translated(QT_TRANSLATE_NOOP("vlm::CombineCommand", "Cannot Combine")),
                translated(QT_TRANSLATE_NOOP("vlm::CombineCommand",
                                             "The file name \"%1\" holds a line break, so a "
                                             "Combine file cannot name it. Nothing was written."))
                    .arg(shown));
            return;
        }
    }
    if (!desktop.question(
            translated(QT_TRANSLATE_NOOP("vlm::CombineCommand", "Combine Files")),
            translated(QT_TRANSLATE_NOOP(
                           "vlm::CombineCommand",
                           "Do you want to Combine these %1 text files to form a nested file?"))
                .arg(names.size()))) {
        return;
    }
    const QString typed =
        desktop.input(translated(QT_TRANSLATE_NOOP("vlm::CombineCommand", "Enter Filename")),
                      translated(QT_TRANSLATE_NOOP(
                          "vlm::CombineCommand", "Enter a filename to use for the Combine file:")),
                      QString());
    if (typed.isEmpty()) {
        return;
    }
    const QString name = combineFileName(typed);
    const QString path = folderPath + name;
    if (pathExists(localPath(path)) &&
        !desktop.question(
            translated(QT_TRANSLATE_NOOP("vlm::CombineCommand", "Overwrite File")),
            translated(QT_TRANSLATE_NOOP("vlm::CombineCommand",
                                         "Filename %1 is already in use. Overwrite this file?"))
                .arg(name))) {
        return;
    }
    const QByteArray content = combineFileContent(names);
    const FileResult<void> written = writeFileAtomically(
        localPath(path),
        std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
    if (!written) {
        desktop.message(
            translated(QT_TRANSLATE_NOOP("vlm::CombineCommand", "Cannot Save")),
            translated(QT_TRANSLATE_NOOP("vlm::CombineCommand",
                                         "The Combine file %1 could not be written: %2."))
                .arg(name, QString::fromStdString(written.error().reason)));
        return;
    }
    // Word for word as users have always seen it, "the the" and all.
    desktop.message(
        translated(QT_TRANSLATE_NOOP("vlm::CombineCommand", "Check File")),
        translated(QT_TRANSLATE_NOOP(
            "vlm::CombineCommand",
            "Notepad will now open the Combine file. If you would like to change the\r\n"
            "probability of using each file, change the 1 at the end of each line to\r\n"
            "the frequency desired.\r\n"
            "\r\n"
            "When done, Save the file. You will then be able to use it for selections.\r\n"
            "\r\n"
            "Please note that for the probabilities to properly match the the numbers\r\n"
            "after each text file in the listing, each of the individual files should\r\n"
            "should have the same total number of selections.")));
    openInTextEditor(desktop, QFile::encodeName(path));
}

} // namespace vlm
