#include "scenes/rewards/FortuneWheelRing.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Spin.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/rewards/DotForSound.h"
#include "game/rewards/DotLight.h"
#include "game/rewards/FortuneWheel.h"
#include "game/rewards/WheelPart.h"
#include "scenes/content/Palette.h"
#include "scenes/content/RewardCatalog.h"
#include "scenes/kit/Style.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::UiPlace;
using engine::Vec2;

constexpr float WheelSize = 600;
constexpr float ValueRadius = 205;    // the prize labels, from the disc's centre
constexpr float TriggerRadius = 250;  // each part's trigger, where the pointer reaches it
constexpr float PartTriggerSize = 62;
constexpr float PinRadius = 283;
constexpr float PinSize = 22;
constexpr float PointerRadius = 292;  // the pointer's tip, among the pins
constexpr float PointerReach = 22;    // wide enough to meet every pin at full speed
constexpr float LampRadius = 362;
constexpr float LampSize = 30;
constexpr int Lamps = 23;
// The ring's seven empty slots face the pointer: they lie 84 to 156 degrees clockwise of the
// ring's first lamp, so the ring is turned back by their middle.
constexpr float RingTurn = 120;
constexpr int Sparkles = 16;

constexpr engine::Color RimGold{0.86f, 0.62f, 0.10f};
constexpr engine::Color LampOff{0.42f, 0.30f, 0.12f};

void turn(GameObject& o, float degrees) {
    o.transform().setLocalRotation(engine::Quat::euler(0, 0, degrees));
}

Vec2 onCircle(float radius, float degreesFromTop) {
    const float a = (90 - degreesFromTop) * engine::Deg2Rad;
    return {std::cos(a) * radius, std::sin(a) * radius};
}

// One part: a slice of the disc centred on the part's axis, its prize along the axis, and the
// trigger the pointer enters.
void part(engine::UiParent parts, int index, const FortunePrize& prize, float partDegrees) {
    GameObject& o = engine::makeGroup(parts, "Part" + std::to_string(index), UiPlace::fill());
    game::WheelPart& wp = o.addComponent<game::WheelPart>();
    auto& trigger = o.addComponent<engine::CircleCollider2D>();
    trigger.setRadius(PartTriggerSize);
    trigger.setOffset({0, TriggerRadius});
    trigger.setTrigger(true);

    engine::Image& slice =
        engine::makeImage(o, "Slice", UiPlace::fill(), "slice_circle", prize.colour);
    slice.setFillMethod(engine::FillMethod::Radial360);
    slice.setFillOrigin(engine::FillOrigin::Top);
    slice.setFillClockwise(true);
    slice.setFillAmount(partDegrees / 360.0f);
    slice.setRaycastTarget(false);
    turn(slice.gameObject(), partDegrees / 2);

    engine::TextLabel& value =
        engine::makeLabel(o, "valueText", UiPlace::centered({170, 64}, {0, ValueRadius}), "",
                          kit::BodySize, palette::Paper);
    value.setBold(true);
    wp.valueText = &value;
}

// The turning disc: the parts under their own parent (a part's place among its siblings is
// its prize's index), the pins between them and the hub.
GameObject& disc(engine::UiParent parent, game::FortuneWheel& wheel) {
    engine::Image& d = engine::makeImage(
        parent, "wheelToRotate", UiPlace::centered({WheelSize, WheelSize}, FortuneWheelCentre),
        "wheel_circle", palette::Paper);
    d.setRaycastTarget(false);
    GameObject& o = d.gameObject();
    o.addComponent<engine::Rigidbody2D>().setBodyType(engine::RigidbodyType2D::Kinematic);

    const auto prizes = RewardCatalog::fortuneWheel();
    const float partDegrees = 360.0f / static_cast<float>(prizes.size());
    GameObject& parts = engine::makeGroup(o, "Parts", UiPlace::fill());
    for (std::size_t i = 0; i < prizes.size(); ++i)
        part(parts, static_cast<int>(i), prizes[i], partDegrees);

    GameObject& pins = engine::makeGroup(o, "Pins", UiPlace::fill());
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        // On the border after part i.
        const Vec2 at = onCircle(PinRadius, partDegrees * (static_cast<float>(i) + 0.5f));
        engine::Image& pin = engine::makeImage(pins, "Pin" + std::to_string(i),
                                               UiPlace::centered({PinSize, PinSize}, at),
                                               "pin_circle", palette::Paper);
        pin.setRaycastTarget(false);
        pin.gameObject().transform().setLocalPosition({at.x, at.y, 0});
        pin.gameObject().addComponent<engine::CircleCollider2D>().setRadius(PinSize / 2);
        pin.gameObject().addComponent<game::DotForSound>();
    }

    engine::Image& hub =
        engine::makeImage(o, "Hub", UiPlace::centered({130, 130}), "hub_circle", RimGold);
    hub.setRaycastTarget(false);
    engine::makeLabel(hub, "Star", UiPlace::fill(), "★", kit::HeadingSize, palette::Paper);

    wheel.wheelToRotate = &o;
    wheel.wheelPartsParent = &parts;
    return o;
}

