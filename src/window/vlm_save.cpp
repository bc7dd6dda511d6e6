// Saving the listing shown: as the text Copy gives, as CSV or as the roller's JSON.
#include "window/vlm.h"

#include "base/file_access.h"
#include "formats/csv_format.h"
#include "formats/json_format.h"
#include "output/shown_text.h"
#include "platform/desktop.h"
#include "window/line_models.h"
#include "window/listing_file.h"
#include "window/shown_listing.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>

#include <new>

namespace vlm {

namespace {

// The listing on screen as the formats take it: its text and where every line starts.
std::shared_ptr<const Listing> wholeListing(const ShownListing& shown) {
    auto whole = std::make_shared<Listing>();
    whole->text = shown.text();
    whole->lineStarts.reserve(shown.lineCount());
    for (std::size_t i = 0; i < shown.lineCount(); ++i) {
        whole->lineStarts.push_back(
            static_cast<std::uint32_t>(shown.line(i).data() - shown.text().data()));
    }
    return whole;
}

} // namespace

void VLM::savelistingmenu_Click() {
    if (BusyFlag) {
        desktop_.beep();
        return;
    }
    if (!listing_ || listingModel_->rowCount() == 0) {
        desktop_.message(tr("Nothing to Save"),
                         tr("There is no listing yet: choose a list and click Re-Roll first."));
        return;
    }
    const QString list = QFileInfo(tableFile_).completeBaseName();
    const QString suggested = FolderPath +
                              (list.isEmpty() ? tr("Listing") : tr("%1 - listing").arg(list)) +
                              QStringLiteral(".txt");
    QString filter = listingFilter(ListingFormat::text);
    const QString chosen =
        desktop_.saveFileName(tr("Save Listing As"), suggested, listingFilters(), &filter);
    if (chosen.isEmpty()) {
        return;
    }
    const ListingFormat format = listingFormatOf(chosen, filter);
    const QString path = withListingSuffix(chosen, format);
    std::string bytes;
    try {
        bytes = listingBytes(format);
    } catch (const std::bad_alloc&) {
        desktop_.message(tr("Not Enough Memory"),
                         tr("Saving this listing needs more memory than is free, so nothing "
                            "was written."));
        return;
    }
    const FileResult<void> written =
        writeFileAtomically(QFile::encodeName(path).toStdString(), bytes);
    if (!written) {
        desktop_.message(tr("Cannot Save"),
                         tr("The listing could not be written to %1: %2.")
                             .arg(shownPath(QFile::encodeName(path)),
                                  QString::fromStdString(written.error().reason)));
    }
}

std::string VLM::listingBytes(ListingFormat format) const {
    if (format == ListingFormat::text) {
        // Exactly what Copy puts on the clipboard.
        return listingText().toStdString();
    }
    // The roller's documents of this roll, as `vellamund-roll --seed N FILE` with the
    // window's options writes them: CSV with CR LF, as spreadsheets write it; JSON with
    // the roller's own line end.
    const DocumentHead head{tableFile_.toStdString(), {}};
    const ListingDocument document{
        head,         sel_,     wholeListing(*listing_), checkValue(SortOpt) != 0, GroupFlag != 0,
        drawnAsDeck_, rollSeed_};
    return format == ListingFormat::csv ? csvFormat().listing(document, "\r\n").wholeText()
                                        : jsonFormat().listing(document, "\n").wholeText();
}

} // namespace vlm
