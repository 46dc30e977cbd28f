#include "game/core/GameManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/store/SettingsStore.h"
#include "game/core/AdManager.h"
#include "game/core/EventForwarder.h"

namespace game {

GameManager* GameManager::Instance = nullptr;

// Also here: an engine torn down without destroy hooks must not leave a dangling instance.
GameManager::~GameManager() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::awake() {
    if (Instance && Instance != this) {
        // A later scene that holds a manager too: the first one stays in charge, and the
        // duplicate goes before it ever starts.
        engine().destroy(gameObject());
        return;
    }
    Instance = this;
    engine().dontDestroyOnLoad(gameObject());
}

void GameManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::start() {
    engine::SettingsStore& store = engine().store();
    if (!store.hasKey(StoredKeys::FisrtLaunch.text)) {
        store.setInt(StoredKeys::FisrtLaunch.text, FirstLaunchMarker);
        store.setInt(StoredKeys::RoomUnlocked.text, 0);
        store.setInt(StoredKeys::Bucks.text, FirstLaunchBucks);
    }
    store.setInt(StoredKeys::LoadInterstitialAD.text, InterstitialSetting);
    Setting();
}

void GameManager::Setting() {
    // The frame loop paces itself by Time; the device record is what the platform was asked.
    engine().device().setTargetFrameRate(FrameRate);
    engine().device().setSleepTimeout(engine::Device::NeverSleep);
}

void GameManager::update() {
    if (!showAD_) return;
    time_ += engine().time().deltaTime();
    if (time_ >= InterstitialWindow) {
        showAD_ = false;
        time_ = 0;
    }
}

void GameManager::LoadScene(std::string NextSceneName) {
    nextSceneName = std::move(NextSceneName);
    engine().scenes().load(scene.LoadingScene);
}

void GameManager::BGSet() {
    Counter = Counter >= 0 && Counter < 2 ? Counter + 1 : 0;
}

void GameManager::onApplicationQuit() {
    engine::SettingsStore& store = engine().store();
    store.deleteKey(StoredKeys::BgCounter.text);
    store.deleteKey(StoredKeys::PreviousNumber.text);
    store.setInt(StoredKeys::BgCounterReset.text, 1);
}

void GameManager::LogEvent(std::string_view Log) {
    EventForwarder::Send_Event(Log);
}

void GameManager::ShowMediumBanner() {
    if (AdManager::instance) AdManager::instance->ShowMediumBanner();
}

void GameManager::ShowInterstetial() {
    if (showAD_) return;
    showAD_ = true;
    time_ = 0;
}

}  // namespace game
