/*
 * Checks a store that keeps typed values in memory and hands its changes to a backend when Commit
 * is called. Reads see a write at once, while the backend sees it after the next commit it
 * accepts. Two small backends, one lagging and one refusing, test when a commit is repeated. The
 * later tests cover DeleteAll, slots that write one key repeatedly, and the save text, which must
 * match a text written from scratch after any change.
 */
#include "frame/store/KeyValueStore.h"
#include "frame/store/SaveText.h"
#include "frame/store/StoreKey.h"
#include "tests/support/TestPlatform.h"

#include <cmath>
#include <functional>
#include <vector>

using KeyValueStoreTest = PlatformTest;

TEST_F(KeyValueStoreTest, MissingKeysReadAsDefaults) {
    KeyValueStore& store = platform.store();
    EXPECT_EQ(store.GetFloat("task3cost"), 0.0f);
    EXPECT_EQ(store.GetInt("gems"), 0);
    EXPECT_EQ(store.GetInt("gems", 7), 7);
    EXPECT_EQ(store.GetString("LastVersionSaved"), "");
    EXPECT_FALSE(store.HasKey("task3cost"));
    // An empty optional lets the caller tell a time that was never stored from a stored tick count
    // of 0.
    EXPECT_FALSE(store.GetTicks("lastTicks").has_value());
}

TEST_F(KeyValueStoreTest, ValuesKeepTheirTypes) {
    KeyValueStore& store = platform.store();
    store.SetInt("gems", 12);
    store.SetFloat("coins", 2.5f);
    store.SetString("name", "Crumb");
    EXPECT_EQ(store.GetInt("gems"), 12);
    EXPECT_EQ(store.GetFloat("coins"), 2.5f);
    EXPECT_EQ(store.GetString("name"), "Crumb");
    // A read of another type than the one written gets the default, as for a missing key.
    EXPECT_EQ(store.GetFloat("gems", -1), -1);
    EXPECT_EQ(store.GetInt("coins", -1), -1);
    EXPECT_TRUE(store.HasKey("coins"));
}

TEST_F(KeyValueStoreTest, FlagsAreTrueOnlyForOne) {
    KeyValueStore& store = platform.store();
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", -1);
    EXPECT_TRUE(store.GetFlag("a"));
    EXPECT_FALSE(store.GetFlag("b"));
    EXPECT_FALSE(store.GetFlag("c"));
    EXPECT_FALSE(store.GetFlag("missing"));
}

TEST_F(KeyValueStoreTest, TicksBeyondThirtyTwoBitsRoundTripAsText) {
    KeyValueStore& store = platform.store();
    // Too large for a 32-bit integer and too precise for a float, so the digits are kept as text
    // under the same key. An ordinary GetString sees them.
    store.SetTicks("lastTicks", 638712345678901234);
    EXPECT_EQ(store.GetString("lastTicks"), "638712345678901234");
    EXPECT_EQ(store.GetTicks("lastTicks"), 638712345678901234);
}

TEST_F(KeyValueStoreTest, CorruptTickTextIsLoggedAndNeverSet) {
    KeyValueStore& store = platform.store();
    store.SetString("lastTicks", "12:30");
    // The read below has to log a line that names the key, and still give no value instead of a
    // partly parsed 12.
    log.Expect("lastTicks");
    EXPECT_FALSE(store.GetTicks("lastTicks").has_value());
}

TEST_F(KeyValueStoreTest, IndexedKeysJoinWithoutSeparators) {
    EXPECT_EQ(StoreKey("task", 3, "cost"), "task3cost");
    EXPECT_EQ(StoreKey("task", 3, "worker", 0, "Unlocked"), "task3worker0Unlocked");
    EXPECT_EQ(StoreKey("Award", 12), "Award12");
}

TEST_F(KeyValueStoreTest, CommitHandsOverOneFrameAtATime) {
    KeyValueStore& store = platform.store();
    store.SetInt("gems", 1);
    // Two writes to one key in a frame leave just the last value, so the single commit carries
    // gems as 2. Nothing reaches the backend before Commit.
    store.SetInt("gems", 2);
    store.SetFloat("coins", 3);
    EXPECT_TRUE(backend.committed().empty());
    store.Commit();
    EXPECT_EQ(backend.commitCount(), 1);
    EXPECT_EQ(std::get<std::int32_t>(backend.committed().at("gems")), 2);
    store.Commit();
    EXPECT_EQ(backend.commitCount(), 1) << "a frame without changes commits nothing";
}

// A backend that lost a transaction after its Commit returned catches up in the next commit, even
// in a frame that changed nothing (the page may close before another write comes).
TEST(KeyValueStoreCatchUpTest, ABackendBehindGetsACommitWithoutChanges) {
    // Stores commits as the memory backend does, and reports being behind when the test says so.
    struct LaggingBackend : MemoryStoreBackend {
        bool behind = false;
        bool Behind() const override { return behind; }
    } backend;
    TestLog lines;
    const Log log{lines.Sink()};
    KeyValueStore store(backend, log);
    store.SetInt("gems", 1);
    store.Commit();
    // With no changes and a backend that is not behind, this second call does not reach the
    // backend. The third call, with behind set, does.
    store.Commit();
    EXPECT_EQ(backend.commitCount(), 1);
    backend.behind = true;
    store.Commit();
    EXPECT_EQ(backend.commitCount(), 2);
}

