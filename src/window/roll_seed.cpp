#include "window/roll_seed.h"

#include <charconv>

namespace vlm {

std::optional<std::uint64_t> seedFromText(const QString& text) {
    const QByteArray digits = text.trimmed().toLatin1();
    std::uint64_t value = 0;
    const char* end = digits.constData() + digits.size();
    const auto [stop, error] = std::from_chars(digits.constData(), end, value);
    if (digits.isEmpty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

bool selectsCritItems(const Selections& s) {
    if (!s.table) {
        return false;
    }
    const UnitTable& table = *s.table;
    for (std::int32_t i = 1; i <= s.RollCount; ++i) {
        const std::int32_t row = s.RolledItems[static_cast<std::size_t>(i)];
        if (row > 0 && table.nameIsCrit(table.nameId(row))) {
            return true;
        }
    }
    return false;
}

} // namespace vlm
