// The whole loader over a folder held in memory. The input is the main file's bytes,
// followed by up to a few more files, each introduced by a line of its own:
//
//   "\n@@@ NAME\n"  a regular file NAME with the bytes up to the next such line
//   "\n@@? NAME\n"  NAME is something else (a folder, a pipe)
//   "\n@@! NAME\n"  NAME exists but cannot be read
//   "\n@@# N\n"     the job stops at its N-th look at the cancel flag
//
// NAME is relative to the folder, so a main file naming "a.txt,1" reaches the file
// given as "@@@ a.txt": nested expansion, missing and unreadable sub-files, mixed files
// and cancelling are all reached.
#include "base/job.h"
#include "fuzz_check.h"
#include "memory_file_source.h"
#include "shown_load_host.h"
#include "table/number_reading.h"
#include "table/table_loader.h"
#include "table/text_encoding.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

const std::string folder = "/lists/";
const std::string mainPath = folder + "main.txt";
constexpr std::string_view appTitle = "Vellamund V2";
constexpr std::size_t maxFiles = 6;

// Checks what the loader shows as it shows it.
class CheckingHost final : public vlm::test::ShownLoadHost {
public:
    void setCaption(std::string_view caption) override {
        FUZZ_CHECK(caption.starts_with(appTitle));
        FUZZ_CHECK(vlm::isValidUtf8(caption));
        const std::size_t open = caption.rfind(" (");
        if (open != std::string_view::npos && caption.ends_with(")")) {
            const double percent = vlm::readLeadingNumber(caption.substr(open + 2)).value;
            FUZZ_CHECK(percent >= 0.0 && percent <= 100.0);
        }
    }
    void clearAvail() override { lines = 0; }
    void appendAvail(std::string_view line) override {
        FUZZ_CHECK(line.find('\n') == std::string_view::npos);
        FUZZ_CHECK(vlm::isValidUtf8(line));
        ++lines;
    }
    void insertAvailAtTop(std::string_view line) override { appendAvail(line); }
    void setAvailVisible(bool visible) override { shown = visible; }
    void clearSelected() override {}
    void showMessage(std::string_view title, std::string_view text) override {
        FUZZ_CHECK(!title.empty());
        FUZZ_CHECK(vlm::isValidUtf8(text));
        ++messages;
    }

    long lines = 0;
    int messages = 0;
    bool shown = true;
};

class StopAtJob final : public vlm::Job {
public:
    explicit StopAtJob(long stopAt) : Job(1), stopAt_(stopAt) {}
    bool cancelled() const override { return stopped_; }

protected:
    bool poll() override {
        stopped_ = stopped_ || (stopAt_ > 0 && ++polls_ >= stopAt_);
        return stopped_;
    }

private:
    long stopAt_;
    long polls_ = 0;
    bool stopped_ = false;
};

void checkTable(const vlm::UnitTable& table, std::string_view input) {
    const std::int32_t count = table.ItemCount();
    FUZZ_CHECK(count >= 0 && count <= vlm::UnitTable::maxRows);
    std::int64_t total = 0;
    for (std::int32_t row = 1; row <= count; ++row) {
        total += table.ItemFreq(row);
        FUZZ_CHECK(!std::isnan(table.CumFreq(row)));
        FUZZ_CHECK(vlm::isValidUtf8(table.ItemName(row)));
    }
    FUZZ_CHECK(total == table.TotalFreq());
    FUZZ_CHECK(!std::isnan(table.CumFreq(0)));
    FUZZ_CHECK(table.CumFreq(count) == 1.0);
    // A few draws: the ends of [0, 1) and some taken from the input.
    double draws[6] = {0.0, 0.5, std::nextafter(1.0, 0.0), 1e-300, 0.25, 0.75};
    for (std::size_t i = 0; i < input.size() && i < 16; ++i) {
        draws[4 + i % 2] =
            std::fmod(draws[4 + i % 2] * 251.0 + static_cast<unsigned char>(input[i]), 1.0);
    }
    for (const double draw : draws) {
        const std::int32_t row = table.rowForDraw(draw);
        if (count == 0) {
            FUZZ_CHECK(row == 0);
        } else {
            FUZZ_CHECK(row >= 1 && row <= count);
            FUZZ_CHECK(table.CumFreq(row) >= draw);
        }
    }
    FUZZ_CHECK(table.rowForDraw(1.0) == 0);
    FUZZ_CHECK(table.rowForDraw(-0.5) == 0);
    for (std::int32_t id = 0; id < table.nameCount(); ++id) {
        (void)table.nameText(id);
        (void)table.nameIsCrit(id);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    vlm::MemoryFileSource files;
    long stopAt = 0;

    std::size_t mark = input.find("\n@@");
    files.addFile(mainPath, std::string(input.substr(0, mark)));
    for (std::size_t added = 0; mark != std::string_view::npos && added < maxFiles; ++added) {
        const std::size_t nameStart = mark + 5;
        if (nameStart > input.size()) {
            break;
        }
        const char kind = input[mark + 3];
        const std::size_t nameEnd = input.find('\n', nameStart);
        const std::string name(input.substr(nameStart, nameEnd - nameStart));
        const std::size_t bodyStart =
            nameEnd == std::string_view::npos ? input.size() : nameEnd + 1;
        mark = input.find("\n@@", bodyStart);
        const std::string body(input.substr(bodyStart, mark - bodyStart));
        switch (kind) {
        case '?':
            files.addOther(folder + name);
            break;
        case '!':
            files.addUnreadable(folder + name);
            break;
        case '#':
            stopAt = static_cast<long>(vlm::clampToInt32(vlm::readLeadingNumber(name).value));
            break;
        default:
            files.addFile(folder + name, body);
            break;
        }
    }

    CheckingHost host;
    StopAtJob job(stopAt);
    const vlm::LoadResult result = vlm::loadUnitList(mainPath, folder, host, job, files);
    using Outcome = vlm::LoadResult::Outcome;
    if (result.outcome == Outcome::unchanged) {
        FUZZ_CHECK(result.table == nullptr);
        return 0;
    }
    FUZZ_CHECK(result.table != nullptr);
    FUZZ_CHECK(host.shown);
    if (result.outcome != Outcome::loaded) {
        FUZZ_CHECK(result.table->ItemCount() == 0);
    }
    if (result.outcome == Outcome::cancelled) {
        FUZZ_CHECK(host.lines == 0);
    }
    checkTable(*result.table, input);
    return 0;
}