// The pointer over the wheel's top, where part 0 rests with the wheel at 0 degrees. Its
// collider meets the parts' triggers and the pins.
void pointer(engine::UiParent parent, game::FortuneWheel& wheel) {
    const Vec2 at{FortuneWheelCentre.x, FortuneWheelCentre.y + WheelSize / 2 + 10};
    GameObject& arrow = engine::makeGroup(parent, "arrow", UiPlace::centered({80, 110}, at));
    arrow.transform().setPosition({0, PointerRadius, 0});
    arrow.addComponent<engine::CircleCollider2D>().setRadius(PointerReach);
    engine::Image& tip =
        engine::makeImage(arrow, "Tip", UiPlace::centered({62, 62}, {0, -8}), {}, palette::Stop);
    turn(tip.gameObject(), 45);
    tip.setRaycastTarget(false);
    engine::Image& cap = engine::makeImage(arrow, "Cap", UiPlace::centered({64, 64}, {0, 22}),
                                           "cap_circle", palette::Stop);
    cap.setRaycastTarget(false);
    wheel.arrow = &arrow;
}

void lamps(engine::UiParent parent, game::FortuneWheel& wheel) {
    const float ring = 2 * (LampRadius + LampSize);
    GameObject& lights =
        engine::makeGroup(parent, "Lights", UiPlace::centered({ring, ring}, FortuneWheelCentre));
    turn(lights, RingTurn);
    for (int i = 0; i < Lamps; ++i) {
        GameObject& lamp = engine::makeGroup(lights, "Lamp" + std::to_string(i), UiPlace::fill());
        engine::Image& bulb = engine::makeImage(
            lamp, "Bulb", UiPlace::centered({LampSize, LampSize}, {0, LampRadius}), "lamp_circle",
            LampOff);
        bulb.setRaycastTarget(false);
        lamp.addComponent<game::DotLight>().spRend = &bulb;
    }
    wheel.lightsParent = &lights;
}

// Stars that turn round the wheel while a win is paid.
void winBurst(engine::UiParent parent, game::FortuneWheel& wheel) {
    const float size = 2 * FortuneWheelReach - 20;
    GameObject& burst = engine::makeGroup(parent, "winParticles",
                                          UiPlace::centered({size, size}, FortuneWheelCentre));
    burst.addComponent<engine::Spin>(engine::Vec3{0, 0, 1}, -90.0f);
    for (int i = 0; i < Sparkles; ++i) {
        const Vec2 at = onCircle(LampRadius - 55, 360.0f * static_cast<float>(i) / Sparkles);
        engine::makeLabel(burst, "Sparkle" + std::to_string(i), UiPlace::centered({60, 60}, at),
                          "★", kit::HeadingSize, palette::Gold);
    }
    burst.setActive(false);
    wheel.winParticles = &burst;
}

}  // namespace

void buildFortuneWheelRing(engine::UiParent parent, game::FortuneWheel& wheel) {
    engine::Image& rim = engine::makeImage(
        parent, "bgcirle", UiPlace::centered({WheelSize + 70, WheelSize + 70}, FortuneWheelCentre),
        "rim_circle", RimGold);
    rim.setRaycastTarget(false);
    wheel.bgcirle = &rim.gameObject();
    disc(parent, wheel);
    lamps(parent, wheel);
    pointer(parent, wheel);
    winBurst(parent, wheel);
}

}  // namespace scenes
