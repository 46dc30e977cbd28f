#include "game/garage/Economy.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "game/core/StoredKeys.h"

namespace game {

Economy* Economy::instance = nullptr;

// An engine torn down without destroy hooks must not leave a dangling instance.
Economy::~Economy() {
    if (instance == this) instance = nullptr;
}

void Economy::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
}

void Economy::onDestroy() {
    if (instance == this) instance = nullptr;
}

int Economy::GetCoins() const {
    return stored(engine());
}

int Economy::stored(engine::Engine& e) {
    return e.store().getInt(StoredKeys::Bucks.text, 0);
}

int Economy::AddCoins(int amount) {
    return store(static_cast<long long>(GetCoins()) + amount);
}

int Economy::SubCoins(int amount) {
    return store(static_cast<long long>(GetCoins()) - amount);
}

// A balance past the int range stays at the end of the range instead of wrapping round.
int Economy::store(long long balance) {
    constexpr long long lo = std::numeric_limits<int>::min();
    constexpr long long hi = std::numeric_limits<int>::max();
    const int value = static_cast<int>(balance < lo ? lo : balance > hi ? hi : balance);
    engine().store().setInt(StoredKeys::Bucks.text, value);
    return value;
}

}  // namespace game
