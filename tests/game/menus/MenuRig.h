#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tests/support/TestWorld.h"

namespace engine {
class GameObject;
class Image;
class TextLabel;
}  // namespace engine

namespace camrig {
class OrbitCamera;
class OrbitInputProvider;
}  // namespace camrig

namespace game {
class AdManager;
class CarSelection;
class DogSelection;
class FakeLoading;
class Loading;
class MainMenu;
class PlayerSelection;
class RecordingAdService;
}  // namespace game

namespace menus_test {

struct CarStats {
    int price;
    float topSpeed, power, brake, drift;
};

// A main menu as small as its scripts allow: the panels, the overlay, two coin labels, the
// three cameras, a car showroom and a character showroom with a few items each, and an ad
// facade that records. Nothing runs until start().
class MenuRig {
public:
    // Builds the scene; the showroom lists hold `cars` and three characters.
    void build(std::vector<CarStats> cars = defaultCars());
    // Builds if needed and runs the first frame.
    void start();

    static std::vector<CarStats> defaultCars();

    testing_support::TestWorld w;
    game::MainMenu* menu = nullptr;
    game::CarSelection* cars = nullptr;
    game::PlayerSelection* players = nullptr;
    game::DogSelection* dogs = nullptr;  // in the character panel
    game::FakeLoading* overlay = nullptr;
    game::AdManager* adManager = nullptr;
    game::RecordingAdService* ads = nullptr;
    camrig::OrbitCamera* garageCamera = nullptr;
    camrig::OrbitInputProvider* garageInput = nullptr;
    engine::TextLabel* coins[2] = {};
    std::vector<engine::GameObject*> carModels;
    std::vector<engine::GameObject*> playerModels;
    std::vector<engine::GameObject*> dogModels;
    std::vector<engine::Image*> bars;  // the car showroom's four
    std::vector<engine::TextLabel*> barLabels;
    std::vector<engine::Image*> playerBars;
    std::vector<engine::TextLabel*> playerBarLabels;
    engine::TextLabel* price = nullptr;
    engine::TextLabel* adCount = nullptr;

    engine::GameObject& obj(const std::string& name);
    bool shown(const std::string& name);
    // A frame for the overlay to finish its bar.
    void settle() { w.seconds(1.5); }

private:
    std::map<std::string, engine::GameObject*> names_;
};

}  // namespace menus_test
