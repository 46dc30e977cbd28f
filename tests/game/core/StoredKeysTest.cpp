#include "game/core/StoredKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

using namespace game;

namespace {

TEST(StoredKeys, EachTextIsDeclaredOnceExceptTheSharedOnes) {
    // "Sound" and "Music" are read by the main game and by the garage screens with their own
    // type or default; any other repeated text is a mistake.
    const std::set<std::string_view> shared = {"Sound", "Music"};
    std::map<std::string_view, int> uses;
    for (const StoredKey& key : StoredKeys::all()) {
        EXPECT_FALSE(key.text.empty());
        ++uses[key.text];
    }
    for (const auto& [text, count] : uses) {
        SCOPED_TRACE(std::string(text));
        EXPECT_EQ(count, shared.contains(text) ? 2 : 1);
    }
    EXPECT_EQ(uses.size(), 63u);
}

TEST(StoredKeys, FormsTheKeysOfItemsAndTimers) {
    EXPECT_EQ(StoredKeys::Car.forItem(12), "Car_12");
    EXPECT_EQ(StoredKeys::Car.forItem(0), "Car_0");
    EXPECT_EQ(StoredKeys::AdUnlockPlayerCount.forItem(3), "AdUnlock_Player_Count_3");
    EXPECT_EQ(StoredKeys::CH.forItem(2), "CH2");
    EXPECT_EQ(StoredKeys::Mask.forItem(10), "Mask10");
    EXPECT_EQ(StoredKeys::LastClaimTime.forName("Spin"), "SpinlastClaimTime");
}

TEST(StoredKeys, ReadsFallBackOnTheDeclaredDefaults) {
    engine::Log log;
    log.setEcho(false);
    auto store = engine::SettingsStore::inMemory(log);
    EXPECT_EQ(StoredKeys::Booster.readInt(*store), 2);
    EXPECT_EQ(StoredKeys::RemaingSpin.readInt(*store), 1);
    EXPECT_EQ(StoredKeys::Sound.readInt(*store), 1);
    EXPECT_EQ(StoredKeys::Music.readInt(*store), 1);
    EXPECT_EQ(StoredKeys::GarageMusic.readInt(*store), 0);
    EXPECT_EQ(StoredKeys::SoundVol.readFloat(*store), 1.0f);
    EXPECT_EQ(StoredKeys::MusicVol.readFloat(*store), 0.5f);
    EXPECT_EQ(StoredKeys::CH.readInt(*store, 1), 0);

    // The shared key: the int switch written by the main game hides the garage's float volume.
    store->setInt(StoredKeys::Sound.text, 0);
    EXPECT_EQ(StoredKeys::Sound.readInt(*store), 0);
    EXPECT_EQ(StoredKeys::GarageSound.readFloat(*store), 1.0f);
    store->setInt(StoredKeys::CH.forItem(1), 1);
    EXPECT_EQ(StoredKeys::CH.readInt(*store, 1), 1);
}

}  // namespace
