#pragma once

#include "table/list_texts.h"
#include "table/table_loader.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace vlm::test {

// A loader host that shows a load as the window does, in terms of the window's pieces:
// the caption, the available-items list, the selections list and message boxes. Tests
// and fuzzers override those pieces to record or check them.
class ShownLoadHost : public LoaderHost {
public:
    explicit ShownLoadHost(std::string appTitle = "Vellamund V2") : title_(std::move(appTitle)) {}

    virtual void setCaption(std::string_view caption) = 0;
    virtual void clearAvail() = 0;
    virtual void appendAvail(std::string_view line) = 0;
    // Several lines, each followed by '\n'; one by one unless overridden.
    virtual void appendAvailLines(std::string_view lines) {
        while (!lines.empty()) {
            const std::size_t end = lines.find('\n');
            appendAvail(lines.substr(0, end));
            lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
        }
    }
    virtual void insertAvailAtTop(std::string_view line) = 0;
    virtual void setAvailVisible(bool visible) = 0;
    virtual void clearSelected() = 0;
    virtual void showMessage(std::string_view title, std::string_view text) = 0;

    void loadStarted(std::string_view fileName) final {
        fileCaption_ = title_ + " - " + std::string(fileName);
        setCaption(fileCaption_);
        clearAvail();
        clearSelected();
        setAvailVisible(false);
    }
    void entriesRead(const EntryBlock& entries) final {
        // Room for every line first, then the lines written straight into it.
        std::size_t room = 0;
        for (const LoadedEntry& e : entries) {
            room += e.text.size() + 13; // a tab, at most 11 characters of digits, '\n'
        }
        block_.resize(room);
        char* out = block_.data();
        for (const LoadedEntry& e : entries) {
            out = std::copy(e.text.begin(), e.text.end(), out);
            *out++ = '\t';
            out = std::to_chars(out, out + 11, e.frequency).ptr;
            *out++ = '\n';
        }
        appendAvailLines(
            std::string_view(block_.data(), static_cast<std::size_t>(out - block_.data())));
    }
    void nestedFileFound() final {
        insertAvailAtTop(list_text::nestedHeader);
        appendAvail(list_text::resultsHeader);
    }
    void progress(int percent, Pass pass) final {
        setCaption(fileCaption_ + " (" + std::to_string(percent) +
                   std::string(pass == Pass::lines ? list_text::linesProgress
                                                   : list_text::subFilesProgress));
    }
    void problem(const LoadProblem& p) final {
        using Kind = LoadProblem::Kind;
        switch (p.kind) {
        case Kind::mixedFile:
            showMessage(list_text::mixedTitle, list_text::mixedText);
            break;
        case Kind::tooLarge:
            showMessage(list_text::tooLargeTitle, p.file + std::string(list_text::tooLargeText));
            break;
        case Kind::tooManyItems:
            showMessage(list_text::tooManyTitle, list_text::tooManyText);
            break;
        case Kind::frequencyClamped: // the window's hint line says it
            showMessage(list_text::clampedTitle,
                        list_text::placeOf(p.file, p.line) + std::string(list_text::clampedText));
            break;
        case Kind::outOfMemory:
            showMessage(list_text::outOfMemoryTitle,
                        p.file + std::string(list_text::outOfMemoryText));
            break;
        default:
            showMessage(list_text::missingTitle,
                        p.absoluteName
                            ? p.file + std::string(list_text::absoluteLookedFor) + p.lookedFor +
                                  std::string(list_text::absoluteMissingText)
                            : p.file + std::string(list_text::missingText));
            break;
        }
    }
    void totalReached(std::int64_t total) final {
        appendAvail(std::string(list_text::totalsRuleLength, list_text::totalsRuleChar));
        std::string line;
        appendEntry(line, list_text::totalLabel, total);
        appendAvail(line);
    }
    void loadFinished(LoadOutcome outcome) final {
        if (outcome == LoadOutcome::cancelled) {
            clearAvail();
            setAvailVisible(true);
            setCaption(title_);
            return;
        }
        setCaption(fileCaption_);
        setAvailVisible(true);
    }

private:
    static void appendEntry(std::string& out, std::string_view text, std::int64_t number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        out.append(text);
        out.push_back('\t');
        out.append(digits, end);
    }

    std::string title_;
    std::string fileCaption_;
    std::string block_;
};

} // namespace vlm::test
