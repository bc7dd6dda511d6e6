#pragma once

#include "formats/document_format.h"

namespace vlm {

// One JSON document (UTF-8) per run, compact, on one line: an object with the list's
// `file` and the load's `messages`, then the document's own members (`selections`,
// `items`, `odds`, `problems`, or the `error` of a run that failed).
const DocumentFormat& jsonFormat();

} // namespace vlm
