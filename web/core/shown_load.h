#pragma once

#include "table/table_loader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlm::web {

// Lines of text kept as one block with the start of each, as the page shows them.
struct TextLines {
    std::string text;
    std::vector<std::uint32_t> starts;

    void add(std::string_view line) {
        starts.push_back(static_cast<std::uint32_t>(text.size()));
        text.append(line);
    }
};

// The loader's host for the page: the list of available items as the window shows it
// (headings, entries, rule and total), the caption's progress and the message boxes,
// the last two told to the page as they come.
class ShownLoad final : public LoaderHost {
public:
    void loadStarted(std::string_view fileName) override;
    void entriesRead(const EntryBlock&) override {}
    void entriesOutsideTable(const EntryBlock& entries) override;
    void nestedFileFound() override;
    void progress(int percent, Pass pass) override;
    void problem(const LoadProblem& problem) override;
    void totalReached(std::int64_t total) override;
    void loadFinished(LoadOutcome outcome) override;

    // The lines of the list once the load has handed over its table (null when it
    // made none).
    TextLines lines(const UnitTable* table) const;

private:
    std::string caption_;
    std::vector<std::string> before_; // headings and the entries that are no rows
    std::vector<std::string> after_;  // the rule and the total
};

// Tells the page a caption or a message box (web/src/worker.ts).
void tellCaption(std::string_view caption);
void tellMessage(std::string_view title, std::string_view text);

} // namespace vlm::web
