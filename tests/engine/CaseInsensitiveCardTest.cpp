// Letter-case renames on a file system that ignores letter case, as a vfat or exFAT memory card does: there
// the new name of a case-only rename is the file itself.
#include <fstream>
#include <iostream>
#include <gtest/gtest.h>

#include "engine/Batch.h"
#include "engine/CaseSpace.h"
#include "engine/Preview.h"
#include "tests/engine/Folder.h"
#include "tests/platform/core/CaseInsensitiveMount.h"
#include "tests/platform/core/CasefoldMount.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace corvane {
namespace {

using testing::CasefoldMount;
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

// On a folder that ignores the letter case of every language, é.txt and É.txt are one name: the case-only
// rename goes through, and the preview says so beforehand, as it says that a name another file has in other
// letter case is taken. files is where the folder's entries are stored.
void expectCaseOnlyRenamesOfEveryLanguage(const std::filesystem::path& folder, const std::filesystem::path& files) {
    InDirectory in(folder);
    std::ofstream("é.txt") << "e acute";
    std::ofstream("straße.txt") << "street";
    std::ofstream("ÉcoleNormale.txt") << "school";
    std::ofstream("école normale.TXT") << "another school";

    std::vector<CString> cased = {CString("é.txt"), CString("straße.txt")};
    const ForeseenRows upper = BatchForecast(FolderSnapshot::ReadCurrentDirectory(), cased).Foresee([&](const BatchContext& context) {
        std::vector<CString> names = cased;
        RunCasePass(context, CaseRule::Uppercase, names);
    });
    EXPECT_EQ(upper.Status(0), PreviewStatus::Renamed);
    EXPECT_EQ(upper.Status(1), PreviewStatus::Renamed);
    const std::vector<CString> spaced = {CString("ÉcoleNormale.txt")};
    const auto addSpaces = [&](const BatchContext& context) {
        RunSpacingPass(context, SpacingRule::AddSpacesBetweenCaps, AndNumbers::Off, spaced, Letters::EveryLanguage);
    };
    const ForeseenRows taken = BatchForecast(FolderSnapshot::ReadCurrentDirectory(), spaced).Foresee(addSpaces);
    EXPECT_EQ(taken.Status(0), PreviewStatus::TakenByOther);

    {
        ScriptedMessageBoxes boxes; // no failure prompt: both renames go through
        EXPECT_TRUE(RunCasePass(testing::InCurrentFolder(), CaseRule::Uppercase, cased));
    }
    EXPECT_EQ(cased, (std::vector<CString>{CString("É.TXT"), CString("STRASSE.TXT")}));
    {
        ScriptedMessageBoxes boxes;
        boxes.Expect(MB_YESNO, IDYES);
        addSpaces(testing::InCurrentFolder());
    }
    EXPECT_EQ(testing::Contents(files), (testing::FolderContents{{"É.TXT", "e acute"},
                                                                 {"STRASSE.TXT", "street"},
                                                                 {"ÉcoleNormale.txt", "school"},
                                                                 {"école normale.TXT", "another school"}}));
}

// On a casefolded ext4 folder where this kernel can make one; where it cannot (a kernel without Unicode
// support, a sandbox that forbids loop mounts), on the test file system that folds Unicode as ext4 does.
TEST(CaseInsensitiveCard, CaseOnlyRenamesOfEveryLanguageOnACasefoldedFolder) {
    const CasefoldMount disk;
    if (disk.Mounted()) {
        expectCaseOnlyRenamesOfEveryLanguage(disk.Path(), disk.Path());
        return;
    }
    std::cout << "no casefolded ext4 folder (" << disk.Reason() << "): on the test file system that folds Unicode\n";
    CaseInsensitiveMount folder({"--fold-unicode"});
    if (!folder.Mounted()) {
        GTEST_SKIP() << folder.Reason();
    }
    expectCaseOnlyRenamesOfEveryLanguage(folder.Path(), folder.Backing());
}

} // namespace
} // namespace corvane
