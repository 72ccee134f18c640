// The forecast's name index over a folder of 100,000 names: setting it up, and looking up the names a batch
// gives (the folder's own and new ones), against the library's hash set of the same names in the same run.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "bench/BenchFolder.h"
#include "engine/NameIndex.h"

using namespace corvane;

namespace {

struct Nothing {};

struct Keys {
    const std::vector<std::string>& names;
    std::string_view operator()(std::size_t entry) const { return names[entry]; }
};

struct Figures {
    double build = 1e9;
    double found = 1e9; ///< every name of the folder looked up
    double fresh = 1e9; ///< as many names that the folder does not hold
};

// How many names each lookup found, summed, so that no lookup can be left out.
std::size_t g_sink = 0;

template <class Build, class Look>
Figures measure(const Build& build, const Look& look, const std::vector<std::string>& names,
                const std::vector<std::string>& others) {
    Figures figures;
    for (int round = 0; round < 7; ++round) {
        auto start = std::chrono::steady_clock::now();
        const auto index = build();
        figures.build = std::min(figures.build, bench::SecondsSince(start));
        start = std::chrono::steady_clock::now();
        for (const std::string& name : names) {
            g_sink += look(index, name);
        }
        figures.found = std::min(figures.found, bench::SecondsSince(start));
        start = std::chrono::steady_clock::now();
        for (const std::string& name : others) {
            g_sink += look(index, name);
        }
        figures.fresh = std::min(figures.fresh, bench::SecondsSince(start));
    }
    return figures;
}

} // namespace

int main() {
    const std::size_t count = 100000;
    const std::vector<std::string> names = bench::RealisticNames(count);
    std::vector<std::string> others;
    others.reserve(count);
    for (const std::string& name : names) {
        others.push_back("xyzwv" + name); // as Add Text gives them
    }
    const Keys keys{names};

    const Figures index = measure(
        [&] {
            NameIndex<Nothing> built(count, count + 8);
            for (std::size_t entry = 0; entry < count; ++entry) {
                built.Add(static_cast<std::int32_t>(entry), names[entry], HashOfName(names[entry]), keys);
            }
            return built;
        },
        [&](const NameIndex<Nothing>& built, const std::string& name) {
            return built.EntryOf(name, HashOfName(name), keys) >= 0 ? std::size_t{1} : std::size_t{0};
        },
        names, others);
    const Figures library = measure(
        [&] {
            std::unordered_set<std::string_view> built;
            built.reserve(count);
            for (const std::string& name : names) {
                built.insert(name);
            }
            return built;
        },
        [&](const std::unordered_set<std::string_view>& built, const std::string& name) { return built.count(name); },
        names, others);

    if (g_sink != 2 * 7 * count) { // each found every name there, once a round
        std::printf("the two disagree on which names are there\n");
        return 1;
    }
    std::printf("name index, %zu names: set up in %.2f ms (ratio %.2f to the library's hash set, %.2f ms)\n", count,
                index.build * 1e3, index.build / library.build, library.build * 1e3);
    std::printf("  looking up every name there: %.2f ms (ratio %.2f to the set's %.2f ms)\n", index.found * 1e3,
                index.found / library.found, library.found * 1e3);
    std::printf("  looking up as many new names: %.2f ms (ratio %.2f to the set's %.2f ms; goal <= 0.5, the case of "
                "nearly every name a batch gives)\n",
                index.fresh * 1e3, index.fresh / library.fresh, library.fresh * 1e3);
    return 0;
}
