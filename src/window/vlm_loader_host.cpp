// The loader's host: what a load finds, shown in the caption, Avail and message boxes.
#include "platform/desktop.h"
#include "window/vlm.h"

#include "base/memory_advice.h"
#include "output/shown_text.h"
#include "table/list_texts.h"
#include "window/line_models.h"
#include "window/load_texts.h"

#include <QListView>

#include <algorithm>
#include <charconv>
#include <new>
#include <string>
#include <utility>

namespace vlm {

namespace {

struct Message {
    QString title;
    QString text;
};

Message messageFor(const LoadProblem& p) {
    using Kind = LoadProblem::Kind;
    switch (p.kind) {
    case Kind::mixedFile:
        return {loadText(list_text::mixedTitle), loadText(list_text::mixedText)};
    case Kind::tooLarge:
        return {loadText(list_text::tooLargeTitle),
                shownText(p.file) + loadText(list_text::tooLargeText)};
    case Kind::tooManyItems:
        return {loadText(list_text::tooManyTitle), loadText(list_text::tooManyText)};
    case Kind::frequencyClamped:
        // list_text::placeOf, in the user's language.
        return {loadText(list_text::clampedTitle), shownText(p.file) + loadText(", line ") +
                                                       QString::number(p.line) +
                                                       loadText(list_text::clampedText)};
    case Kind::outOfMemory:
        return {loadText(list_text::outOfMemoryTitle),
                shownText(p.file) + loadText(list_text::outOfMemoryText) +
                    QStringLiteral("\r\n\r\n") + VLM::tr("The list loaded before is kept.")};
    case Kind::missingSubFile:
    case Kind::notRegularSubFile:
    case Kind::unreadableSubFile:
        break;
    }
    if (p.absoluteName) {
        return {loadText(list_text::missingTitle),
                shownText(p.file) + loadText(list_text::absoluteLookedFor) +
                    shownPath(p.lookedFor) + loadText(list_text::absoluteMissingText)};
    }
    return {loadText(list_text::missingTitle),
            shownText(p.file) + loadText(list_text::missingText)};
}

} // namespace

void VLM::loadStarted(std::string_view fileName) {
    loadNote_.clear();
    captionBeforeLoad_ = windowTitle();
    // Cheap to keep: rows shown from a table are not copies, and table_ stays until the
    // load has a new one.
    availBeforeLoad_ = std::make_unique<AvailLines>(availModel_->setAside());
    loadRowsFrom_ = 0;
    loadRowsTold_ = 0;
    loadCaption_ = AppTitle + QStringLiteral(" - ") + shownText(fileName);
    setWindowTitle(loadCaption_);
    setSelectedLines({});
    // Hiding the list uncovers its placeholder ("(Loading Available Items)").
    Avail->setVisible(false);
}

void VLM::entriesRead(const EntryBlock& entries) {
    // Only counted: the rows are shown from the table once it is made, and entries that
    // are no rows of it are told again when that is known.
    loadRowsTold_ += entries.size();
}

void VLM::entriesOutsideTable(const EntryBlock& entries) {
    // A nested file's sub-files or a mixed file's lines: shown as they are, with no table
    // to take them from.
    for (const LoadedEntry entry : entries) {
        availModel_->appendEntry(entry.text, entry.frequency);
    }
}

void VLM::nestedFileFound() {
    availModel_->insertAtTop(loadText(list_text::nestedHeader).toStdString());
    availModel_->append(loadText(list_text::resultsHeader).toStdString());
    // The entries that follow are those of the sub-files: the rows of the table.
    loadRowsFrom_ = availModel_->storedLines();
    loadRowsTold_ = 0;
}

void VLM::progress(int percent, Pass pass) {
    setWindowTitle(
        loadCaption_ + QStringLiteral(" (") + QString::number(percent) +
        loadText(pass == Pass::lines ? list_text::linesProgress : list_text::subFilesProgress));
}

void VLM::problem(const LoadProblem& problem) {
    if (problem.kind == LoadProblem::Kind::outOfMemory) {
        giveBackWhatWasShown();
        // What the load held is let go by now: free for the message and what follows.
        releaseFreedMemory();
    }
    const Message message = messageFor(problem);
    if (problem.kind == LoadProblem::Kind::frequencyClamped) {
        // Worth knowing, not worth a box: the hint line says it once the load is over.
        loadNote_ = QLatin1Char(' ') + message.text;
        return;
    }
    desktop_.message(message.title, message.text);
}

void VLM::giveBackWhatWasShown() {
    if (!availBeforeLoad_) {
        return;
    }
    availModel_->restore(std::move(*availBeforeLoad_));
    availBeforeLoad_.reset();
    setWindowTitle(captionBeforeLoad_);
    if (listing_) {
        listingModel_->setListing(listing_);
    }
    Avail->setVisible(true);
}

void VLM::totalReached(std::int64_t total) {
    // Every entry told since the rows began is a row of the table the load is about to
    // finish: they are shown from the table.
    availModel_->rowsComeFromTable(loadRowsFrom_, static_cast<std::int32_t>(loadRowsTold_));
    availModel_->append(std::string(list_text::totalsRuleLength, list_text::totalsRuleChar));
    std::string line;
    list_text::appendNumberedLine(line, loadText(list_text::totalLabel).toStdString(), total);
    availModel_->append(line);
}

void VLM::loadFinished(LoadOutcome outcome) {
    if (outcome == LoadOutcome::cancelled || outcome == LoadOutcome::outOfMemory) {
        loadNote_.clear(); // of a table that is not kept
    }
    if (outcome == LoadOutcome::outOfMemory) {
        giveBackWhatWasShown(); // already done when the problem was told
        return;
    }
    availBeforeLoad_.reset();
    if (outcome == LoadOutcome::cancelled) {
        availModel_->clear();
        setWindowTitle(AppTitle);
    } else {
        setWindowTitle(loadCaption_);
    }
    // Rows that come from the new table are shown once the load has handed it over.
    if (!availModel_->waitsForTable()) {
        showAvail();
    }
}

void VLM::showAvail() {
    availModel_->publish();
    Avail->setVisible(true);
}

} // namespace vlm
