#include "packages/vehicle/VehicleCar.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Readings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "packages/vehicle/ChassisRaycaster.h"
#include "packages/vehicle/Drivetrain.h"
#include "packages/vehicle/TouchInputs.h"
#include "packages/vehicle/VehicleSettings.h"

namespace vehicle {

using engine::Vec3;

namespace {

constexpr float MsToKmh = 3.6f;
// Below this forward speed (km/h) the car counts as standing: brake turns into reverse.
constexpr float StandstillKmh = 1.0f;

constexpr float NitroDrainPerSecond = 0.25f;
constexpr float NitroRefillPerSecond = 0.04f;
// Extra share of the drive force while nitro burns.
constexpr float NitroBoost = 0.6f;
// A control counts as pressed from half way.
constexpr float Pressed = 0.5f;

// Tyres: lateral grip in g for grip 1 (Bullet gives twice that along the tyre).
constexpr float FrictionSlip = 1.1f;
constexpr float HandbrakeRearGrip = 0.45f;
// Share of the brake torque that reaches the road, so that braking stays near 1 g.
constexpr float BrakeShare = 0.4f;
constexpr float HandbrakeDecel = 6.0f;  // m/s² from the rear wheels
constexpr float CoastDecel = 1.0f;      // engine braking and rolling resistance, m/s²
constexpr float HoldDecel = 4.0f;       // a standing car without input keeps its place
constexpr float AirDrag = 0.36f;        // N per (m/s)²

// Suspension, per unit of the car's mass (Bullet's convention): about 1.7 Hz, well damped.
constexpr float SuspensionStiffness = 30;
constexpr float DampingCompression = 2.5f;
constexpr float DampingRelaxation = 3.5f;
constexpr float MaxSuspensionAccel = 60;  // per wheel, in m/s² of the car's mass
// Side forces act this far up from the road toward the centre of mass (1 = at the contact).
constexpr float RollInfluence = 0.1f;
// Anti-roll bars: m/s² of the car's mass per full difference of compression across an axle.
constexpr float AntiRoll = 12;

constexpr float SteerRate = 4;           // full locks per second the wheels turn
constexpr float HighSpeedSteer = 0.35f;  // share of full lock left at the template's top speed

// In the air the car levels itself gently so that it lands on its wheels.
constexpr float AirRighting = 4;        // 1/s² per unit of tilt
constexpr float AirTiltDamping = 1.5f;  // 1/s

btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}

float unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
float signedUnit(float v) {
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}
float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

struct Controls {
    float throttle = 0;
    float brake = 0;
    float steer = 0;
    bool handbrake = false;
    bool nitro = false;
};

Controls sanitized(Controls c) {
    c.throttle = unit(c.throttle);
    c.brake = unit(c.brake);
    c.steer = signedUnit(c.steer);
    return c;
}

}  // namespace

// The car's Bullet side. It is also the action the world runs each step: the raycast vehicle
// first, then the aids that keep the car on its wheels.
struct VehicleCar::Impl : btActionInterface {
    explicit Impl(VehicleCar& c) : car(c) {}
    ~Impl() override { detach(); }

    VehicleCar& car;
    engine::Physics3D* physics = nullptr;
    VehicleSettings* settings = nullptr;
    TouchInputs* touch = nullptr;
    engine::Handle<engine::Rigidbody> body;

    btRigidBody* chassis = nullptr;
    btDynamicsWorld* world = nullptr;
    std::unique_ptr<ChassisRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;

    Controls direct;
    bool hasDirect = false;
    Controls applied;
    bool nitroPush = false;
    bool reverseEngaged = false;
    float wheelSteer = 0;  // radians
    float appliedMass = -1;
    Vec3 appliedCenter{};
    bool centerApplied = false;

    void attach(btRigidBody& b);
    void detach();
    void applyHandling(engine::Rigidbody& rb);
    void configureWheels(engine::Rigidbody& rb, bool handbrake);
    void readControls();
    void drive(engine::Rigidbody& rb, float dt);
    Vec3 velocity() const;
    float forwardKmh() const;

    void updateAction(btCollisionWorld*, btScalar dt) override;
    void debugDraw(btIDebugDraw*) override {}
    void keepUpright(btRigidBody& b, btScalar dt);
};

