// Loading a list of a million item lines into the table, against a straightforward
// line-by-line reading of the same file. Prints the times (median and spread), their
// ratio and the memory the loaded table takes.

#include "base/file_source.h"
#include "base/job.h"
#include "memory_file_source.h"
#include "shown_load_host.h"
#include "spread.h"
#include "table/table_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Builds the list's lines as the window does and counts their bytes.
class NullHost final : public vlm::test::ShownLoadHost {
public:
    void setCaption(std::string_view) override {}
    void clearAvail() override {}
    void appendAvail(std::string_view) override {}
    void appendAvailLines(std::string_view lines) override { bytes += lines.size(); }
    void insertAvailAtTop(std::string_view) override {}
    void setAvailVisible(bool) override {}
    void clearSelected() override {}
    void showMessage(std::string_view, std::string_view) override {}
    std::size_t bytes = 0;
};

// Names as a person writes them: two words and a number, mostly distinct, some repeated;
// frequencies mostly small whole numbers, a few with a fraction.
void writeList(const std::string& path, int lines) {
    static const char* const words[] = {
        "Light",  "Heavy",   "Scout",   "Recon", "Rifle", "Mortar",  "Assault", "Tank",
        "Car",    "Squad",   "Team",    "Gun",   "Mech",  "Lancer",  "Hussar",  "Guard",
        "Ranger", "Cruiser", "Frigate", "Wing",  "Troop", "Battery", "Sniper",  "AA",
        "Engine", "Hover",   "Jump",    "Pike",  "Bolt",  "Storm",   "Falcon",  "Ox"};
    constexpr int wordCount = sizeof words / sizeof words[0];
    std::mt19937 rng(12345);
    std::string out;
    out.reserve(static_cast<std::size_t>(lines) * 20);
    out += "Generated list\r\n";
    for (int i = 0; i < lines; ++i) {
        out += words[rng() % wordCount];
        out += ' ';
        out += words[rng() % wordCount];
        out += ' ';
        out += std::to_string(rng() % 1000);
        out += ',';
        out += std::to_string(1 + rng() % 99);
        if (rng() % 100 == 0) {
            out += ".5";
        }
        out += "\r\n";
    }
    std::ofstream(path, std::ios::binary) << out;
}

struct ReferenceTable {
    std::vector<std::string> names;
    std::vector<int> freqs;
    std::vector<double> cum;
    std::vector<int> ids;
};

// The obvious way: getline, stod, a map for the names.
ReferenceTable referenceLoad(const std::string& path) {
    ReferenceTable t;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    long long total = 0;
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
        double value = 0;
        try {
            value = std::stod(line.substr(comma + 1));
        } catch (...) {
        }
        t.names.push_back(std::move(name));
        t.freqs.push_back(static_cast<int>(std::nearbyint(value)));
        total += t.freqs.back();
    }
    long long running = 0;
    t.cum.push_back(0);
    for (int f : t.freqs) {
        running += f;
        t.cum.push_back(static_cast<double>(running) / static_cast<double>(total));
    }
    std::map<std::string, int> intern;
    for (const auto& n : t.names) {
        intern.emplace(n, 0);
    }
    int id = 0;
    for (auto& [name, value] : intern) {
        value = id++;
    }
    for (const auto& n : t.names) {
        t.ids.push_back(intern[n]);
    }
    return t;
}

using bench::Spread;
using bench::timedSpread;

void printSpread(const char* what, const Spread& s) {
    std::printf("  %-40s %8.1f (%6.1f-%6.1f) ms\n", what, s.median, s.low, s.high);
}

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "vlm_bench_table_load";
    fs::create_directories(dir);
    const std::string path = (dir / "million.txt").string();
    writeList(path, 1'000'000);
    const auto fileSize = static_cast<double>(fs::file_size(path));
    std::printf("file: %s, %.1f MB\n", path.c_str(), fileSize / 1e6);

    vlm::DiskFileSource disk;
    NullHost host;
    vlm::UninterruptedJob job;

    // Memory first, while nothing else has raised the peak.
    const long rssBefore = peakRssKb();
    std::size_t tableBytes = 0;
    std::int32_t rows = 0;
    std::int32_t names = 0;
    {
        const vlm::LoadResult r = vlm::loadUnitList(path, dir.string() + "/", host, job, disk);
        tableBytes = r.table->byteSize();
        rows = r.table->ItemCount();
        names = r.table->nameCount();
    }
    const long rssGrowth = peakRssKb() - rssBefore;
    std::printf("rows %d, distinct names %d\n", rows, names);
    std::printf("table: %.1f MB = %.2f x the file; peak memory growth of the load: %.1f MB = "
                "%.2f x (file bytes read included)\n",
                static_cast<double>(tableBytes) / 1e6, static_cast<double>(tableBytes) / fileSize,
                static_cast<double>(rssGrowth) * 1024 / 1e6,
                static_cast<double>(rssGrowth) * 1024 / fileSize);

    const int runs = std::max(1, argc > 1 ? std::atoi(argv[1]) : 9);
    const Spread core =
        timedSpread(runs, [&] { vlm::loadUnitList(path, dir.string() + "/", host, job, disk); });
    vlm::MemoryFileSource memory;
    memory.addFile("/m/million.txt", disk.read(path, vlm::maxListFileBytes).value_or({}));
    const Spread inMemory =
        timedSpread(runs, [&] { vlm::loadUnitList("/m/million.txt", "/m/", host, job, memory); });
    const int referenceRuns = std::min(runs, 3);
    const Spread reference = timedSpread(referenceRuns, [&] { referenceLoad(path); });
    std::printf("load of the 1,000,000-line file (median (min-max) of %d runs; reference of %d)\n",
                runs, referenceRuns);
    printSpread("loadUnitList from disk", core);
    printSpread("loadUnitList from memory", inMemory);
    printSpread("reference (getline, stod, std::map)", reference);
    std::printf("  ratio reference / loadUnitList from disk (medians): %.1fx   goal <= 45 ms\n",
                reference.median / core.median);

    // The real lists lie beside the project's folder, or where the second argument says.
    const fs::path real =
        argc > 2 ? fs::path(argv[2])
                 : fs::path(__FILE__).parent_path() / ".." / ".." / "shared" / "real-lists";
    if (fs::is_directory(real)) {
        for (const auto& entry : fs::directory_iterator(real)) {
            if (entry.path().extension() != ".txt") {
                continue;
            }
            vlm::LoadResult r;
            const double ms = timedSpread(runs, [&] {
                                  r = vlm::loadUnitList(entry.path().string(), real.string() + "/",
                                                        host, job, disk);
                              }).median;
            std::printf("real list %-50s rows %5d  total %7lld  %.3f ms\n",
                        entry.path().filename().string().c_str(), r.table->ItemCount(),
                        static_cast<long long>(r.table->TotalFreq()), ms);
        }
    }
    fs::remove(path);
    return 0;
}
