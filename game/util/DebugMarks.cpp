/*
 * Logs a table of stored progress once at the start, then redraws the rings and the car's velocity
 * arrow every frame through DebugPlus. Nothing appears while DebugPlus is unbound.
 */
#include "game/util/DebugMarks.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ConstantValues.h"
#include "game/gameplay/CarController.h"
#include "game/gameplay/GamePlay.h"
#include "game/util/DebugPlus.h"

namespace game {

namespace {
constexpr float ArrowSeconds = 0.5f;  // the arrow reaches where the car will be this much later
}

void DebugMarks::start() {
    const std::pair<std::string, int> progress[] = {
        {"Coins", ConstantValues::CoinsTotal()},
        {"Car", ConstantValues::currentCar()},
        {"Character", ConstantValues::currentPlayer()},
        {"Dog", ConstantValues::dogSelected()},
        {"Controls", ConstantValues::ControlIndex()},
    };
    DebugPlus::LogTable(progress, "Progress");
}

void DebugMarks::update() {
    for (const auto& ring : rings)
        if (ring) DebugPlus::DrawCircle(ring->transform().position(), ringRadius, DebugPlus::InfoColor, 24);
    const GamePlay* gp = GamePlay::instance;
    const CarController* car = gp ? gp->currentCar.get() : nullptr;
    // The body is checked because its velocity gives the arrow its length, and a car hidden by
    // itself or a parent gets no arrow.
    if (!car || !car->carRb || !car->gameObject().activeInHierarchy()) return;
    const engine::Vec3 at = car->transform().position();
    // At 20 units per second the arrow reaches 10 units ahead of the car.
    DebugPlus::DrawArrow(at, at + car->carRb->velocity() * ArrowSeconds, DebugPlus::WarningColor,
                         1.0f);
}

}  // namespace game
