#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/core/SceneNames.h"
#include "game/core/StoredKeys.h"

namespace game {

// The application manager: one instance for the whole run (a later one destroys itself at
// creation and does nothing more). It writes the first-launch values, sets the frame rate and
// screen sleep, sends the garage screens' scene changes through the "Loading" scene, carries
// their choices between scenes and clears a few keys when the application quits.
class GameManager : public engine::Component {
public:
    static GameManager* Instance;

    // Stored-key texts the garage screens use.
    static constexpr std::string_view sound = StoredKeys::Sounds.text;
    static constexpr std::string_view music = StoredKeys::GarageMusic.text;
    static constexpr std::string_view economy = StoredKeys::Bucks.text;
    static constexpr std::string_view interstital = StoredKeys::LoadInterstitialAD.text;
    static constexpr std::string_view RoomUnlocked = StoredKeys::RoomUnlocked.text;

    // What the first launch writes.
    static constexpr int FirstLaunchMarker = 100;
    static constexpr int FirstLaunchBucks = 150;
    static constexpr int InterstitialSetting = 5;
    static constexpr int FrameRate = 60;
    // A pending interstitial is forgotten after this many seconds.
    static constexpr float InterstitialWindow = 10;

    std::string nextSceneName;  // what the "Loading" scene loads next
    SceneNames scene;
    int carToSpawn = 0;       // character chosen in the garage car screen
    // What SelectedMask holds until a mask is chosen: the character goes without one.
    static constexpr int NoMask = -1;

    int SelectedMask = NoMask;  // face mask chosen in the garage
    int PreviousScene = 0;    // build index active when a garage screen changed scenes
    bool HideBanner = false;  // false while a garage ad pop-up is open
    int Counter = 0;          // cycled by BGSet: 0, 1, 2, 0, ...

    ~GameManager() override;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationQuit() override;

    void Setting();
    // Loads `NextSceneName` through the "Loading" scene.
    void LoadScene(std::string NextSceneName);
    void BGSet();

    // Ad and analytics hooks of the garage screens; they go to the ad facade when it exists.
    static void LogEvent(std::string_view Log);
    void ShowMediumBanner();
    // Marks an interstitial as pending; the mark lapses after InterstitialWindow seconds.
    void ShowInterstetial();

    bool showAD() const { return showAD_; }

private:
    bool showAD_ = false;
    float time_ = 0;  // seconds since showAD_ was raised
};

}  // namespace game
