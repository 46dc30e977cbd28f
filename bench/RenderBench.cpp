// Frame cost of the window's GL renderer at 1280x720 on a city-like street: a few hundred
// buildings, roads, parked and moving cars, coins and a HUD. Update and render are measured
// apart; the render's submission of world and UI is reported beside the whole frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/window/GlFramePainter.h"
#include "app/window/GlOffscreenRenderer.h"
#include "bench/AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Shape;
using engine::ShapeKind;
using engine::Vec3;

constexpr int Width = 1280, Height = 720;

// Moves a car along its lane and turns its wheels' world poses with it, as traffic would.
class Drive : public engine::Component {
public:
    explicit Drive(float speed) : speed_(speed) {}
    void update() override {
        Vec3 p = transform().position();
        p.z += speed_ * engine().time().deltaTime();
        // The wrap subtracts the whole 400 rather than setting a fixed start, so the overshoot is
        // kept: 200.1 becomes -199.9 and the spacing between cars of one speed holds.
        if (p.z > 200) p.z -= 400;
        transform().setPosition(p);
    }

private:
    float speed_;
};

class Spin : public engine::Component {
public:
    // The angle is scaled by the frame's time, so the turn rate does not depend on the frame rate:
    // a step of 1/60 gives 3 degrees.
    void update() override { transform().rotate({0, 180 * engine().time().deltaTime(), 0}); }
};

// The whole scene is built in the constructor, so each benchmark that makes a City starts from the
// same objects. It comes to 496 shapes: the ground, 18 roads, 320 buildings, 17 cars of 8 shapes,
// 20 coins and a ramp.
struct City {
    City() {
        engine::registerEngineSystems(engine);
        engine.log().setEcho(false);
        engine.input().setScreenSize({Width, Height});
        // One material is shared by the brake lights of every car. It must exist before the first
        // call of car(), which hands the pointer on to the shapes.
        brake = engine::Material::create("carBrake", {0.4f, 0.02f, 0.02f, 1});
        brake->setEmissionColour({1, 0.1f, 0.1f, 1});
        brake->enableKeyword(engine::Material::EmissionKeyword);

        shape(nullptr, "Ground", ShapeKind::Plane, {1000, 0, 1000}, {}, {0.25f, 0.55f, 0.25f, 1});
        // Nine roads run each way, 60 apart from -240 to 240. The crossing ones lie 0.01 higher,
        // so the two top faces never share a plane where they meet and cannot flicker.
        for (int i = -4; i <= 4; ++i) {
            shape(nullptr, "RoadNS", ShapeKind::Box, {10, 0.1f, 800}, {i * 60.0f, 0.05f, 0},
                  {0.2f, 0.2f, 0.22f, 1});
            shape(nullptr, "RoadEW", ShapeKind::Box, {800, 0.1f, 10}, {0, 0.06f, i * 60.0f},
                  {0.2f, 0.2f, 0.22f, 1});
        }
        // Blocks of buildings between the roads.
        int n = 0;
        for (int bx = -4; bx < 4; ++bx)
            for (int bz = -4; bz < 4; ++bz)
                for (int k = 0; k < 5; ++k) {
                    // 37 and 40 have no common factor, so 40 buildings in a row get 40 different
                    // heights from 8 to 47, the same on every run: n = 1 gives 45, n = 2 gives 42.
                    const float h = 8.0f + static_cast<float>((n * 37) % 40);
                    // Five buildings fill a block as a row of three and a row of two: k = 4 is
                    // column 1, row 1, offset 29 and 37 from the crossing. Offsets start at 15,
                    // which keeps the walls off the roads, whose edges are 5 from the centre line.
                    // Half the height as y stands the box on the ground.
                    const Vec3 at{bx * 60.0f + 15 + (k % 3) * 14.0f, h / 2,
                                  bz * 60.0f + 15 + (k / 3) * 22.0f};
                    const float c = 0.45f + static_cast<float>(n % 5) * 0.08f;
                    shape(nullptr, "Building", ShapeKind::Box, {11, h, 16}, at,
                          {c, c * 0.95f, c * 0.9f, 1});
                    ++n;
                }
        for (int i = 0; i < 16; ++i) {
            // The new variable already hides the method of the same name inside its own
            // initialiser, hence the explicit this. Odd cars take the right lane and even ones the
            // left, and pairs alternate between two streets: i = 3 starts at x 62.5, z -84.
            GameObject& car =
                this->car({(i % 2 ? 2.5f : -2.5f) + (i % 4 / 2) * 60.0f, 0, -150.0f + i * 22.0f},
                          Color{0.2f + 0.05f * i, 0.3f, 0.8f - 0.04f * i, 1});
            car.addComponent<Drive>(i % 2 ? 10.0f : -8.0f);
        }
        for (int i = 0; i < 20; ++i) {
            GameObject& coin = shape(nullptr, "Coin", ShapeKind::Cylinder, {1, 0.15f, 1},
                                     {0, 1.2f, 10.0f + i * 6.0f}, {1, 0.8f, 0.1f, 1});
            // Tips the flat cylinder onto its edge, so that the coin stands upright.
            coin.transform().setEulerAngles({90, 0, 0});
            coin.addComponent<Spin>();
        }
        shape(nullptr, "Ramp", ShapeKind::Wedge, {6, 2, 10}, {0, 1, 60}, {0.8f, 0.5f, 0.2f, 1});

        // The player's car gets no Drive and the camera no script, so the view stays put while the
        // traffic moves through it.
        player = &car({0, 0, 0}, {0.85f, 0.1f, 0.1f, 1});
        GameObject& cam = engine.createObject("Main Camera");
        cam.addComponent<engine::Camera>().setFarClipPlane(400);
        cam.transform().setPosition({0, 3.5f, -9});
        cam.transform().setEulerAngles({12, 0, 0});

        GameObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        hud(canvas, "txtSpeed", engine::Anchor::BottomRight, "<b>088</b> km/h");
        hud(canvas, "txtCoinsCount", engine::Anchor::TopLeft, "<color=#FFD700>1200</color>");
        hud(canvas, "txtGear", engine::Anchor::BottomLeft, "Gear 3");
    }

