#pragma once

#include "formats/document_format.h"

#include <memory>
#include <string>

namespace vlm::cli {

// What one run leaves for the two output streams, and its exit status.
struct RunOutput {
    Rendered out;    // the document, in the format asked for
    std::string err; // whole lines, LF-ended
    int status = 0;
    // What the run made (the table, the selections): a process about to end need not
    // give its memory back piece by piece.
    std::shared_ptr<const void> made;
};

// Exit statuses.
inline constexpr int exitOk = 0;
inline constexpr int exitFailure = 1; // FILE unusable, or --check found problems
inline constexpr int exitUsage = 2;

} // namespace vlm::cli
