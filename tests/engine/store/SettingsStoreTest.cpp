/*
 * Checks how SettingsStore keeps values in memory and hands them to a backend. Sets and deletes
 * take effect in the store at once and are marked as unsaved; flush() passes the pending changes
 * on in one write, and a failed write leaves them pending for the next flush. The fixture keeps a
 * raw pointer to the backend it gave away, so that tests can make writes fail, count them and look
 * at what was stored.
 */
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/MemorySettingsBackend.h"

using namespace engine;

namespace {

int countLines(const Log& log, LogLevel level) {
    int n = 0;
    for (const auto& e : log.entries()) n += e.level == level;
    return n;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() {
        log.setEcho(false);
        // The tests read messages back from the log, so recording is on before the store exists.
        log.setRecording(true);
        auto owned = std::make_unique<MemorySettingsBackend>();
        // Taken before the move, after which owned is null. The store owns the backend, so the
        // pointer is good only as long as the store lives.
        backend = owned.get();
        store = std::make_unique<SettingsStore>(std::move(owned), log);
    }

    // Declared before store and therefore destroyed after it, as the store still writes pending
    // changes while it is being destroyed.
    Log log;
    MemorySettingsBackend* backend = nullptr;
    std::unique_ptr<SettingsStore> store;
};

TEST_F(SettingsStoreTest, ReadsGiveTheStoredValueOnlyForItsOwnType) {
    store->setInt("i", -7);
    store->setFloat("f", 0.25f);
    store->setString("s", "text");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Nothing is converted between types: the int -7 read as a float gives the caller's default
    // 9.5, not -7.0.
    const Case cases[] = {
        {"i", -7, 9.5f, "def"},
        {"f", 42, 0.25f, "def"},
        {"s", 42, 9.5f, "text"},
        {"absent", 42, 9.5f, "def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->getInt(c.key, 42), c.asInt);
        EXPECT_EQ(store->getFloat(c.key, 9.5f), c.asFloat);
        EXPECT_EQ(store->getString(c.key, "def"), c.asString);
    }
    EXPECT_EQ(store->getInt("absent"), 0);
    EXPECT_EQ(store->getFloat("absent"), 0.0f);
    EXPECT_EQ(store->getString("absent"), "");
}

TEST_F(SettingsStoreTest, WritingAnotherTypeReplacesTheValue) {
    // The game shares "Sound" between an int switch and a float volume.
    store->setInt("Sound", 1);
    store->setFloat("Sound", 0.5f);
    EXPECT_EQ(store->getInt("Sound", -1), -1);
    EXPECT_EQ(store->getFloat("Sound"), 0.5f);
    store->flush();
    EXPECT_EQ(std::get<float>(backend->stored().at("Sound")), 0.5f);
}

TEST_F(SettingsStoreTest, HasDeleteAndDeleteAll) {
    // 0 and the empty text are also what an absent key reads as, so hasKey cannot judge by the
    // value.
    store->setInt("a", 0);
    store->setString("b", "");
    EXPECT_TRUE(store->hasKey("a"));  // presence, whatever the value
    EXPECT_TRUE(store->hasKey("b"));
    store->deleteKey("a");
    store->deleteKey("never there");
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_TRUE(store->hasKey("b"));
    store->flush();
    // The key a was set and deleted before any flush, so only b may reach the backend.
    EXPECT_EQ(backend->stored().size(), 1u);

    store->deleteAll();
    EXPECT_FALSE(store->hasKey("b"));
    // Set after deleteAll but before the flush, so the write has to clear the old keys first and
    // store this one afterwards.
    store->setInt("c", 3);
    store->flush();
    ASSERT_EQ(backend->stored().size(), 1u);
    EXPECT_EQ(std::get<std::int32_t>(backend->stored().at("c")), 3);
}

TEST_F(SettingsStoreTest, LoadsWhatTheBackendHolds) {
    auto owned = std::make_unique<MemorySettingsBackend>(
        SettingsMap{{"Coins_", 150}, {"Music_Vol", 0.5f}, {"PlayerName", std::string("Ana")}});
    SettingsStore loaded(std::move(owned), log);
    EXPECT_EQ(loaded.getInt("Coins_"), 150);
    EXPECT_EQ(loaded.getFloat("Music_Vol"), 0.5f);
    EXPECT_EQ(loaded.getString("PlayerName"), "Ana");
    // Loaded values are not changes; otherwise the next flush would write them straight back.
    EXPECT_FALSE(loaded.hasUnsavedChanges());
}

TEST_F(SettingsStoreTest, FlushWritesOnceAndOnlyWhenSomethingChanged) {
    store->flush();
    EXPECT_EQ(backend->writeCount(), 0);

    for (int i = 0; i < 10; ++i) store->setInt("k" + std::to_string(i), i);
    EXPECT_TRUE(store->hasUnsavedChanges());
    store->flush();
    EXPECT_EQ(backend->writeCount(), 1);  // one transaction for the whole frame
    EXPECT_FALSE(store->hasUnsavedChanges());

    store->flush();
    store->setInt("k3", 3);  // the value it already holds
    store->deleteKey("absent");
    store->flush();
    EXPECT_EQ(backend->writeCount(), 1);

    store->setFloat("k3", 3.0f);  // same number, another type: a change
    store->flush();
    EXPECT_EQ(backend->writeCount(), 2);
    EXPECT_EQ(store->writesDone(), 2u);  // what a mirror of the file watches
    store->save();                       // nothing pending, still made durable
    EXPECT_EQ(store->writesDone(), 3u);
}

TEST_F(SettingsStoreTest, RewritingNaNIsNoChangeButNegativeZeroIs) {
    // A plain float comparison would get both cases wrong: NaN is unequal to itself and would be
    // rewritten each time, while 0.0f == -0.0f would lose the change of sign.
    store->setFloat("f", std::numeric_limits<float>::quiet_NaN());
    store->flush();
    store->setFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(store->hasUnsavedChanges());
    store->setFloat("z", 0.0f);
    store->flush();
    store->setFloat("z", -0.0f);
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_TRUE(std::signbit(store->getFloat("z")));
}

// Writes into a map that outlives the store.
class OutsideBackend final : public SettingsBackend {
public:
    explicit OutsideBackend(SettingsMap& target) : target_(target) {}
    BackendLoad load() override { return {target_, {}}; }
    BackendResult write(const SettingsChanges& changes) override {
        // The value is dereferenced without a check, so this backend serves stores that set keys
        // and delete none.
        for (const auto& [key, value] : changes.keys) target_.insert_or_assign(key, *value);
        return {};
    }
    std::string describe() const override { return "outside"; }

private:
    // The caller's map must outlive the store that owns this backend.
    SettingsMap& target_;
};

TEST_F(SettingsStoreTest, SaveWritesAtOnceAndDestructionWritesWhatIsLeft) {
    store->setInt("a", 1);
    store->save();
    EXPECT_EQ(backend->writeCount(), 1);

    // The fixture's backend dies with its store, so a write made during destruction can only be
    // seen in a map kept outside.
    SettingsMap outside;
    auto other = std::make_unique<SettingsStore>(std::make_unique<OutsideBackend>(outside), log);
    other->setInt("a", 2);
    other.reset();
    EXPECT_EQ(std::get<std::int32_t>(outside.at("a")), 2);
}

TEST_F(SettingsStoreTest, FailingWritesKeepValuesRetryAndLogOnce) {
    backend->failWrites("disk full");
    store->setInt("Coins_", 500);
    // A flush runs every frame, so a warning for each failure would flood the log; these five and
    // the save may produce just one.
    for (int frame = 0; frame < 5; ++frame) store->flush();
    store->save();
    EXPECT_EQ(store->getInt("Coins_"), 500);
    EXPECT_TRUE(store->hasUnsavedChanges());
    EXPECT_EQ(countLines(log, LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("disk full"));
    EXPECT_EQ(store->writesDone(), 0u);  // nothing reached the file: nothing to mirror

    store->setInt("Lvl_", 3);  // changes of later frames join the retry
    backend->failWrites("");
    store->flush();
    EXPECT_FALSE(store->hasUnsavedChanges());
    // Failed attempts are not counted, and both keys go out in the one write that succeeds.
    EXPECT_EQ(backend->writeCount(), 1);
    EXPECT_EQ(std::get<std::int32_t>(backend->stored().at("Coins_")), 500);
    EXPECT_EQ(std::get<std::int32_t>(backend->stored().at("Lvl_")), 3);
    EXPECT_TRUE(log.contains("saved to memory again"));

    // A new failure after a recovery is news again.
    backend->failWrites("disk full");
    store->setInt("Coins_", 1);
    store->flush();
    store->flush();
    // One warning for each run of failures; the successful flush in between ended the first.
    EXPECT_EQ(countLines(log, LogLevel::Warning), 2);
}

TEST_F(SettingsStoreTest, DeleteAllIsRetriedLikeAnyOtherChange) {
    store->setInt("a", 1);
    store->flush();
    backend->failWrites("read-only");
    store->deleteAll();
    store->flush();
    // The clear has not reached the backend, so the store must remember it for a later flush.
    EXPECT_EQ(backend->stored().size(), 1u);
    backend->failWrites("");
    store->flush();
    EXPECT_TRUE(backend->stored().empty());
}

}  // namespace
