#include "frame/store/KeyValueStore.h"
#include "frame/store/SaveBackups.h"
#include "frame/store/SaveText.h"
#include "platform/memory/MemoryStoreBackend.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SaveBackupsTest : public ::testing::Test {
protected:
    void TearDown() override { log.Verify(); }

    // The minute of play each slot's copy was taken in (the save holds the minute it was taken).
    int MinuteIn(const std::string& slot) const {
        const SaveText::Reading copy = SaveText::Read(store.backups().at(slot).text);
        return std::get<std::int32_t>(copy.values.at("minute"));
    }
    // Plays `minutes` whole minutes from minute `from`, the ring turned at each as the minute stamp does.
    void Play(int from, int minutes) {
        for (int minute = from; minute < from + minutes; ++minute) {
            store.SetInt("minute", minute);
            SaveBackups::Rotate(store, START + minute * MINUTE_TICKS - SECOND_TICKS);
            store.Commit();
        }
    }

    static constexpr Tick START = 638400000000000000;
    TestLog log;
    Log logger{log.Sink()};
    MemoryStoreBackend backend;
    KeyValueStore store{backend, logger};
};

} // namespace

TEST_F(SaveBackupsTest, TheRingHoldsCopiesOfGrowingAgeThatNeverCoincide) {
    Play(0, 1);
    EXPECT_EQ(store.backups().size(), 1u) << "the first minute fills the first slot only";
    Play(1, 180);
    const int now = 180;
    int younger = -1;
    for (const int minutes : SaveBackups::RING_MINUTES) {
        const int age = now - MinuteIn(SaveBackups::RingSlot(minutes));
        EXPECT_GT(age, younger) << minutes << " min slot";
        EXPECT_LE(age, 2 * minutes) << minutes << " min slot";
        younger = age;
    }
    // Every minute of a long play: each slot at least as old as the age of the slot before it.
    for (int minute = 181; minute < 300; ++minute) {
        Play(minute, 1);
        int shorter = 0;
        for (const int minutes : SaveBackups::RING_MINUTES) {
            const int age = minute - MinuteIn(SaveBackups::RingSlot(minutes));
            EXPECT_GE(age, shorter) << minutes << " min slot at minute " << minute;
            EXPECT_LE(age, 2 * minutes) << minutes << " min slot at minute " << minute;
            shorter = minutes;
        }
    }
}

TEST_F(SaveBackupsTest, BackupsOutliveDeleteAllAndReopenWithTheStore) {
    store.SetInt("minute", 7);
    SaveBackups::Take(store, SaveBackups::BEFORE_RETURN, START);
    store.DeleteAll();
    store.Commit();
    EXPECT_TRUE(backend.committed().empty());
    KeyValueStore reopened{backend, logger};
    ASSERT_EQ(reopened.backups().count(SaveBackups::BEFORE_RETURN), 1u);
    EXPECT_EQ(reopened.backups().at(SaveBackups::BEFORE_RETURN).takenAt, START);
    EXPECT_EQ(SaveText::Read(reopened.backups().at(SaveBackups::BEFORE_RETURN).text).values.at("minute"),
              StoreValue(7));
}

TEST_F(SaveBackupsTest, AClockSetBackDoesNotFreezeTheRing) {
    Play(0, 3);
    store.SetInt("minute", 99);
    SaveBackups::Rotate(store, START - 24 * 60 * MINUTE_TICKS);
    EXPECT_EQ(MinuteIn("1m"), 99);
}
