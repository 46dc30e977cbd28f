#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace engine {
class GameObject;
class Image;
class TextLabel;
}  // namespace engine

namespace game {
class AdManager;
class Economy;
class GameManager;
class GarageScreen;
class RecordingAdService;
}  // namespace game

namespace garage_test {

// What the garage screens stand in: the managers they call (application manager, Bucks, an ad
// facade that records), the "Loading" and "GamePlay" scenes to leave for, and the pop-ups and
// action buttons every garage screen shows. Nothing has started until the first frame.
class GarageRig {
public:
    GarageRig();
    ~GarageRig();

    // The action buttons, price and pop-ups given to a screen.
    void wire(game::GarageScreen& screen);
    engine::GameObject& make(const std::string& name, engine::GameObject* parent = nullptr);
    bool shown(const std::string& name) const;
    // Which of buy, test drive and drive are shown, as "110".
    std::string actions() const;
    int bucks();
    void setBucks(int value);
    // Lets the frame's scene load happen; true when it went to the "Loading" scene.
    bool leftThroughLoading();

    testing_support::TestWorld w;
    game::GameManager* gm = nullptr;
    game::Economy* economy = nullptr;
    game::AdManager* adManager = nullptr;
    game::RecordingAdService* ads = nullptr;
    engine::GameObject* root = nullptr;
    engine::TextLabel* price = nullptr;
    std::map<std::string, engine::GameObject*> made;  // by name; the last one made wins
};

}  // namespace garage_test
