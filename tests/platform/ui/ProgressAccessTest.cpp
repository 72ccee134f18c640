// The progress window of a long batch as a screen reader meets it: in the tree, its bar named and telling its
// count, and Cancel there to be pressed.
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ProgressWindow.h"
#include "platform/ui/testing/DialogDriver.h"

namespace corvane {
namespace {

using namespace testing;

TEST(ProgressAccess, TheBarIsNamedAndTellsItsCountAndCancelIsInTheTree) {
    DialogDriver driver;
    EXPECT_TRUE(DialogDriver::ProgressAccessibleTree().empty()) << "no batch, no window";
    ui::ProgressWindow progress;
    // The window comes up once the batch has run for a while: the batch goes on until it is shown.
    std::size_t done = 0;
    while (!DialogDriver::ProgressText()) {
        ASSERT_TRUE(progress.Update(done % 40, 40));
        ++done;
    }
    while (DialogDriver::ProgressText() != "Renaming 25 of 40 files") {
        ASSERT_TRUE(progress.Update(25, 40));
    }
    const std::vector<AccessibleNode> tree = DialogDriver::ProgressAccessibleTree();
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree.front().role, "dialog");
    const AccessibleNode* bar = nullptr;
    const AccessibleNode* cancel = nullptr;
    for (const AccessibleNode& node : tree) {
        if (node.role == "progress bar") {
            bar = &node;
        } else if (node.role == "push button" && node.name == "Cancel") {
            cancel = &node;
        }
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->name, "Progress");
    EXPECT_EQ(bar->description, "Renaming 25 of 40 files");
    EXPECT_FALSE(bar->value.empty());
    EXPECT_NE(cancel, nullptr) << "Cancel is in the accessible tree";
}

} // namespace
} // namespace corvane
