// The roller's grouped job written as plainly as standard C++ allows, for bench_cli.py
// to time beside vellamund-roll: read the list line by line, draw with the standard
// library's weighted distribution, count by name, print "N x name" lines in byte order.
// It throws no crit dice, so it does a little less than the roller.
//   reference_roll FILE COUNT
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: reference_roll FILE COUNT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<std::string> names;
    std::vector<double> weights;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t comma = line.rfind(',');
        if (comma == std::string::npos) {
            continue;
        }
        std::string name = line.substr(0, comma);
        while (!name.empty() && name.back() == ' ') {
            name.pop_back();
        }
        names.push_back(std::move(name));
        weights.push_back(std::max(0.0, std::nearbyint(std::stod(line.substr(comma + 1)))));
    }
    const long count = std::stol(argv[2]);
    std::mt19937_64 random(std::random_device{}());
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    std::unordered_map<std::string, int> counts;
    counts.reserve(names.size());
    for (long i = 0; i < count; ++i) {
        ++counts[names[pick(random)]];
    }
    std::vector<const std::pair<const std::string, int>*> order;
    order.reserve(counts.size());
    for (const auto& entry : counts) {
        order.push_back(&entry);
    }
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->first < b->first; });
    std::string out;
    for (const auto* entry : order) {
        out += std::to_string(entry->second);
        out += " x ";
        out += entry->first;
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
