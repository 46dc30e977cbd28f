#pragma once

#include <memory>
#include <string_view>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMatrix.h"

namespace engine {

class Engine;
class PhysicsWorld2D;

// The 2D physics world on Box2D, in the XY plane of world space. Each fixed step moves kinematic
// bodies to their transforms, steps the world, writes dynamic bodies back and then delivers
// trigger and collision reports to both sides.
class Physics2D : public EngineSystem {
public:
    explicit Physics2D(Engine& engine);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    static constexpr std::string_view SystemName = "Physics2D";
    // The one registered with the engine; never made on first use.
    static Physics2D& of(Engine& engine);

    Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 g);

    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const { return layers_.collide(a, b); }

    void fixedStep(Engine& engine, float dt) override;

    void prepare();
    PhysicsWorld2D& world() { return *world_; }

private:
    void deliverReports();

    Engine& engine_;
    LayerMatrix layers_;
    Vec2 gravity_{0, -9.81f};
    std::unique_ptr<PhysicsWorld2D> world_;
};

}  // namespace engine
