// A busy handler: the busy cursor and the block on input while it lets the windows repaint, and the modal
// windows it opens, which must stay usable.
#include "platform/ui/Busy.h"

#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/Toolkit.h"
#include "platform/ui/testing/DialogDriver.h"
#include "platform/ui/testing/Ticker.h"

namespace corvane {
namespace {

using testing::DialogDriver;
using testing::DialogHandle;

// Lets the scope's first moment pass, then breathes once: from then on the handler counts as busy.
void BecomeBusy(CBusyScope& busy) {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    for (int i = 0; i < 1024; ++i) {
        busy.Breathe();
    }
}

TEST(Busy, APromptOpenedByABusyHandlerCanBeAnsweredAndTheBusyStateReturns) {
    DialogDriver driver;
    driver.UseMessageBoxWindows();
    CBusyScope busy;
    BecomeBusy(busy);
    ASSERT_TRUE(testing::BusyCursorShown());

    driver.OnModal(ui::IDD_MESSAGE_BOX, [&](DialogHandle& box) {
        EXPECT_FALSE(testing::BusyCursorShown());
        box.Click(IDYES);
    });
    EXPECT_EQ(AfxMessageBox("Attempt to rename the rest?", MB_YESNO), IDYES);
    EXPECT_TRUE(testing::BusyCursorShown());

    // A busy handler inside the prompt is one of its own: it engages, and the outer one is busy again after.
    driver.OnModal(ui::IDD_MESSAGE_BOX, [&](DialogHandle& box) {
        {
            CBusyScope inner;
            BecomeBusy(inner);
            EXPECT_TRUE(testing::BusyCursorShown());
            box.Click(IDNO); // swallowed: the inner handler is busy
            EXPECT_TRUE(box.IsOpen());
        }
        EXPECT_FALSE(testing::BusyCursorShown());
        box.Click(IDNO);
    });
    EXPECT_EQ(AfxMessageBox("Attempt to rename the rest?", MB_YESNO), IDNO);
    EXPECT_TRUE(testing::BusyCursorShown());
}

TEST(Busy, WorkOnItsOwnThreadLetsTimersFireAndEndsTheBusyState) {
    DialogDriver driver;
    int ticks = 0;
    bool busyAtTick = false;
    testing::Ticker ticker(std::chrono::milliseconds(5), [&] {
        ++ticks;
        busyAtTick = busyAtTick || testing::BusyCursorShown();
    });
    ticker.Restart();
    ticks = 0;
    {
        CBusyScope busy;
        const std::thread::id worker = busy.Run([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300)); // a folder that is slow to read
            return std::this_thread::get_id();
        });
        EXPECT_NE(worker, std::this_thread::get_id());
        EXPECT_TRUE(testing::BusyCursorShown());
    }
    EXPECT_GT(ticks, 1);
    EXPECT_TRUE(busyAtTick);
    EXPECT_FALSE(testing::BusyCursorShown());
}

// The work gives its result back by value, and what it throws is thrown on this thread, after the work is
// done and the busy state still stands; the scope then ends as usual.
TEST(Busy, WorkGivesItsResultBackAndItsExceptionIsThrownOnTheCallersThread) {
    DialogDriver driver;
    {
        CBusyScope busy;
        const std::vector<std::string> names = busy.Run([] { return std::vector<std::string>{"a", "b"}; });
        EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
        std::thread::id thrownOn;
        try {
            busy.Run([]() -> int {
                std::this_thread::sleep_for(std::chrono::milliseconds(100)); // long enough to be busy
                throw std::runtime_error("unreadable folder");
            });
            ADD_FAILURE() << "nothing was thrown";
        } catch (const std::runtime_error& error) {
            thrownOn = std::this_thread::get_id();
            EXPECT_STREQ(error.what(), "unreadable folder");
        }
        EXPECT_EQ(thrownOn, std::this_thread::get_id());
        EXPECT_TRUE(testing::BusyCursorShown());
    }
    EXPECT_FALSE(testing::BusyCursorShown());
}

// A handler that goes on after a long batch's progress window, or after a prompt the person took a while to
// answer, was not busy meanwhile: work that follows counts its moment before the busy cursor from there, so
// that quick work shows none and lets no event through, while long work still does.
TEST(Busy, AHandlerCountsItsMomentFromTheLastRoundOfEventsAProgressWindowOrAPromptLetThrough) {
    DialogDriver driver;
    driver.UseMessageBoxWindows();
    int ticks = 0;
    testing::Ticker ticker(std::chrono::milliseconds(5), [&] { ++ticks; });
    const auto quickWork = [&](CBusyScope& busy) {
        ticks = 0;
        busy.Run([] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
        return ticks;
    };
    {
        CBusyScope busy;
        {
            ui::ProgressWindow progress;
            const auto start = std::chrono::steady_clock::now();
            for (std::size_t done = 0; std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300);
                 ++done) {
                progress.Update(done, 1000000);
            }
        }
        EXPECT_GT(ticks, 1) << "the progress window let no events through";
        EXPECT_EQ(quickWork(busy), 0);
        EXPECT_FALSE(testing::BusyCursorShown());

        driver.OnModal(ui::IDD_MESSAGE_BOX, [&](DialogHandle& box) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the person reads the prompt
            box.Click(IDYES);
        });
        EXPECT_EQ(AfxMessageBox("Attempt to rename the rest?", MB_YESNO), IDYES);
        EXPECT_EQ(quickWork(busy), 0);
        EXPECT_FALSE(testing::BusyCursorShown());

        ticks = 0;
        busy.Run([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
        EXPECT_GT(ticks, 1);
        EXPECT_TRUE(testing::BusyCursorShown());
    }
    EXPECT_FALSE(testing::BusyCursorShown());
}

} // namespace
} // namespace corvane