void VehicleCar::Impl::attach(btRigidBody& b) {
    detach();
    engine::Rigidbody& rb = *body;
    // A car built without a body shape gets a box around its wheels.
    std::vector<engine::Collider*> colliders;
    car.gameObject().getComponentsInChildren(colliders, true);
    const bool solid = std::any_of(colliders.begin(), colliders.end(),
                                   [](const engine::Collider* c) { return !c->isTrigger(); });
    if (!solid) {
        const Handling& h = car.handling;
        auto& box = car.gameObject().addComponent<engine::BoxCollider>();
        const float length = h.frontAxle - h.rearAxle + 2 * h.wheelRadius + 0.4f;
        box.setSize({2 * h.halfTrack + 0.2f, 1.0f, length});
        box.setCenter({0, h.axleHeight + 0.5f, (h.frontAxle + h.rearAxle) / 2});
    }

    world = physics->bulletWorld();
    raycaster = std::make_unique<ChassisRaycaster>(*world, b);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle = std::make_unique<btRaycastVehicle>(tuning, &b, raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    for (int i = 0; i < 4; ++i)
        vehicle->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                          car.handling.suspensionRest, car.handling.wheelRadius, tuning, i < 2);
    configureWheels(rb, false);
    vehicle->resetSuspension();
    chassis = &b;
    world->addAction(this);
}

void VehicleCar::Impl::detach() {
    if (world) world->removeAction(this);
    world = nullptr;
    vehicle.reset();
    raycaster.reset();
    chassis = nullptr;
}

void VehicleCar::Impl::applyHandling(engine::Rigidbody& rb) {
    const Handling& h = car.handling;
    const float mass = std::max(1.0f, finiteOr(h.mass, 1));
    if (mass != appliedMass) {
        rb.setMass(mass);
        appliedMass = mass;
    }
    const Vec3 center{0, finiteOr(h.centerOfMassHeight, 0),
                      finiteOr((h.frontAxle + h.rearAxle) / 2, 0)};
    if (!centerApplied || !(center == appliedCenter)) {
        rb.setCenterOfMass(center);
        appliedCenter = center;
        centerApplied = true;
    }
}

void VehicleCar::Impl::configureWheels(engine::Rigidbody& rb, bool handbrake) {
    const Handling& h = car.handling;
    const Vec3 center = rb.centerOfMass();
    const float radius = std::max(0.05f, finiteOr(h.wheelRadius, 0.36f));
    const float rest = std::max(0.02f, finiteOr(h.suspensionRest, 0.25f));
    const float grip = std::max(0.0f, finiteOr(h.grip, 1));
    const float mass = std::max(1.0f, finiteOr(h.mass, 1));
    const float x = std::fabs(finiteOr(h.halfTrack, 0.8f));
    const float z[2] = {finiteOr(h.frontAxle, 1.3f), finiteOr(h.rearAxle, -1.25f)};
    for (int i = 0; i < vehicle->getNumWheels(); ++i) {
        btWheelInfo& w = vehicle->getWheelInfo(i);
        const bool rear = i >= 2;
        const Vec3 hardPoint{i % 2 == 0 ? -x : x, finiteOr(h.axleHeight, 0) + rest, z[rear]};
        w.m_chassisConnectionPointCS = toBt(hardPoint - center);
        w.m_wheelsRadius = radius;
        w.m_suspensionRestLength1 = rest;
        w.m_maxSuspensionTravelCm = rest * 100;
        w.m_suspensionStiffness = SuspensionStiffness;
        w.m_wheelsDampingCompression = DampingCompression;
        w.m_wheelsDampingRelaxation = DampingRelaxation;
        w.m_maxSuspensionForce = mass * MaxSuspensionAccel;
        w.m_rollInfluence = RollInfluence;
        w.m_frictionSlip = FrictionSlip * grip * (rear && handbrake ? HandbrakeRearGrip : 1.0f);
    }
}

