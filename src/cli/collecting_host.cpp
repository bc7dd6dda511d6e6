#include "cli/collecting_host.h"

#include "table/list_texts.h"

#include <algorithm>
#include <charconv>

namespace vlm::cli {

namespace {

std::string messageText(const LoadProblem& p, std::string_view& title) {
    using Kind = LoadProblem::Kind;
    switch (p.kind) {
    case Kind::mixedFile:
        title = list_text::mixedTitle;
        return std::string(list_text::mixedText);
    case Kind::tooLarge:
        title = list_text::tooLargeTitle;
        return p.file + std::string(list_text::tooLargeText);
    case Kind::tooManyItems:
        title = list_text::tooManyTitle;
        return std::string(list_text::tooManyText);
    case Kind::frequencyClamped:
        title = list_text::clampedTitle;
        return list_text::placeOf(p.file, p.line) + std::string(list_text::clampedText);
    case Kind::outOfMemory:
        title = list_text::outOfMemoryTitle;
        return p.file + std::string(list_text::outOfMemoryText);
    case Kind::missingSubFile:
    case Kind::notRegularSubFile:
    case Kind::unreadableSubFile:
        break;
    }
    title = list_text::missingTitle;
    if (p.absoluteName) {
        return p.file + std::string(list_text::absoluteLookedFor) + p.lookedFor +
               std::string(list_text::absoluteMissingText);
    }
    return p.file + std::string(list_text::missingText);
}

} // namespace

void CollectingHost::loadStarted(std::string_view) {
    heading_.clear();
    body_.clear();
}

void CollectingHost::entriesRead(const EntryBlock& entries) {
    if (!keepsLines_) {
        return;
    }
    // Room for every line first (a tab, at most 11 characters of digits and the line
    // end after each text), then the lines written straight into it.
    std::size_t room = 0;
    for (const LoadedEntry& entry : entries) {
        room += entry.text.size() + 13;
    }
    const std::size_t at = body_.size();
    body_.resize(at + room);
    char* out = body_.data() + at;
    for (const LoadedEntry& entry : entries) {
        out = std::copy(entry.text.begin(), entry.text.end(), out);
        *out++ = '\t';
        out = std::to_chars(out, out + 11, entry.frequency).ptr;
        *out++ = '\n';
    }
    body_.resize(static_cast<std::size_t>(out - body_.data()));
}

void CollectingHost::nestedFileFound() {
    heading_ = std::string(list_text::nestedHeader) + '\n';
    body_.append(list_text::resultsHeader);
    body_.push_back('\n');
}

void CollectingHost::problem(const LoadProblem& problem) {
    messages_.push_back(messageLine(problem));
}

void CollectingHost::totalReached(std::int64_t total) {
    body_.append(list_text::totalsRuleLength, list_text::totalsRuleChar);
    body_.push_back('\n');
    list_text::appendNumberedLine(body_, list_text::totalLabel, total);
    body_.push_back('\n');
}

void CollectingHost::loadFinished(LoadOutcome outcome) {
    if (outcome == LoadOutcome::cancelled || outcome == LoadOutcome::outOfMemory) {
        heading_.clear();
        body_.clear();
    }
}

std::string messageLine(const LoadProblem& problem) {
    std::string_view title;
    const std::string text = messageText(problem, title);
    std::string line = std::string(title) + ": ";
    std::string_view rest = text;
    for (std::size_t cut = rest.find("\r\n"); cut != std::string_view::npos;
         cut = rest.find("\r\n")) {
        line.append(rest.substr(0, cut));
        line.push_back(' ');
        rest.remove_prefix(cut + 2);
    }
    line.append(rest);
    return line;
}

} // namespace vlm::cli
