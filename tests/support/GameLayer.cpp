#include "engine/core/Engine.h"
#include "engine/core/EngineSystems.h"
#include "game/core/ConstantValues.h"
#include "packages/PackageSystems.h"
#include "tests/support/LayerWorld.h"

namespace testing_support {

namespace {

// The game's scripts read progress through ConstantValues, which the app binds to its store: a
// game world binds its own for its lifetime. A world made inside another (a case of a table)
// gives the binding back to the outer one when it goes.
class BoundProgress : public LayerWorld {
public:
    explicit BoundProgress(engine::SettingsStore& store)
        : store_(store), before_(game::ConstantValues::boundStore()) {
        game::ConstantValues::bindStore(&store_);
    }
    ~BoundProgress() override {
        if (game::ConstantValues::boundStore() == &store_) game::ConstantValues::bindStore(before_);
    }

private:
    engine::SettingsStore& store_;
    engine::SettingsStore* before_;
};

}  // namespace

// The game has no systems of its own: its worlds run with everything below it.
std::unique_ptr<LayerWorld> enterLayer(engine::Engine& engine) {
    engine::registerEngineSystems(engine);
    packages::registerPackageSystems(engine);
    return std::make_unique<BoundProgress>(engine.store());
}

}  // namespace testing_support