void VehicleCar::Impl::readControls() {
    Controls c;
    if (hasDirect) {
        c = direct;
    } else if (settings && settings->mobileControllerEnabled && touch) {
        c.throttle = touch->throttle();
        c.brake = touch->brake();
        c.steer = unit(touch->steerRight()) - unit(touch->steerLeft());
        c.handbrake = touch->handbrake() >= Pressed;
        c.nitro = touch->nitro() >= Pressed;
    } else {
        const engine::Input& in = car.engine().input();
        c.throttle = in.key("up") || in.key("w") ? 1.0f : 0.0f;
        c.brake = in.key("down") || in.key("s") ? 1.0f : 0.0f;
        c.steer = (in.key("right") || in.key("d") ? 1.0f : 0.0f) -
                  (in.key("left") || in.key("a") ? 1.0f : 0.0f);
        c.handbrake = in.key("space");
        c.nitro = in.key("left shift");
        // The on-screen controls still act under the mouse, as on a phone.
        if (touch) {
            c.throttle = std::max(c.throttle, touch->throttle());
            c.brake = std::max(c.brake, touch->brake());
            c.steer = std::clamp(c.steer + unit(touch->steerRight()) - unit(touch->steerLeft()),
                                 -1.0f, 1.0f);
            c.handbrake = c.handbrake || touch->handbrake() >= Pressed;
            c.nitro = c.nitro || touch->nitro() >= Pressed;
        }
    }
    // A script's hold (the boost) counts whichever input the car reads.
    if (touch && touch->held(TouchControlKind::Nitro) >= Pressed) c.nitro = true;
    applied = car.canControl ? sanitized(c) : Controls{};
}

Vec3 VehicleCar::Impl::velocity() const {
    const engine::Rigidbody* rb = body.get();
    if (!rb) return {};
    // Bullet runs actions after it has moved the bodies, so while the wheels carry the car its
    // velocity already holds the lift that cancels the coming step's gravity.
    Vec3 v = rb->velocity();
    if (car.isGrounded() && rb->useGravity() && physics)
        v += physics->gravity() * car.engine().time().fixedDeltaTime();
    return v;
}

float VehicleCar::Impl::forwardKmh() const {
    return dot(velocity(), car.transform().forward()) * MsToKmh;
}

void VehicleCar::Impl::drive(engine::Rigidbody& rb, float dt) {
    const Handling& h = car.handling;
    const Drivetrain train(h, car.peakTorqueRpm);
    const float fwdKmh = forwardKmh();
    const float speedKmh = velocity().length() * MsToKmh;
    const float mass = std::max(1.0f, finiteOr(h.mass, 1));
    const float radius = std::max(0.05f, finiteOr(h.wheelRadius, 0.36f));

    // The reserve burns while nitro is asked for, even by a script while the player has no
    // control, so that a boost waiting for it to run out always ends.
    const bool nitroWanted =
        applied.nitro || (touch && touch->held(TouchControlKind::Nitro) >= Pressed);
    float& reserve = car.nitroReserve;
    reserve = unit(reserve);
    nitroPush = applied.nitro && reserve > 0;
    reserve = unit(reserve + (nitroWanted ? -NitroDrainPerSecond : NitroRefillPerSecond) * dt);

    FuelTank& tank = car.fuelTank;
    if (!std::isfinite(tank.fuel) || tank.fuel < 0) tank.fuel = 0;
    const bool canDrive = car.engineRunning && tank.fuel > 0;

    float throttle = applied.throttle;
    const float brake = applied.brake;
    if (nitroPush && brake <= 0) throttle = 1;

    float force = 0;
    float braking = 0;
    float effort = 0;
    reverseEngaged = false;
    if (brake > 0 && fwdKmh > StandstillKmh) {
        braking = brake;
    } else if (throttle > 0 && fwdKmh < -StandstillKmh) {
        braking = throttle;
    } else if (throttle > 0) {
        effort = throttle;
        force = throttle * train.driveForce(fwdKmh) * (nitroPush ? 1 + NitroBoost : 1.0f);
    } else if (brake > 0) {
        effort = brake;
        reverseEngaged = true;
        force = -brake * train.reverseForce(-fwdKmh);
    }
    if (!canDrive) force = 0;
    if (canDrive && effort > 0)
        tank.fuel = std::max(0.0f, tank.fuel - std::max(0.0f, tank.consumption) * effort * dt);

    // Bullet's brake is the most impulse per step the tyre may use to stop its wheel.
    float brakeImpulse =
        braking * std::max(0.0f, finiteOr(h.brakeTorque, 0)) / radius * BrakeShare * dt;
    if (force == 0 && braking == 0) {
        const bool standing = std::fabs(fwdKmh) <= StandstillKmh && speedKmh <= 2 * StandstillKmh;
        brakeImpulse = mass * (standing ? HoldDecel : CoastDecel) / 4 * dt;
    }
    const float handbrakeImpulse = mass * HandbrakeDecel / 2 * dt;

    configureWheels(rb, applied.handbrake);
    for (int i = 0; i < vehicle->getNumWheels(); ++i) {
        const bool rear = i >= 2;
        const bool locked = rear && applied.handbrake;
        // Bullet ignores the brake of a wheel that drives.
        vehicle->applyEngineForce(locked ? 0 : force / 4, i);
        vehicle->setBrake(locked ? std::max(brakeImpulse, handbrakeImpulse) : brakeImpulse, i);
    }

    const float lock = std::clamp(finiteOr(h.maxSteerAngle, 0), 0.0f, 60.0f) * engine::Deg2Rad;
    const float reach =
        engine::lerpf(1, HighSpeedSteer, engine::clamp01(speedKmh / std::max(40.0f, h.maxSpeed)));
    wheelSteer =
        engine::moveTowards(wheelSteer, applied.steer * lock * reach, SteerRate * lock * dt);
    vehicle->setSteeringValue(wheelSteer, 0);
    vehicle->setSteeringValue(wheelSteer, 1);

    const bool input = applied.throttle > 0 || applied.brake > 0 || applied.steer != 0 ||
                       applied.handbrake || nitroPush;
    if (input && chassis) chassis->activate(true);
}