// A commit the backend refuses keeps every change, the backups too, for the next frame to hand over.
TEST(KeyValueStoreRefusedCommitTest, TheChangesAndBackupsWaitForTheNextCommit) {
    struct RefusingBackend : MemoryStoreBackend {
        bool refuse = true;
        // While refuse is set, the base Commit is not reached, so nothing is stored. The false
        // result tells the store to keep its changes pending.
        bool Commit(const StoreCommit& commit) override { return !refuse && MemoryStoreBackend::Commit(commit); }
    } backend;
    TestLog lines;
    const Log log{lines.Sink()};
    KeyValueStore store(backend, log);
    store.SetInt("gems", 1);
    store.KeepBackup({"1m", 60, "the save then"});
    store.Commit();
    // Pending changes are what carries the refused write and backup over: the second Commit
    // follows no new writes and still has to deliver both.
    EXPECT_TRUE(store.HasPendingChanges());
    backend.refuse = false;
    store.Commit();
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(std::get<std::int32_t>(backend.committed().at("gems")), 1);
    EXPECT_EQ(backend.backups().at("1m"), (SaveBackup{"1m", 60, "the save then"}));
}

TEST_F(KeyValueStoreTest, DeleteAllEmptiesMemoryAndTheBackend) {
    KeyValueStore& store = platform.store();
    store.SetInt("gems", 5);
    store.Commit();
    store.DeleteAll();
    // Written after DeleteAll and before the commit, so the order counts: the backend has to lose
    // the old keys and still keep this one. Memory is emptied at once, the backend by the commit.
    store.SetInt("TimesPrestiged", 1);
    EXPECT_FALSE(store.HasKey("gems"));
    store.Commit();
    EXPECT_FALSE(backend.committed().contains("gems"));
    EXPECT_TRUE(backend.committed().contains("TimesPrestiged"));
}

TEST_F(KeyValueStoreTest, ASlotWritesItsKeyOnlyOnChangeAndFindsItAnewAfterDeleteAll) {
    KeyValueStore& store = platform.store();
    // A slot stays tied to its key between writes, so repeated writes need not name it. DeleteAll
    // removes the entry it wrote to, and the next SetValue has to create one again.
    StoreSlot slot("task3cost");
    store.SetValue(slot, 2.5f);
    store.SetValue(slot, 3.5f);
    EXPECT_EQ(store.GetFloat("task3cost"), 3.5f);
    store.Commit();
    store.SetValue(slot, 3.5f);
    store.Commit();
    EXPECT_EQ(backend.commitCount(), 1) << "the same value again is no change";
    store.DeleteAll();
    // The same number as before on purpose: a slot that compared it with the value it last wrote
    // would skip the write and leave the key missing.
    store.SetValue(slot, 3.5f);
    EXPECT_EQ(store.GetFloat("task3cost"), 3.5f) << "written again into the emptied store";
    store.Commit();
    EXPECT_EQ(std::get<float>(backend.committed().at("task3cost")), 3.5f);
}

TEST_F(KeyValueStoreTest, ASlotsNumberReplacesAValueOfAnotherTypeAndIsComparedByItsBits) {
    KeyValueStore& store = platform.store();
    store.SetString("task3currProgress", "3");
    StoreSlot slot("task3currProgress");
    store.SetValue(slot, std::int32_t{3});
    EXPECT_EQ(store.GetInt("task3currProgress", -1), 3) << "the text gives way to the number";
    store.SetValue(slot, 0.0f);
    EXPECT_EQ(store.GetFloat("task3currProgress", -1), 0.0f) << "and the integer to the float";
    store.Commit();
    // 0 and -0 are equal under ==, so comparing the floats would drop this write. Comparing their
    // bits makes it a change and a second commit, and signbit below proves which zero was stored.
    store.SetValue(slot, -0.0f);
    store.Commit();
    EXPECT_EQ(backend.commitCount(), 2) << "-0 is another value than 0";
    EXPECT_TRUE(std::signbit(std::get<float>(backend.committed().at("task3currProgress"))));
}

TEST_F(KeyValueStoreTest, TheSaveTextKeepsUpWithEveryKindOfChange) {
    KeyValueStore& store = platform.store();
    store.SetInt("task1level", 3);
    store.SetFloat("task1speed", 2.5f);
    // A tab also separates key from value in a save line, so this text has to be escaped. A later
    // change swaps it for a backslash, which needs escaping too.
    store.SetString("name", "Crumb\tClock");
    StoreSlot speed("task1speed");
    // Each change in turn, the text taken after each: a kept line must never outlive what it shows.
    const std::vector<std::function<void()>> changes = {
        [] {},
        [&] { store.SetInt("task1level", 4); },
        [&] { store.SetFloat("task1speed", -0.0f); },
        // A slot writes a number in place, past the calls that name the key.
        [&] { store.SetValue(speed, 7.5f); },
        // A key between two others changes what the next one shares with the key before it.
        [&] { store.SetInt("task1sp", 1); },
        [&] { store.SetString("task1level", "now a text"); },
        [&] { store.SetString("name", "Crumb\\Clock"); },
        [&] {
            store.DeleteAll();
            store.SetInt("task1speed", 9);
        },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        // AsSaveText may reuse lines from the call before, while SaveText::Write builds the text
        // anew from the values. Taking the text after each change gives a stale line the chance to
        // show.
        EXPECT_EQ(store.AsSaveText(), SaveText::Write(store.values())) << "after change " << i;
    }
}
