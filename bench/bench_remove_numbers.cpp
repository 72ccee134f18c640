// Remove All Numbers over every file of a large folder, against a bare loop of rename system calls that
// renames the same files to the same names.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BenchFolder.h"
#include "engine/History.h"
#include "engine/RemoveNumbers.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Rename.h"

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

// The bytes a list of names holds, the strings' own storage included.
std::size_t bytesOf(const CString& name) {
    const std::string& text = name.str();
    return sizeof(CString) + (text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0);
}

// Remove All Numbers as the main window runs it: every rename recorded and the record kept for undo.
double removeNumbers(const std::vector<CString>& selection, const std::vector<std::string>& names,
                     double* historyToNames, double* identitySeconds) {
    bench::BenchFolder folder(names);
    if (::chdir(folder.Path().c_str()) != 0) {
        return -1;
    }
    RenameHistory history;
    const auto start = std::chrono::steady_clock::now();
    {
        BatchRecord record{"Remove All Numbers", {}, {}};
        const FolderHandle handle = FolderHandle::OpenCurrent();
        ListedIdentities identities;
        BatchContext context;
        context.folder = &handle;
        context.steps = &record.steps;
        context.identities = &identities;
        RemoveNumbers(context, selection);
        record.folder = FolderTrace::Of(handle);
        history.Add(std::move(record));
    }
    const double seconds = bench::SecondsSince(start);
    if (const BatchRecord* record = history.NextUndo()) {
        // What asking the file system for each renamed file's identity would cost: the same reads again.
        const FolderHandle handle = FolderHandle::OpenCurrent();
        const auto reading = std::chrono::steady_clock::now();
        std::size_t found = 0;
        for (const RenameStepView step : record->steps) {
            found += IdentityOfEntry(handle, CString(step.newName)) ? 1 : 0;
        }
        *identitySeconds = found == record->steps.size() ? bench::SecondsSince(reading) : -1;
    }
    std::size_t historyBytes = 0;
    if (const BatchRecord* record = history.NextUndo()) {
        historyBytes = record->steps.HeapBytes();
    }
    std::size_t nameBytes = 0;
    for (const CString& name : selection) {
        nameBytes += bytesOf(name);
    }
    *historyToNames = static_cast<double>(historyBytes) / static_cast<double>(nameBytes);
    (void)::chdir("/");
    return seconds;
}

// The batch as it ran before it had a context: the same rule and rename, through the current directory, with
// each step recorded by its names alone. The reference for what carrying the context costs.
double removeNumbersWithoutContext(const std::vector<CString>& selection, const std::vector<std::string>& names) {
    bench::BenchFolder folder(names);
    if (::chdir(folder.Path().c_str()) != 0) {
        return -1;
    }
    const auto start = std::chrono::steady_clock::now();
    {
        std::vector<RenameStep> steps;
        const NameRule rule = [](std::size_t, const CString& name) { return RemoveNumbersFromName(name); };
        for (std::size_t i = 0; i < selection.size(); ++i) {
            const std::optional<CString> newName = rule(i, selection[i]);
            if (!newName) {
                continue;
            }
            if (corvane::rename(selection[i], *newName) == 0) {
                if (selection[i] != *newName) {
                    steps.push_back({selection[i], *newName});
                }
            } else {
                AfxMessageBox(kRenameErrorPrompt, MB_YESNO);
            }
        }
        steps.shrink_to_fit();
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
        double bestWithoutContext = 1e9;
        double historyToNames = 0;
        double identitySeconds = 0;
        // The disk's journal makes rounds differ by more than the context costs: the two batches run side by
        // side in each round, in turn first, and the ratio is the median of the rounds'.
        std::vector<double> contextRatios;
        for (int round = 0; round < 5; ++round) {
            bestReference = std::min(bestReference, referenceLoop(names, newNames));
            double without = 0;
            double with = 0;
            if (round % 2 == 0) {
                without = removeNumbersWithoutContext(selection, names);
                with = removeNumbers(selection, names, &historyToNames, &identitySeconds);
            } else {
                with = removeNumbers(selection, names, &historyToNames, &identitySeconds);
                without = removeNumbersWithoutContext(selection, names);
            }
            bestWithoutContext = std::min(bestWithoutContext, without);
            best = std::min(best, with);
            contextRatios.push_back(with / without);
        }
        std::sort(contextRatios.begin(), contextRatios.end());
        std::printf("remove numbers with undo recording, %zu files: %.3f s, rename loop %.3f s, ratio %.2f "
                    "(goal <= 1.05); undo history %.2f times the selection's names (goal about 2)\n",
                    count, best, bestReference, best / bestReference, historyToNames);
        std::printf("  with its context against the batch without one (best %.3f s): median ratio of 5 rounds %.3f "
                    "(goal <= 1.02), of the best times %.3f; asking the file system for each "
                    "renamed file's identity instead would take %.3f s\n",
                    bestWithoutContext, contextRatios[contextRatios.size() / 2], best / bestWithoutContext,
                    identitySeconds);
    }
    if (prompts != 0) {
        std::printf("unexpected failure prompts: %d\n", prompts);
        return 1;
    }
    return 0;
}
