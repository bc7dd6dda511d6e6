#include "selection/engine.h"
#include "table/number_reading.h"

#include <cmath>

namespace vlm {

std::int32_t countFromText(std::string_view text) {
    const NumberReading reading = readLeadingNumber(text);
    if (!reading.found || !(reading.value > 0.0)) {
        return 0; // no number, a negative one, or not a number at all
    }
    if (reading.value >= Selections::maxCount) {
        return Selections::maxCount;
    }
    // Halves to the even neighbour: the default rounding mode.
    return static_cast<std::int32_t>(std::nearbyint(reading.value));
}

} // namespace vlm
