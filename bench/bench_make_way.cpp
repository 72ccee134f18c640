// Batches that make way for names the batch itself frees, over 100,000 files, against a bare loop of rename
// system calls over the same files in the same run: a shift by one (a chain, no temporary name) and 50,000
// swapped pairs (each a cycle, one extra rename). Forecast, plan, renames and undo recording are all timed.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BenchFolder.h"
#include "engine/Batch.h"
#include "engine/Preview.h"
#include "engine/RenamePlan.h"
#include "platform/core/MessageBox.h"

using namespace corvane;

namespace {

struct Batch {
    std::vector<std::string> names;
    std::vector<std::string> newNames;
    /// For the bare loop: the same files each renamed once, in an order where plain rename replaces nothing.
    std::vector<std::pair<std::string, std::string>> reference;
};

Batch shiftByOne(std::size_t count) {
    Batch batch;
    for (std::size_t i = 1; i <= count; ++i) {
        batch.names.push_back("Scan " + std::to_string(i) + ".png");
        batch.newNames.push_back("Scan " + std::to_string(i + 1) + ".png");
    }
    for (std::size_t i = count; i-- > 0;) {
        batch.reference.emplace_back(batch.names[i], batch.newNames[i]);
    }
    return batch;
}

Batch swappedPairs(std::size_t count) {
    Batch batch;
    batch.names = bench::RealisticNames(count);
    for (std::size_t i = 0; i < count; ++i) {
        batch.newNames.push_back(batch.names[i ^ 1]);
        batch.reference.emplace_back(batch.names[i], batch.names[i] + ".moved");
    }
    return batch;
}

double referenceLoop(const Batch& batch) {
    bench::BenchFolder folder(batch.names);
    if (::chdir(folder.Path().c_str()) != 0) {
        return -1;
    }
    const auto start = std::chrono::steady_clock::now();
    for (const auto& [from, to] : batch.reference) {
        if (::rename(from.c_str(), to.c_str()) != 0) {
            std::fprintf(stderr, "reference rename failed: %s\n", from.c_str());
        }
    }
    const double seconds = bench::SecondsSince(start);
    (void)::chdir("/");
    return seconds;
}

// What the batch costs from the folder's reading to the last rename: the forecast the preview shows, the plan
// made from it, and the plan run with every step recorded for undo.
double makingWay(const Batch& batch, std::size_t* steps) {
    bench::BenchFolder folder(batch.names);
    if (::chdir(folder.Path().c_str()) != 0) {
        return -1;
    }
    const std::vector<CString> selection(batch.names.begin(), batch.names.end());
    const auto start = std::chrono::steady_clock::now();
    {
        const FolderHandle handle = FolderHandle::OpenCurrent();
        const BatchForecast forecast(FolderSnapshot::Read(handle), selection);
        std::vector<RenameRequest> requests;
        forecast.Foresee(
            [&](const BatchContext& context) {
                RunBatch(context, selection,
                         [&](std::size_t i, const CString&) { return std::optional<CString>(batch.newNames[i]); });
            },
            {}, &requests);
        const RenamePlan plan = PlanRenames(
            requests, [](const CString&) { return false; }, false, MakeWay::On, SkipFailures::Off);
        *steps = plan.steps.size();
        RenameSteps recorded;
        ListedIdentities identities;
        BatchContext context;
        context.folder = &handle;
        context.steps = &recorded;
        context.identities = &identities;
        RunPlan(context, plan);
    }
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
    constexpr std::size_t kCount = 100000;
    struct {
        const char* what;
        Batch batch;
        double goal;
    } const batches[] = {
        {"shift by one", shiftByOne(kCount), 1.1},
        {"50,000 swapped pairs", swappedPairs(kCount), 2.2},
    };
    for (const auto& b : batches) {
        double best = 1e9;
        double bestReference = 1e9;
        std::size_t steps = 0;
        for (int round = 0; round < 3; ++round) {
            bestReference = std::min(bestReference, referenceLoop(b.batch));
            best = std::min(best, makingWay(b.batch, &steps));
        }
        std::printf("making way, %s over %zu files: %zu renames, %.3f s; rename loop %.3f s; ratio %.2f "
                    "(goal <= %.1f)\n",
                    b.what, kCount, steps, best, bestReference, best / bestReference, b.goal);
    }
    if (prompts != 0) {
        std::printf("unexpected failure prompts: %d\n", prompts);
        return 1;
    }
    return 0;
}
