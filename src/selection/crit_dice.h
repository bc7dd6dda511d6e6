#pragma once

#include <cstddef>
#include <cstdint>

namespace vlm {

// Only the opening parenthesis of the "(crit)" marker stays in a crit line.
inline constexpr std::size_t critCut = 5;

// A die's face from a draw in [0, 1): floor(draw * 6) + 1.
inline int die(double draw) {
    // On [0, 6) truncation is that floor, without the call floor costs where the
    // processor has no rounding instruction. A source that keeps to [0, 1) never needs the
    // clamp; it keeps a stray value a die.
    const double scaled = draw * 6.0;
    if (scaled >= 0.0 && scaled < 6.0) {
        return static_cast<int>(scaled) + 1;
    }
    return scaled >= 6.0 ? 6 : 1;
}

// The crits of one two-dice throw, from two draws.
inline int critsOfThrow(double first, double second) {
    const int total = die(first) + die(second);
    if (total >= 12) {
        return 3;
    }
    if (total >= 10) {
        return 2;
    }
    return total >= 8 ? 1 : 0;
}

// The crits of a group of `members` equal crit selections, one throw each. Source is the
// program's own generator (its steps inlined) or any RandomSource: the same dice from the
// same values.
template <typename Source> std::int64_t critsOfMembers(std::int64_t members, Source& random) {
    std::int64_t sum = 0;
    for (std::int64_t k = 0; k < members; ++k) {
        // Two statements: the first draw is the first die, whatever the compiler's order
        // of evaluating arguments, so a seed always gives the same crits.
        const double first = random.next();
        const double second = random.next();
        sum += critsOfThrow(first, second);
    }
    return sum;
}

} // namespace vlm
