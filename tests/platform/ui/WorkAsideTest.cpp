// Work aside: its result reaches the user-interface thread once, from the event loop, or not at all when it was
// stopped or replaced; Finish waits for it and hands it over at once.
#include "platform/ui/WorkAside.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include <QCoreApplication>

#include "platform/ui/testing/DialogDriver.h"

namespace corvane {
namespace {

// Handles events until condition holds; false if it never did.
template <class Condition> bool HandleEventsUntil(Condition condition) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Work that runs until it is told to stop.
void UntilStopped(const std::atomic<bool>& stop) {
    while (!stop) {
        std::this_thread::yield();
    }
}

TEST(WorkAside, DoneRunsOnTheUserInterfaceThreadOnceTheWorkHasReturned) {
    testing::DialogDriver driver;
    CWorkAside aside;
    std::atomic<std::thread::id> worker;
    int result = 0;
    int dones = 0;
    std::thread::id doneOn;
    aside.Start(
        [&](const std::atomic<bool>&) {
            worker = std::this_thread::get_id();
            result = 42;
        },
        [&] {
            ++dones;
            doneOn = std::this_thread::get_id();
            EXPECT_EQ(result, 42);
        });
    EXPECT_TRUE(aside.Pending());
    ASSERT_TRUE(HandleEventsUntil([&] { return dones > 0; }));
    EXPECT_EQ(doneOn, std::this_thread::get_id());
    EXPECT_NE(worker.load(), std::this_thread::get_id());
    EXPECT_FALSE(aside.Pending());
    QCoreApplication::processEvents();
    EXPECT_EQ(dones, 1);
}

TEST(WorkAside, StoppedOrReplacedWorkNeverHandsOver) {
    testing::DialogDriver driver;
    CWorkAside aside;
    int stoppedDones = 0;
    aside.Start(UntilStopped, [&] { ++stoppedDones; });
    EXPECT_TRUE(aside.Stop());
    EXPECT_FALSE(aside.Stop()) << "stopped twice";
    // The first work is replaced while it runs: only the second one's done comes.
    int firstDones = 0;
    int secondDones = 0;
    aside.Start(UntilStopped, [&] { ++firstDones; });
    aside.Start([](const std::atomic<bool>&) {}, [&] { ++secondDones; });
    ASSERT_TRUE(HandleEventsUntil([&] { return secondDones > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(stoppedDones, 0);
    EXPECT_EQ(firstDones, 0);
    EXPECT_EQ(secondDones, 1);
}

TEST(WorkAside, FinishWaitsForTheWorkAndHandsItOverAtOnce) {
    testing::DialogDriver driver;
    CWorkAside aside;
    std::atomic<bool> release{false};
    int dones = 0;
    aside.Start(
        [&](const std::atomic<bool>&) {
            while (!release) {
                std::this_thread::yield();
            }
        },
        [&] { ++dones; });
    std::thread releaser([&] { release = true; });
    aside.Finish();
    releaser.join();
    EXPECT_EQ(dones, 1);
    EXPECT_FALSE(aside.Pending());
    QCoreApplication::processEvents();
    EXPECT_EQ(dones, 1) << "the work's notice handed it over a second time";
    aside.Finish(); // nothing running: nothing to do
    EXPECT_EQ(dones, 1);
}

} // namespace
} // namespace corvane
