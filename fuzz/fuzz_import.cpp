// The readers of other tools' tables, and the unit list written from what they read. The
// first byte of the input chooses the reader (Foundry JSON, CSV, a pasted dN table); the
// rest is the file. What a reader gives must load back, entry for entry, as the list it
// was written as.
#include "base/job.h"
#include "fuzz_check.h"
#include "memory_file_source.h"
#include "table/item_line.h"
#include "table/list_writer.h"
#include "table/table_import.h"
#include "table/table_loader.h"
#include "table/text_encoding.h"
#include "table/whole_weights.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Takes nothing from the load but the table.
class QuietHost final : public vlm::LoaderHost {
public:
    void loadStarted(std::string_view) override {}
    void entriesRead(const vlm::EntryBlock&) override {}
    void nestedFileFound() override { nested = true; }
    void progress(int, Pass) override {}
    void problem(const vlm::LoadProblem&) override { ++problems; }
    void totalReached(std::int64_t) override {}
    void loadFinished(vlm::LoadOutcome) override {}

    bool nested = false;
    int problems = 0;
};

std::string_view withoutTrailingSpaces(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    constexpr vlm::ImportFormat formats[] = {vlm::ImportFormat::foundry, vlm::ImportFormat::csv,
                                             vlm::ImportFormat::dtable};
    const vlm::ImportFormat format = formats[data[0] % 3];
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

    vlm::ImportResult read = vlm::importTable(input, format);
    if (!read.ok()) {
        FUZZ_CHECK(vlm::isValidUtf8(read.error));
        return 0;
    }
    for (const vlm::ImportedEntry& e : read.list.entries) {
        FUZZ_CHECK(vlm::isValidUtf8(e.text));
        FUZZ_CHECK(e.weight >= -vlm::maxWholeWeight && e.weight <= vlm::maxWholeWeight);
    }
    // The writer mends the texts in place (line breaks become blanks).
    const std::string list = vlm::unitListText(read.list, "\r\n");
    for (const std::string& note : read.list.notes) {
        FUZZ_CHECK(!note.empty() && vlm::isValidUtf8(note));
    }

    vlm::MemoryFileSource files;
    files.addFile("/lists/List.txt", list);
    QuietHost host;
    vlm::UninterruptedJob job;
    const vlm::LoadResult load = vlm::loadUnitList("/lists/List.txt", "/lists/", host, job, files);
    FUZZ_CHECK(load.outcome == vlm::LoadOutcome::loaded);
    FUZZ_CHECK(!host.nested && host.problems == 0);
    // Every entry but those the writer left out (named like sub-lists) is a row, in order.
    std::int32_t row = 0;
    for (const vlm::ImportedEntry& e : read.list.entries) {
        const std::string_view kept = withoutTrailingSpaces(e.text);
        if (vlm::endsWithTxtMark(kept)) {
            continue;
        }
        ++row;
        FUZZ_CHECK(row <= load.table->ItemCount());
        FUZZ_CHECK(load.table->ItemFreq(row) == e.weight);
        FUZZ_CHECK(load.table->ItemName(row) == kept);
    }
    FUZZ_CHECK(row == load.table->ItemCount());
    return 0;
}
