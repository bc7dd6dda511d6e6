#include "shown_load.h"

#include "table/list_texts.h"

#include <charconv>
#include <cstring>

#include <emscripten/emscripten.h>

namespace {

// clang-format off
EM_JS(void, vlm_tell_caption, (const char* text, int size),
      { Module.tell.caption(UTF8ToString(text, size)); });
// clang-format on

// clang-format off
EM_JS(void, vlm_tell_message, (const char* title, int titleSize, const char* text, int size),
      { Module.tell.message(UTF8ToString(title, titleSize), UTF8ToString(text, size)); });
// clang-format on

// clang-format off
EM_JS(void, vlm_tell_note, (const char* text, int size),
      { Module.tell.note(UTF8ToString(text, size)); });
// clang-format on

// The window's caption; the page puts the program's name before it.
constexpr std::string_view programCaption = "Vellamund V2";

} // namespace

namespace vlm::web {

void tellCaption(std::string_view caption) {
    vlm_tell_caption(caption.data(), static_cast<int>(caption.size()));
}

void tellMessage(std::string_view title, std::string_view text) {
    vlm_tell_message(title.data(), static_cast<int>(title.size()), text.data(),
                     static_cast<int>(text.size()));
}

namespace {

struct Message {
    std::string_view title;
    std::string text;
};

// The window's words for each problem.
Message messageFor(const LoadProblem& p) {
    using Kind = LoadProblem::Kind;
    std::string file = p.file;
    switch (p.kind) {
    case Kind::mixedFile:
        return {list_text::mixedTitle, std::string(list_text::mixedText)};
    case Kind::tooLarge:
        return {list_text::tooLargeTitle, file.append(list_text::tooLargeText)};
    case Kind::tooManyItems:
        return {list_text::tooManyTitle, std::string(list_text::tooManyText)};
    case Kind::outOfMemory:
        return {list_text::outOfMemoryTitle,
                file.append(list_text::outOfMemoryText)
                    .append("\r\n\r\nThe list loaded before is kept.")};
    case Kind::frequencyClamped:
        return {list_text::clampedTitle,
                list_text::placeOf(p.file, p.line).append(list_text::clampedText)};
    case Kind::missingSubFile:
    case Kind::notRegularSubFile:
    case Kind::unreadableSubFile:
        break;
    }
    if (p.absoluteName) {
        return {list_text::missingTitle, file.append(list_text::absoluteLookedFor)
                                             .append(p.lookedFor)
                                             .append(list_text::absoluteMissingText)};
    }
    return {list_text::missingTitle, file.append(list_text::missingText)};
}

} // namespace

void ShownLoad::loadStarted(std::string_view fileName) {
    caption_ = std::string(programCaption) + " - " + std::string(fileName);
    before_.clear();
    after_.clear();
    tellCaption(caption_);
}

void ShownLoad::entriesOutsideTable(const EntryBlock& entries) {
    for (const LoadedEntry entry : entries) {
        std::string line;
        list_text::appendNumberedLine(line, entry.text, entry.frequency);
        before_.push_back(std::move(line));
    }
}

void ShownLoad::nestedFileFound() {
    before_.insert(before_.begin(), std::string(list_text::nestedHeader));
    before_.emplace_back(list_text::resultsHeader);
}

void ShownLoad::progress(int percent, Pass pass) {
    tellCaption(
        caption_ + " (" + std::to_string(percent) +
        std::string(pass == Pass::lines ? list_text::linesProgress : list_text::subFilesProgress));
}

void ShownLoad::problem(const LoadProblem& problem) {
    const Message message = messageFor(problem);
    if (problem.kind == LoadProblem::Kind::frequencyClamped) {
        // No box: the roll goes on, and the hint line says it once the job is over.
        const std::string note = " " + message.text;
        vlm_tell_note(note.data(), static_cast<int>(note.size()));
        return;
    }
    tellMessage(message.title, message.text);
}

void ShownLoad::totalReached(std::int64_t total) {
    after_.emplace_back(list_text::totalsRuleLength, list_text::totalsRuleChar);
    std::string line;
    list_text::appendNumberedLine(line, list_text::totalLabel, total);
    after_.push_back(std::move(line));
}

void ShownLoad::loadFinished(LoadOutcome outcome) {
    // Out of memory, the page keeps the caption it had, as it keeps the list.
    if (outcome != LoadOutcome::outOfMemory) {
        tellCaption(caption_);
    }
}

TextLines ShownLoad::lines(const UnitTable* table) const {
    const bool rows = table && !after_.empty();
    const std::int32_t count = rows ? table->ItemCount() : 0;
    TextLines out;
    out.starts.reserve(before_.size() + static_cast<std::size_t>(count) + after_.size());
    for (const std::string& line : before_) {
        out.add(line);
    }
    // A million rows are written straight into one block: each text, a tab and at most
    // 11 characters of its frequency.
    std::size_t at = out.text.size();
    out.text.resize(at + (rows ? table->textBytes() : 0) + 12 * static_cast<std::size_t>(count));
    for (std::int32_t row = 1; row <= count; ++row) {
        out.starts.push_back(static_cast<std::uint32_t>(at));
        const std::string_view name = table->ItemName(row);
        char* p = out.text.data() + at;
        std::memcpy(p, name.data(), name.size());
        p += name.size();
        *p++ = '\t';
        at = static_cast<std::size_t>(std::to_chars(p, p + 11, table->ItemFreq(row)).ptr -
                                      out.text.data());
    }
    out.text.resize(at);
    for (const std::string& line : after_) {
        out.add(line);
    }
    return out;
}

} // namespace vlm::web
