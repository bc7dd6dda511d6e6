#include "table/loaded_rows.h"

#include "table/item_line.h"
#include "table/number_reading.h"

#include <cmath>
#include <string>

namespace vlm {

void LoadedRows::noteIfClamped(double number, std::string_view file, std::size_t line) {
    const double rounded = roundHalfEven(number);
    if (clampTold_ || std::isnan(rounded) ||
        (rounded >= std::numeric_limits<std::int32_t>::min() &&
         rounded <= std::numeric_limits<std::int32_t>::max())) {
        return;
    }
    clampTold_ = true;
    problem({LoadProblem::Kind::frequencyClamped, std::string(file), line, {}, false, {}});
}

void LoadedRows::noteIfClamped(std::string_view itemLine, double weight, std::string_view file,
                               std::size_t line) {
    if (const auto item = splitItemLine(itemLine)) {
        noteIfClamped(readLeadingNumber(item->number).value * weight, file, line);
    }
}

void LoadedRows::noteFull(std::string_view file, std::size_t line) {
    if (!full_) {
        full_ = true;
        fullAt_ = {LoadProblem::Kind::tooManyItems, std::string(file), line, {}, false, {}};
    }
}

} // namespace vlm
