// Remove All Numbers over every file of a large folder, against a bare loop of rename system calls that
// renames the same files to the same names.
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BenchFolder.h"
#include "engine/RemoveNumbers.h"
#include "platform/core/MessageBox.h"

using namespace corvane;

namespace {

double referenceLoop(const std::vector<std::string>& names, const std::vector<std::string>& newNames) {
    bench::BenchFolder folder(names);
    if (::chdir(folder.Path().c_str()) != 0) {
        return -1;
    }
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (::rename(names[i].c_str(), newNames[i].c_str()) != 0) {
            std::fprintf(stderr, "reference rename failed: %s\n", names[i].c_str());
        }
    }
    const double seconds = bench::SecondsSince(start);
    (void)::chdir("/");
    return seconds;
}

double removeNumbers(const std::vector<CString>& selection, const std::vector<std::string>& names) {
    bench::BenchFolder folder(names);
    if (::chdir(folder.Path().c_str()) != 0) {
        return -1;
    }
    const auto start = std::chrono::steady_clock::now();
    RemoveNumbers(selection);
    const double seconds = bench::SecondsSince(start);
    (void)::chdir("/");
    return seconds;
}

} // namespace

int main() {
    int prompts = 0;
    SetMessageBoxHandler([&](const CString&, UINT) {
        ++prompts;
        return IDYES;
    });
    for (const std::size_t count : {std::size_t{10000}, std::size_t{100000}}) {
        const std::vector<std::string> names = bench::RealisticNames(count);
        std::vector<std::string> newNames;
        std::vector<CString> selection;
        for (const std::string& name : names) {
            newNames.push_back(RemoveNumbersFromName(CString(name)).str());
            selection.emplace_back(name);
        }
        double best = 1e9;
        double bestReference = 1e9;
        for (int round = 0; round < 3; ++round) {
            bestReference = std::min(bestReference, referenceLoop(names, newNames));
            best = std::min(best, removeNumbers(selection, names));
        }
        std::printf("remove numbers, %zu files: %.3f s, rename loop %.3f s, ratio %.2f (goal <= 1.20)\n", count, best,
                    bestReference, best / bestReference);
    }
    if (prompts != 0) {
        std::printf("unexpected failure prompts: %d\n", prompts);
        return 1;
    }
    return 0;
}
