#include "table/table_loader.h"

#include "base/file_source.h"
#include "base/job.h"
#include "base/paths.h"
#include "table/item_line.h"
#include "table/number_reading.h"
#include "table/text_encoding.h"
#include "table/text_lines.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace vlm {

void LoaderHost::appendAvailLines(std::string_view lines) {
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        appendAvail(lines.substr(0, end));
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    }
}

namespace {

using Outcome = LoadResult::Outcome;

constexpr std::string_view tooLargeTitle = "File Too Large";
constexpr std::string_view tooLargeText = " is larger than 256 MB, so is being ignored.";

struct SubFile {
    std::string name;
    std::int32_t weight;
};

// One call of loadUnitList.
class Load {
public:
    Load(std::string_view appTitle, std::string_view fileName, LoaderHost& host, Job& job,
         const FileSource& files)
        : appTitle_(appTitle), fileCaption_(std::string(appTitle) + " - " + std::string(fileName)),
          host_(host), job_(job), files_(files) {}

    LoadResult run(const std::string& content, const std::string& folder);

private:
    // The Avail lines wait here and go to the host in blocks.
    void flush() {
        if (!pending_.empty()) {
            host_.appendAvailLines(pending_);
            pending_.clear();
        }
    }
    void append(std::string_view line) {
        pending_.append(line);
        pending_.push_back('\n');
        if (pending_.size() >= 65536) {
            flush();
        }
    }
    void appendEntry(std::string_view text, std::int64_t number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        pending_.append(text);
        pending_.push_back('\t');
        pending_.append(digits, end);
        pending_.push_back('\n');
        if (pending_.size() >= 65536) {
            flush();
        }
    }
    void appendTotals(std::int64_t total) {
        append(std::string(90, '='));
        appendEntry("Total", total);
    }
    void setCaption(std::string_view caption) {
        flush();
        host_.setCaption(caption);
    }
    void showMessage(std::string_view title, std::string_view text) {
        flush();
        host_.showMessage(title, text);
    }

    // At most 100: a sub-file may have grown since the lengths were taken.
    double percentOf(std::size_t consumed) const {
        return std::min(100.0, roundHalfEven(static_cast<double>(consumed) / length_ * 100.0));
    }

    // The percentage only grows with the bytes consumed, so the next count of bytes at
    // which it changes is found once per change, not computed again for every line.
    void progress(std::size_t consumed) {
        if (consumed < nextChange_ || length_ <= 0.0) {
            return;
        }
        const double percent = percentOf(consumed);
        if (percent != lastPercent_) {
            lastPercent_ = percent;
            char digits[24];
            const auto end =
                std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(percent))
                    .ptr;
            std::string caption = fileCaption_ + " (";
            caption.append(digits, end);
            caption.append(suffix_);
            setCaption(caption);
        }
        std::size_t low = consumed; // percentOf(low) == percent
        std::size_t high = std::max(consumed, static_cast<std::size_t>(length_)) * 2 + 2;
        if (percentOf(high) == percent) {
            nextChange_ = high;
            return;
        }
        while (high - low > 1) {
            const std::size_t mid = low + (high - low) / 2;
            (percentOf(mid) == percent ? low : high) = mid;
        }
        nextChange_ = high;
    }

    // Reads the lines of one file, calling onItem(text, number) for each item line;
    // false when the job stopped.
    template <typename OnItem> bool readLines(std::string_view bytes, OnItem onItem) {
        const bool utf8 = isValidUtf8(bytes);
        LineReader lines(bytes);
        std::string_view line;
        const std::size_t before = consumed_;
        while (lines.next(line)) {
            if (const auto item = splitItemLine(line)) {
                std::string_view text = item->text;
                if (!utf8) {
                    scratch_.clear();
                    appendWindows1252AsUtf8(text, scratch_);
                    text = scratch_;
                }
                onItem(text, readLeadingNumber(item->number).value);
            }
            consumed_ = before + lines.consumed();
            progress(consumed_);
            if (job_.yield()) {
                return false;
            }
        }
        return true;
    }

    void addEntry(std::string_view text, std::int32_t freq) {
        if (builder_.add(text, freq)) {
            appendEntry(text, freq);
        } else {
            overflow_ = true;
        }
    }

    bool readSubFiles(const std::vector<SubFile>& subFiles, const std::string& folder);
    LoadResult finish(Outcome outcome, std::shared_ptr<const UnitTable> table);
    LoadResult cancel();

    std::string appTitle_;
    std::string fileCaption_;
    LoaderHost& host_;
    Job& job_;
    const FileSource& files_;
    UnitTableBuilder builder_;
    std::string pending_;
    std::string scratch_;
    std::string_view suffix_ = "% loaded)";
    double length_ = 0.0;
    double lastPercent_ = 0.0;
    std::size_t consumed_ = 0;
    std::size_t nextChange_ = 0;
    bool overflow_ = false;
};

