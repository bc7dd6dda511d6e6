#pragma once

#include "table/table_loader.h"

#include <string>
#include <string_view>
#include <vector>

namespace vlm::cli {

// The loader's host on the command line: keeps the table's lines as --table prints them
// and the problems as lines for standard error.
class CollectingHost final : public LoaderHost {
public:
    // Without `keepsLines` the entries are not written out (tableText() then holds the
    // headings and the total only): for a run that never prints the table.
    explicit CollectingHost(bool keepsLines = true) : keepsLines_(keepsLines) {}

    void loadStarted(std::string_view fileName) override;
    void entriesRead(const EntryBlock& entries) override;
    void nestedFileFound() override;
    void progress(int, Pass) override {}
    void problem(const LoadProblem& problem) override;
    void totalReached(std::int64_t total) override;
    void loadFinished(LoadOutcome outcome) override;

    // The table's lines, every one followed by LF: a nested file's sub-files under their
    // heading, then the entries, the rule and the total.
    std::string tableText() const { return heading_ + body_; }
    // One line for each problem, in the order they came.
    const std::vector<std::string>& messages() const { return messages_; }

private:
    std::string heading_;
    std::string body_;
    std::vector<std::string> messages_;
    bool keepsLines_;
};

// A problem as one line of text: "Title: text", the same words as the window's message
// box, each of its line breaks one blank.
std::string messageLine(const LoadProblem& problem);

} // namespace vlm::cli
