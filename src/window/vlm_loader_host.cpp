// The loader's host: what a load finds, shown in the caption, Avail and message boxes.
#include "platform/desktop.h"
#include "window/vlm.h"

#include "table/list_texts.h"
#include "window/line_models.h"

#include <QFile>
#include <QListView>

#include <algorithm>
#include <charconv>
#include <string>

namespace vlm {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "text<TAB>number", the line of an entry and of the total.
void appendEntryLine(std::string& out, std::string_view text, std::int64_t number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(text);
    out.push_back('\t');
    out.append(digits, end);
}

struct Message {
    std::string_view title;
    QString text;
};

Message messageFor(const LoadProblem& p) {
    using Kind = LoadProblem::Kind;
    switch (p.kind) {
    case Kind::mixedFile:
        return {list_text::mixedTitle, fromUtf8(list_text::mixedText)};
    case Kind::tooLarge:
        return {list_text::tooLargeTitle, fromUtf8(p.file) + fromUtf8(list_text::tooLargeText)};
    case Kind::tooManyItems:
        return {list_text::tooManyTitle, fromUtf8(list_text::tooManyText)};
    case Kind::outOfMemory:
        return {list_text::outOfMemoryTitle,
                fromUtf8(p.file) + fromUtf8(list_text::outOfMemoryText) +
                    QStringLiteral("\r\n\r\nThe list loaded before is kept.")};
    case Kind::missingSubFile:
    case Kind::notRegularSubFile:
    case Kind::unreadableSubFile:
        break;
    }
    if (p.absoluteName) {
        return {list_text::missingTitle, fromUtf8(p.file) + fromUtf8(list_text::absoluteLookedFor) +
                                             QFile::decodeName(p.lookedFor.c_str()) +
                                             fromUtf8(list_text::absoluteMissingText)};
    }
    return {list_text::missingTitle, fromUtf8(p.file) + fromUtf8(list_text::missingText)};
}

} // namespace

void VLM::loadStarted(std::string_view fileName) {
    captionBeforeLoad_ = windowTitle();
    availBeforeLoad_ = std::make_unique<LineStore>(availModel_->setAside());
    loadCaption_ = AppTitle + QStringLiteral(" - ") + fromUtf8(fileName);
    setWindowTitle(loadCaption_);
    setSelectedLines({});
    // Hiding the list uncovers its placeholder ("(Loading Available Items)").
    Avail->setVisible(false);
}

void VLM::entriesRead(const EntryBlock& entries) {
    // Room for every line first, then the lines written straight into it.
    std::size_t room = 0;
    for (const LoadedEntry& entry : entries) {
        room += entry.text.size() + 13; // a tab, at most 11 characters of digits, '\n'
    }
    std::string block(room, '\0');
    char* out = block.data();
    for (const LoadedEntry& entry : entries) {
        out = std::copy(entry.text.begin(), entry.text.end(), out);
        *out++ = '\t';
        out = std::to_chars(out, out + 11, entry.frequency).ptr;
        *out++ = '\n';
    }
    availModel_->appendLines(
        std::string_view(block.data(), static_cast<std::size_t>(out - block.data())));
}

void VLM::nestedFileFound() {
    availModel_->insertAtTop(list_text::nestedHeader);
    availModel_->append(list_text::resultsHeader);
}

void VLM::progress(int percent, Pass pass) {
    setWindowTitle(
        loadCaption_ + QStringLiteral(" (") + QString::number(percent) +
        fromUtf8(pass == Pass::lines ? list_text::linesProgress : list_text::subFilesProgress));
}

void VLM::problem(const LoadProblem& problem) {
    if (problem.kind == LoadProblem::Kind::outOfMemory) {
        giveBackWhatWasShown();
    }
    const Message message = messageFor(problem);
    desktop_.message(fromUtf8(message.title), message.text);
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
    availModel_->append(std::string(list_text::totalsRuleLength, list_text::totalsRuleChar));
    std::string line;
    appendEntryLine(line, list_text::totalLabel, total);
    availModel_->append(line);
}

void VLM::loadFinished(LoadOutcome outcome) {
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
    availModel_->publish();
    Avail->setVisible(true);
}

} // namespace vlm