LoadResult Load::run(const std::string& content, const std::string& folder) {
    setCaption(fileCaption_);
    host_.clearAvail();
    length_ = static_cast<double>(content.size());
    host_.clearSelected();
    host_.setAvailVisible(false);

    const std::size_t rowGuess = std::min<std::size_t>(UnitTable::maxRows, content.size() / 2 + 1);
    builder_.reserve(rowGuess, content.size());
    std::int64_t itemLines = 0;
    std::int64_t nestedLines = 0;
    const bool read = readLines(content, [&](std::string_view text, double number) {
        ++itemLines;
        if (endsWithTxtMark(text)) {
            ++nestedLines;
        }
        addEntry(text, frequencyFromNumber(number));
    });
    if (!read || job_.yield()) {
        return cancel();
    }

    if (nestedLines == 0) {
        appendTotals(builder_.total());
        return finish(Outcome::loaded, builder_.finish());
    }
    if (nestedLines != itemLines) {
        // Nothing of it can be drawn from: the lines stay on show for the user to see.
        showMessage(loader_text::mixedTitle, loader_text::mixedText);
        overflow_ = false;
        return finish(Outcome::rejected, UnitTable::empty());
    }

    flush();
    host_.insertAvailAtTop(loader_text::nestedHeader);
    append(loader_text::resultsHeader);
    std::vector<SubFile> subFiles;
    subFiles.reserve(static_cast<std::size_t>(builder_.count()));
    for (std::int32_t row = 1; row <= builder_.count(); ++row) {
        subFiles.push_back({std::string(builder_.name(row)), builder_.freq(row)});
    }
    builder_ = UnitTableBuilder();
    if (!readSubFiles(subFiles, folder)) {
        return cancel();
    }
    appendTotals(builder_.total());
    if (job_.yield()) {
        return cancel();
    }
    return finish(Outcome::loaded, builder_.finish());
}

bool Load::readSubFiles(const std::vector<SubFile>& subFiles, const std::string& folder) {
    std::uint64_t total = 0;
    for (const SubFile& sub : subFiles) {
        total += files_.length(folder + sub.name);
    }
    length_ = static_cast<double>(total);
    consumed_ = 0;
    nextChange_ = 0;
    suffix_ = "% done)";
    bool reserved = false;
    for (const SubFile& sub : subFiles) {
        const FileRead file = files_.read(folder + sub.name, maxListFileBytes);
        if (file.status == FileRead::Status::tooLarge) {
            showMessage(tooLargeTitle, sub.name + std::string(tooLargeText));
            break;
        }
        if (!file.ok()) {
            showMessage(loader_text::missingTitle,
                        sub.name + std::string(loader_text::missingText));
            break;
        }
        if (!reserved) {
            builder_.reserve(
                std::min<std::size_t>(UnitTable::maxRows, static_cast<std::size_t>(total) / 2 + 1),
                static_cast<std::size_t>(total));
            reserved = true;
        }
        const double weight = sub.weight;
        const bool read = readLines(file.bytes, [&](std::string_view text, double number) {
            addEntry(text, frequencyFromNumber(number * weight));
        });
        if (!read || job_.yield()) {
            return false;
        }
    }
    return true;
}

LoadResult Load::finish(Outcome outcome, std::shared_ptr<const UnitTable> table) {
    if (job_.cancelled()) {
        return cancel();
    }
    if (overflow_) {
        showMessage(loader_text::tooManyTitle, loader_text::tooManyText);
    }
    setCaption(fileCaption_);
    host_.setAvailVisible(true);
    LoadResult result;
    result.outcome = outcome;
    result.table = std::move(table);
    return result;
}

LoadResult Load::cancel() {
    pending_.clear(); // about to be cleared anyway
    host_.clearAvail();
    host_.setAvailVisible(true);
    host_.setCaption(appTitle_);
    LoadResult result;
    result.outcome = Outcome::cancelled;
    result.table = UnitTable::empty();
    return result;
}

} // namespace

LoadResult loadUnitList(const std::string& path, const std::string& folder,
                        std::string_view appTitle, LoaderHost& host, Job& job,
                        const FileSource& files) {
    // Anything but a readable regular file named like a list is passed over without a
    // trace, as if it were not there.
    if (!endsWithTxtMark(path)) {
        return {};
    }
    const std::string_view name = nameOfPath(path);
    const FileRead file = files.read(path, maxListFileBytes);
    if (file.status == FileRead::Status::tooLarge) {
        host.showMessage(tooLargeTitle, std::string(name) + std::string(tooLargeText));
    }
    if (!file.ok()) {
        LoadResult unread;
        unread.fileStatus = file.status;
        unread.fileReason = file.reason;
        return unread;
    }
    Load load(appTitle, name, host, job, files);
    return load.run(file.bytes, folder);
}

} // namespace vlm
