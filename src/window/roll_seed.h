#pragma once

#include "selection/selections.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vlm {

// The seed a person typed: a whole number from 0 to 2^64 - 1, blanks around it allowed,
// as the roller's --seed takes it; nothing for any other text.
std::optional<std::uint64_t> seedFromText(const QString& text);

// Whether a listing of these selections throws crit dice: whether any of them is an
// item marked "(crit)".
bool selectsCritItems(const Selections& s);

} // namespace vlm
