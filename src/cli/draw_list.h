#pragma once

#include "selection/random_source.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vlm::cli {

// Reads a list of draws: one number in [0, 1) a line (blanks and tabs around it allowed;
// CR LF, CR or LF end a line). Either the draws or the error, naming the line.
std::variant<std::vector<double>, std::string> readDrawList(std::string_view bytes);

// A random source that hands out the listed draws in order, then 0.
class ListedDraws final : public RandomSource {
public:
    explicit ListedDraws(const std::vector<double>& draws) : draws_(draws) {}
    void reseed(std::uint64_t) override {}
    double next() override { return next_ < draws_.size() ? draws_[next_++] : 0.0; }

private:
    const std::vector<double>& draws_;
    std::size_t next_ = 0;
};

} // namespace vlm::cli
