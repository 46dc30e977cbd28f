#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace testing_support {

class LayerWorld;

// The smallest world a test needs: an engine with a quiet, recording log and the systems of
// the test program's layer (its support library's LayerWorld), stepped by fixed frames of
// 1/60 s.
class TestWorld {
public:
    TestWorld();
    ~TestWorld();

    engine::Engine& engine() { return *engine_; }
    engine::Log& log() { return engine_->log(); }
    engine::GameObject& object(std::string name, engine::GameObject* parent = nullptr) {
        return engine_->createObject(std::move(name), parent);
    }

    void frame() { engine_->runFrame(frameSeconds); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Steps whole frames until at least `s` real seconds have passed.
    void seconds(double s);

    double frameSeconds = 1.0 / 60.0;

private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<LayerWorld> layer_;
};

}  // namespace testing_support