void VehicleCar::Impl::updateAction(btCollisionWorld*, btScalar dt) {
    // The body may have left the world since the car last looked, or may be asleep.
    const engine::Rigidbody* rb = body.get();
    if (!rb || !chassis || rb->bulletBody() != chassis || !chassis->isActive()) return;
    raycaster->beginStep();
    vehicle->updateVehicle(dt);
    btRigidBody& b = *chassis;
    if (b.getInvMass() <= 0) return;
    const btScalar mass = 1 / b.getInvMass();

    const btVector3 v = b.getLinearVelocity();
    b.applyCentralImpulse(-v * v.length() * AirDrag * dt);

    // Anti-roll bars: a more compressed side is pushed up and the other pulled down.
    const btVector3 up = b.getWorldTransform().getBasis().getColumn(1);
    const btVector3 com = b.getCenterOfMassPosition();
    bool anyContact = false;
    for (int axle = 0; axle + 1 < vehicle->getNumWheels(); axle += 2) {
        const btWheelInfo& l = vehicle->getWheelInfo(axle);
        const btWheelInfo& r = vehicle->getWheelInfo(axle + 1);
        auto compression = [](const btWheelInfo& w) {
            if (!w.m_raycastInfo.m_isInContact) return btScalar(0);
            const btScalar rest = w.getSuspensionRestLength();
            return std::clamp((rest - w.m_raycastInfo.m_suspensionLength) / rest, btScalar(0),
                              btScalar(1));
        };
        const btScalar f = (compression(l) - compression(r)) * AntiRoll * mass * dt;
        if (l.m_raycastInfo.m_isInContact)
            b.applyImpulse(up * f, l.m_raycastInfo.m_hardPointWS - com);
        if (r.m_raycastInfo.m_isInContact)
            b.applyImpulse(-up * f, r.m_raycastInfo.m_hardPointWS - com);
        anyContact = anyContact || l.m_raycastInfo.m_isInContact || r.m_raycastInfo.m_isInContact;
    }
    if (!anyContact) keepUpright(b, dt);
}

void VehicleCar::Impl::keepUpright(btRigidBody& b, btScalar dt) {
    const btVector3 worldUp(0, 1, 0);
    const btVector3 up = b.getWorldTransform().getBasis().getColumn(1);
    btVector3 w = b.getAngularVelocity();
    const btVector3 tilt = w - worldUp * w.dot(worldUp);  // spin about the vertical is kept
    w += (up.cross(worldUp) * AirRighting - tilt * AirTiltDamping) * dt;
    b.setAngularVelocity(w);
}

