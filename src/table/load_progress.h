#pragma once

#include "base/percent_steps.h"
#include "table/loader_host.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vlm {

// Where a load stands in its pass (the chosen file, then its sub-files together), in
// bytes of the pass, and the whole percentage that tells it. The bytes are those of the
// files as stored: a file whose text is longer or shorter (UTF-16, made UTF-8) has the
// positions in its text mapped onto its bytes. Within a file's span,
// reading the file takes the first readShare of it (when it is read in pieces), splitting
// it into lines in parts the next splitShare (when it is split so), and going through its
// lines the rest. A file read at once and in one part is all lines: the position is the
// bytes consumed.
class LoadProgress {
public:
    static constexpr double readShare = 0.25;
    static constexpr double splitShare = 0.25;

    // A pass over `total` bytes begins; the percentage told last stays as it was.
    void startPass(std::uint64_t total, LoaderHost::Pass pass) {
        percent_.restart(total);
        pass_ = pass;
        consumed_ = 0;
    }
    // The next file of the pass, of `bytes` bytes, begins where the lines gone through so
    // far end; its read and its split take the shares given (0 for none).
    void startFile(std::size_t bytes, double read = 0.0, double split = 0.0) {
        span_ = {consumed_, bytes, bytes, read, split};
    }
    // The file, read in pieces (the percentage moves as it is read).
    void readInPieces() { span_.readShare = readShare; }
    // Its text of `textBytes`, read from `bytes` stored, is gone through now, split into
    // lines in parts or not.
    void startLines(std::size_t textBytes, std::size_t bytes, bool inParts) {
        span_.bytes = bytes;
        span_.textBytes = textBytes;
        span_.splitShare = inParts ? splitShare : 0.0;
    }

    LoaderHost::Pass pass() const { return pass_; }
    std::size_t fileBytes() const { return span_.bytes; }
    std::size_t fileTextBytes() const { return span_.textBytes; }
    double fileReadShare() const { return span_.readShare; }
    double fileSplitShare() const { return span_.splitShare; }
    // The bytes of the pass whose lines have been gone through.
    std::size_t consumed() const { return consumed_; }
    // The lines of the current file up to `bytes` of its text are gone through.
    void linesTo(std::size_t bytes) { consumed_ = span_.base + stored(bytes); }

    // The position once `done` bytes of the file are read.
    std::size_t afterRead(std::size_t done) const {
        return span_.base + static_cast<std::size_t>(
                                span_.readShare * static_cast<double>(std::min(done, span_.bytes)));
    }
    // The position once the parts of the split that end at `counted` bytes of the text
    // are counted.
    std::size_t afterCount(std::size_t counted) const {
        return span_.base +
               static_cast<std::size_t>(span_.readShare * static_cast<double>(span_.bytes) +
                                        span_.splitShare * static_cast<double>(stored(counted)));
    }
    // The position once the lines of the file up to `bytes` of its text are gone through.
    std::size_t afterLines(std::size_t bytes) const {
        const double before = span_.readShare + span_.splitShare;
        if (before == 0.0 || bytes >= span_.textBytes) {
            return span_.base + stored(bytes);
        }
        return span_.base +
               static_cast<std::size_t>(before * static_cast<double>(span_.bytes) +
                                        (1.0 - before) * static_cast<double>(stored(bytes)));
    }

    // Whether the percentage may have changed at `position`, and then the percentage to tell
    // there, when it is a new one.
    bool due(std::size_t position) const { return percent_.due(position); }
    std::optional<int> at(std::size_t position) { return percent_.reached(position); }
    // The first position whose percentage may differ from the one told last.
    std::uint64_t nextChange() const { return percent_.nextChange(); }

private:
    // The stored bytes that `textBytes` of the current file's text were read from.
    std::size_t stored(std::size_t textBytes) const {
        if (span_.textBytes == span_.bytes || span_.textBytes == 0) {
            return textBytes;
        }
        return static_cast<std::size_t>(std::uint64_t{textBytes} * span_.bytes / span_.textBytes);
    }

    struct Span {
        std::size_t base = 0;      // the bytes of the pass before the file
        std::size_t bytes = 0;     // the file's, as stored
        std::size_t textBytes = 0; // its text's
        double readShare = 0.0;
        double splitShare = 0.0;
    };

    PercentSteps percent_;
    LoaderHost::Pass pass_ = LoaderHost::Pass::lines;
    std::size_t consumed_ = 0;
    Span span_;
};

} // namespace vlm
