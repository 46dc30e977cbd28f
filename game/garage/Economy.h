#pragma once

#include "engine/core/Component.h"

namespace engine {
class Engine;
}

namespace game {

// The garage's currency, the Bucks, kept apart from the game's coins. The balance lives only
// in the settings store and every call reads it afresh, so screens never disagree.
class Economy : public engine::Component {
public:
    static Economy* instance;

    ~Economy() override;

    void awake() override;
    void onDestroy() override;

    int GetCoins() const;
    // The stored balance, for readers in a scene without the persistent instance.
    static int stored(engine::Engine& engine);
    int AddCoins(int amount);
    // No floor: callers test GetCoins() before a purchase.
    int SubCoins(int amount);

private:
    int store(long long balance);
};

}  // namespace game