VehicleCar::VehicleCar() : impl_(std::make_unique<Impl>(*this)) {}

VehicleCar::~VehicleCar() = default;

void VehicleCar::awake() {
    Impl& m = *impl_;
    m.physics = &engine::Physics3D::of(engine());
    m.settings = &VehicleSettings::of(engine());
    m.touch = &TouchInputs::of(engine());
    engine::Rigidbody* rb = gameObject().getComponent<engine::Rigidbody>();
    if (!rb) rb = &gameObject().addComponent<engine::Rigidbody>();
    m.body = rb;
    m.applyHandling(*rb);
}

void VehicleCar::onDisable() {
    impl_->detach();
}

void VehicleCar::onDestroy() {
    impl_->detach();
}

void VehicleCar::fixedUpdate() {
    Impl& m = *impl_;
    engine::Rigidbody* rb = m.body.get();
    if (!rb) {
        m.detach();
        return;
    }
    m.applyHandling(*rb);
    btRigidBody* b = rb->bulletBody();
    if (b != m.chassis) {
        if (b)
            m.attach(*b);
        else
            m.detach();
    }
    if (!m.vehicle) return;
    m.readControls();
    m.drive(*rb, engine().time().fixedDeltaTime());
}

float VehicleCar::speed() const {
    return impl_->velocity().length() * MsToKmh;
}

int VehicleCar::currentGear() const {
    const Impl& m = *impl_;
    const float fwd = m.forwardKmh();
    if (fwd < -StandstillKmh) return -1;
    if (fwd <= StandstillKmh) {
        if (m.reverseEngaged) return -1;
        return m.applied.throttle > 0 || m.nitroPush ? 1 : 0;
    }
    return Drivetrain(handling, peakTorqueRpm).gearFor(fwd);
}

int VehicleCar::groundedWheels() const {
    const btRaycastVehicle* v = impl_->vehicle.get();
    if (!v) return 0;
    int n = 0;
    for (int i = 0; i < v->getNumWheels(); ++i)
        if (v->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
    return n;
}

bool VehicleCar::isGrounded() const {
    return groundedWheels() > 0;
}

float VehicleCar::engineRpm() const {
    if (!engineRunning || !(fuelTank.fuel > 0)) return 0;
    const Drivetrain train(handling, peakTorqueRpm);
    const int gear = currentGear();
    const float fwd = std::fabs(impl_->forwardKmh());
    if (gear == 0)
        return engine::lerpf(Drivetrain::IdleRpm, train.peakRpm(), 0.6f * impl_->applied.throttle);
    if (gear < 0)
        return engine::lerpf(Drivetrain::IdleRpm, train.peakRpm(),
                             engine::clamp01(fwd / Drivetrain::ReverseTopSpeed));
    return train.rpmAt(fwd);
}

float VehicleCar::topSpeed() const {
    return Drivetrain(handling, peakTorqueRpm).topSpeed();
}

engine::Rigidbody* VehicleCar::rigidbody() const {
    return impl_->body.get();
}

float VehicleCar::throttleInput() const {
    return impl_->applied.throttle;
}
float VehicleCar::brakeInput() const {
    return impl_->applied.brake;
}
float VehicleCar::steerInput() const {
    return impl_->applied.steer;
}
bool VehicleCar::nitroOn() const {
    return impl_->nitroPush;
}

void VehicleCar::setDirectInput(float throttle, float brake, float steer, bool handbrake,
                                bool nitro) {
    impl_->direct = Controls{throttle, brake, steer, handbrake, nitro};
    impl_->hasDirect = true;
}

void VehicleCar::clearDirectInput() {
    impl_->hasDirect = false;
}

}  // namespace vehicle

namespace vehicle {

void VehicleCar::publishReadings(engine::Readings& readings) const {
    readings.add("kmh", speed());
    readings.add("gear", currentGear());
    readings.add("rpm", engineRpm());
    readings.add("fuel", fuelTank.fuel);
    readings.add("nitro", nitroReserve);
    readings.add("grounded", groundedWheels());
}

}  // namespace vehicle
