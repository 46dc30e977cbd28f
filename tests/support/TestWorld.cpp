/*
 * Builds an engine, enters the linked layer on it and steps it by frames.
 */
#include "tests/support/TestWorld.h"

#include "tests/support/LayerWorld.h"

namespace testing_support {

TestWorld::TestWorld() : engine_(std::make_unique<engine::Engine>()) {
    engine_->log().setEcho(false);
    engine_->log().setRecording(true);
    layer_ = enterLayer(*engine_);
}

TestWorld::~TestWorld() {
    // The layer goes first, while the engine it may refer to still exists.
    layer_.reset();
}

void TestWorld::seconds(double s) {
    // The 1e-9 slack absorbs floating-point rounding, so a clock a hair short of the target does
    // not cost an extra frame.
    const double end = engine_->time().realtimeSinceStartup() + s - 1e-9;
    while (engine_->time().realtimeSinceStartup() < end) frame();
}

}  // namespace testing_support