    // Position and angles are local, so a part given a parent is placed relative to it and a null
    // parent makes them relative to the world. Without a material the shape is handed a null
    // pointer and has just its colour.
    GameObject& shape(GameObject* parent, const char* name, ShapeKind kind, Vec3 size, Vec3 at,
                      Color c, std::shared_ptr<engine::Material> m = nullptr, Vec3 euler = {}) {
        GameObject& o = engine.createObject(name, parent);
        o.transform().setLocalPosition(at);
        o.transform().setLocalEulerAngles(euler);
        o.addComponent<Shape>(kind, size, c, std::move(m));
        return o;
    }

    // The root object has no shape of its own. Moving it carries all eight parts, which is why
    // Drive needs to touch one transform only. Wheels are cylinders turned 90 degrees about z to
    // lay the axle across the car, and their centre height equals their radius, 0.35.
    GameObject& car(Vec3 at, Color paint) {
        GameObject& car = engine.createObject("Car");
        car.transform().setPosition(at);
        shape(&car, "Body", ShapeKind::Box, {1.8f, 0.6f, 4}, {0, 0.65f, 0}, paint);
        shape(&car, "Cabin", ShapeKind::Box, {1.5f, 0.5f, 2}, {0, 1.2f, -0.2f},
              {0.2f, 0.25f, 0.3f, 1});
        for (float x : {-0.95f, 0.95f})
            for (float z : {-1.3f, 1.3f})
                shape(&car, "Wheel", ShapeKind::Cylinder, {0.7f, 0.3f, 0.7f}, {x, 0.35f, z},
                      {0.08f, 0.08f, 0.08f, 1}, nullptr, {0, 0, 90});
        // The body ends at z -2, so lights centred at -2.02 and 0.05 deep stand out from it by
        // 0.045 instead of being buried in its rear face.
        for (float x : {-0.6f, 0.6f})
            shape(&car, "BrakeLight", ShapeKind::Box, {0.45f, 0.25f, 0.05f}, {x, 0.75f, -2.02f},
                  Color::white(), brake);
        return car;
    }

    // The given name goes to the label, while its background panel gets the name with a suffix, as
    // in txtGearPanel. The label fills the panel, so the anchor and size are set on the panel
    // alone.
    void hud(GameObject& canvas, const char* name, engine::Anchor a, const char* text) {
        GameObject& panel = engine.createObject(std::string(name) + "Panel", &canvas);
        panel.addComponent<engine::RectLayout>(engine::UiPlace::at(a, {360, 110}));
        panel.addComponent<engine::Image>().setColor({0, 0, 0, 0.6f});
        GameObject& label = engine.createObject(name, &panel);
        label.addComponent<engine::RectLayout>(engine::UiPlace::fill());
        auto& t = label.addComponent<engine::TextLabel>(text);
        t.setColor(Color::white());
        t.setFontSize(56);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::Engine engine;
    std::shared_ptr<engine::Material> brake;
    GameObject* player = nullptr;
};

// Call it straight after the measured loop, with a count read just before it. The difference is
// averaged over the iterations: 50 allocations in 100 iterations show as 0.5.
void countAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

// The engine's frame without drawing: scripts of a busy street.
void BM_UpdateFrame(benchmark::State& state) {
    City city;
    // Ten frames run ahead of the count, so one-off work of the first frames stays out of the
    // figures. The fixed step makes each run simulate the same motion.
    for (int i = 0; i < 10; ++i) city.engine.runFrame(1.0 / 60);
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) city.engine.runFrame(1.0 / 60);
    countAllocations(state, before);
}
BENCHMARK(BM_UpdateFrame)->Unit(benchmark::kMillisecond);

// Drawing one frame: world and HUD, read back once drawn.
void BM_RenderFrame(benchmark::State& state) {
    City city;
    app::GlOffscreenRenderer offscreen(city.engine.log());
    // The engine advances once here and not in the loop below, so every iteration draws the same
    // moment and update cost stays out of the result.
    city.engine.runFrame(1.0 / 60);
    // The first renders serve as warm-up and as a check: an empty result means drawing failed, and
    // the benchmark ends with the renderer's message before the painter is ever read.
    for (int i = 0; i < 3; ++i)
        if (offscreen.render(city.engine).empty()) {
            state.SkipWithError(offscreen.error().c_str());
            return;
        }
    double world = 0, ui = 0;
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        offscreen.render(city.engine);
        // Read after each render and summed here, then turned into a mean in milliseconds below:
        // 0.5 s over 250 iterations gives 2 ms.
        world += offscreen.painter()->worldSeconds();
        ui += offscreen.painter()->uiSeconds();
    }
    countAllocations(state, before);
    const double n = static_cast<double>(state.iterations());
    state.counters["world_submit_ms"] = world / n * 1e3;
    state.counters["ui_submit_ms"] = ui / n * 1e3;
    // These three come from the last render alone. They need no averaging because the scene stands
    // still.
    state.counters["draw_calls"] = offscreen.painter()->drawCalls();
    state.counters["shapes"] = offscreen.painter()->worldStats().shapes;
    state.counters["culled"] = offscreen.painter()->worldStats().culled;
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
