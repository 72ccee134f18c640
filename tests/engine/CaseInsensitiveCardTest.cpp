// Letter-case renames on a file system that ignores letter case, as a vfat or exFAT memory card does: there
// the new name of a case-only rename is the file itself.
#include <fstream>
#include <gtest/gtest.h>

#include "engine/Batch.h"
#include "engine/CaseSpace.h"
#include "tests/engine/Folder.h"
#include "tests/platform/core/CaseInsensitiveMount.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace corvane {
namespace {

using testing::CaseInsensitiveMount;
using testing::InDirectory;
using testing::ScriptedMessageBoxes;

TEST(CaseInsensitiveCard, CaseRulesRenameFilesThatDifferOnlyInLetterCase) {
    CaseInsensitiveMount card;
    if (!card.Mounted()) {
        GTEST_SKIP() << card.Reason();
    }
    InDirectory inCard(card.Path());
    std::ofstream("PHOTO 01.JPG") << "photo";
    std::ofstream("Notes.TXT") << "notes";

    struct {
        CaseRule rule;
        testing::FolderContents stored;
    } const steps[] = {
        {CaseRule::Lowercase, {{"photo 01.jpg", "photo"}, {"notes.txt", "notes"}}},
        {CaseRule::Capitalize, {{"Photo 01.jpg", "photo"}, {"Notes.txt", "notes"}}},
        {CaseRule::Uppercase, {{"PHOTO 01.JPG", "photo"}, {"NOTES.TXT", "notes"}}},
    };
    std::vector<CString> names = {CString("PHOTO 01.JPG"), CString("Notes.TXT")};
    for (const auto& step : steps) {
        ScriptedMessageBoxes boxes; // no failure prompt: each rename goes through
        EXPECT_TRUE(ChangeCaseAndSpacing(testing::InCurrentFolder(),
                                         {step.rule, SpacingRule::NoChange, AndNumbers::Off}, names));
        EXPECT_EQ(testing::Contents(card.Backing()), step.stored);
        names.clear();
        for (const auto& [name, content] : step.stored) {
            names.emplace_back(name);
        }
    }
}

} // namespace
} // namespace corvane
