#pragma once

#include "selection/engine.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace vlm::cli {

// Writes `text` to `stream` in pieces and checks each, so a listing of a gigabyte that
// meets a full disk stops at the first piece that fails. Gives the system's reason for
// the first failure, or nothing.
std::optional<std::string> writeAll(std::FILE* stream, std::string_view text);

// Writes the lines of `listing` to `stream` as writeAll does, each ended by LF in place
// of its CR LF when `lf`, by way of a small buffer rather than a copy of the whole text.
std::optional<std::string> writeListing(std::FILE* stream, const Listing& listing, bool lf);

// Flushes and closes `stream`: what is still buffered may fail here, and so may the close
// of a file on a full or remote disk. Gives the system's reason, or nothing.
std::optional<std::string> closeStream(std::FILE* stream);

} // namespace vlm::cli
