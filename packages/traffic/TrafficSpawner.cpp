#include "packages/traffic/TrafficSpawner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRegistry.h"
#include "engine/render/Shape.h"
#include "packages/traffic/LaneTrack.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficRegistry.h"

namespace traffic {

using engine::GameObject;
using engine::Handle;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr float CarHeight = 1.5f;
// Spawn places are tried this far apart along each lane.
constexpr float SpawnSpacing = 10;
// Any fixed number other than the game's own stream.
constexpr std::uint64_t TrafficStream = 0x7261666669635fULL;
// A car stops this far short of an obstacle, plus its braking distance.
constexpr float ObstacleMargin = 3;
// The look ahead starts above kerbs and the road's own collider.
constexpr float ProbeBottom = 0.5f;
constexpr float ProbeHeight = 1.0f;
// Cars turn toward the lane this far ahead, so corners do not snap.
constexpr float SteerAhead = 2;
// A car is in view within the camera's cone widened by this, up to its far plane.
constexpr float ViewMarginDeg = 10;

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// What the camera can see, flattened onto the ground.
struct View {
    Vec3 position;
    Vec3 forward;  // horizontal, unit
    float halfAngleDeg = 0;
    float farPlane = 0;

    bool sees(Vec3 p) const {
        const Vec3 d = flat(p - position);
        const float dist = d.length();
        if (dist > farPlane) return false;
        if (dist < 1e-3f) return true;
        const float c = std::clamp(engine::dot(d / dist, forward), -1.0f, 1.0f);
        return std::acos(c) * engine::Rad2Deg < halfAngleDeg + ViewMarginDeg;
    }
    bool behind(Vec3 p) const { return engine::dot(flat(p - position), forward) < 0; }
    float distanceTo(Vec3 p) const { return flat(p - position).length(); }
};

bool belongsTo(const engine::Collider& c, const GameObject& root) {
    const GameObject& o = c.gameObject();
    return &o == &root || o.isChildOf(root);
}

void defaultLooks(GameObject& car, float width, float length) {
    GameObject& body = car.engine().createObject("Body", &car);
    body.transform().setLocalPosition({0, CarHeight * 0.5f, 0});
    body.addComponent<engine::Shape>(engine::ShapeKind::Box, Vec3{width, CarHeight, length},
                                     engine::Color{0.8f, 0.8f, 0.85f, 1});
}

}  // namespace

struct TrafficSpawner::Impl {
    struct Candidate {
        std::shared_ptr<const LaneTrack> track;
        float distance;
    };

    TrafficSpawner& self;
    // Where cars appear depends on the camera's view, so on the screen's shape: traffic draws
    // from a stream of its own, leaving the game's draws (missions, rewards) alone.
    engine::Random random;
    Handle<TrafficRegistry> registry;
    bool registrySet = false;
    Handle<GameObject> holder;
    std::vector<Handle<TrafficCar>> cars;
    std::vector<std::shared_ptr<const LaneTrack>> tracks;
    float sinceCheck = 0;
    bool checkSoon = true;
    // Scratch, kept to spare allocations each step.
    std::vector<engine::Collider*> overlaps;
    std::vector<Candidate> candidates;
    // Cars taken off the road wait here, hidden, for the next spawn (of the same looks when one
    // waits): steady traffic builds no objects.
    std::vector<Handle<TrafficCar>> parked;
    // Per step: the cars by lane and distance along it, so each finds its leader by its neighbour.
    struct Place {
        const LaneTrack* track;
        float distance;
        std::size_t index;
    };
    // Kept from step to step: cars keep their order on a lane but where one passes another, so
    // re-sorting last step's order costs a pass. Rebuilt when the list of cars changes.
    std::vector<Place> order;
    bool orderKept = false;
    std::vector<std::size_t> leader;  // per car: its index in `order`'s car list, or npos
    // Cars ever built: the road and the pool never hold more, so both lists make room for them
    // when a car is built (which allocates anyway), and a despawn or respawn never does.
    std::size_t built = 0;

    // A car-sized probe meets a handful of colliders; room for many more from the start.
    explicit Impl(TrafficSpawner& s) : self(s) { overlaps.reserve(64); }

    engine::Engine& engine() const { return self.engine(); }
    int maximum() const { return std::max(self.maxTrafficCars, 0); }

    void dropGone() {
        if (std::erase_if(cars, [](const Handle<TrafficCar>& h) {
                return !h || h->gameObject().destroyRequested();
            }) > 0)
            orderKept = false;
    }

    TrafficRegistry* findRegistry() {
        if (registry || registrySet) return registry.get();
        GameObject& o = self.gameObject();
        TrafficRegistry* r = o.getComponent<TrafficRegistry>();
        if (!r) r = o.getComponentInChildren<TrafficRegistry>(true);
        if (!r) r = o.getComponentInParent<TrafficRegistry>();
        registry = r;
        return r;
    }

    // Keeps the tracks of unchanged lanes, so cars on them still share a lane with new cars.
    void refreshTracks() {
        TrafficRegistry* r = findRegistry();
        if (!r) {
            tracks.clear();
            return;
        }
        const std::vector<Lane>& lanes = r->lanes;
        tracks.resize(lanes.size());
        for (std::size_t i = 0; i < lanes.size(); ++i)
            if (!tracks[i] || !tracks[i]->matches(lanes[i]))
                tracks[i] = std::make_shared<const LaneTrack>(lanes[i]);
    }

    engine::Camera* viewCamera() const {
        if (engine::Camera* c = self.camera_.get()) return c;
        return engine::CameraRegistry::of(engine()).activeCamera();
    }

    bool currentView(View& view) const {
        engine::Camera* cam = viewCamera();
        if (!cam) return false;
        const engine::Transform& t = cam->transform();
        view.position = t.position();
        Vec3 f = flat(t.forward());
        // Looking straight down: the top of the picture is where it faces.
        if (f.sqrLength() < 1e-6f) f = flat(t.up());
        view.forward = f.normalized();
        const engine::Vec2 screen = engine().input().screenSize();
        const float aspect = screen.x > 0 && screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f;
        const float halfV = cam->fieldOfViewAt(aspect) * 0.5f * engine::Deg2Rad;
        view.halfAngleDeg = std::atan(std::tan(halfV) * aspect) * engine::Rad2Deg;
        view.farPlane = cam->farClipPlane();
        return true;
    }

    GameObject& carHolder() {
        if (!holder) {
            GameObject& h = engine().createObject("Traffic Cars", &self.gameObject());
            holder = &h;
        }
        return *holder;
    }

    void removeAt(std::size_t i) {
        if (TrafficCar* c = cars[i].get()) {
            // Hidden at once so it stops counting and showing; kept for a later spawn.
            c->gameObject().setActive(false);
            c->track_.reset();
            parked.emplace_back(*c);
        }
        cars.erase(cars.begin() + static_cast<std::ptrdiff_t>(i));
        orderKept = false;
    }

    // A parked car out of the pool, of these looks if there is one, else the longest parked;
    // none when the pool is empty.
    TrafficCar* unpark(int looks) {
        std::erase_if(parked, [](const Handle<TrafficCar>& h) {
            return !h || h->gameObject().destroyRequested();
        });
        if (parked.empty()) return nullptr;
        std::size_t pick = 0;
        for (std::size_t i = 0; i < parked.size(); ++i)
            if (parked[i]->looks_ == looks) {
                pick = i;
                break;
            }
        TrafficCar* car = parked[pick].get();
        parked.erase(parked.begin() + static_cast<std::ptrdiff_t>(pick));
        return car;
    }

    // Takes away cars the player is least likely to notice: out of view first, then the
    // farthest.
    void trimToMaximum() {
        dropGone();
        if (static_cast<int>(cars.size()) <= maximum()) return;
        View view;
        const bool haveView = currentView(view);
        while (static_cast<int>(cars.size()) > maximum()) {
            std::size_t pick = cars.size() - 1;
            float best = -std::numeric_limits<float>::infinity();
            for (std::size_t i = 0; i < cars.size(); ++i) {
                const Vec3 p = cars[i]->transform().position();
                float score = haveView ? view.distanceTo(p) : static_cast<float>(i);
                if (haveView && !view.sees(p)) score += 1e6f;
                if (score > best) {
                    best = score;
                    pick = i;
                }
            }
            removeAt(pick);
        }
    }

    void despawnFar(const View& view) {
        for (std::size_t i = cars.size(); i-- > 0;) {
            const Vec3 p = cars[i]->transform().position();
            const float d = view.distanceTo(p);
            if (d > self.despawnDistance || (d > self.radius && view.behind(p))) removeAt(i);
        }
    }

    Quat poseRotation(const LaneTrack& track, float s) const {
        return poseRotation(track, s, track.pointAt(s));
    }
    // `here` is the lane's point at `s`.
    static Quat poseRotation(const LaneTrack& track, float s, Vec3 here) {
        Vec3 dir = track.pointAt(s + SteerAhead) - here;
        if (dir.sqrLength() < 1e-6f) dir = track.directionAt(s);
        return Quat::lookRotation(dir);
    }

    // Free of other traffic cars and of anything solid.
    bool placeIsFree(Vec3 p, Quat rotation) {
        const float spacing = self.carLength * 2.5f;
        for (const Handle<TrafficCar>& h : cars)
            if (engine::distance(h->transform().position(), p) < spacing) return false;
        const Vec3 center = p + Vec3::up() * (ProbeBottom + CarHeight * 0.5f);
        const Vec3 half{self.carWidth * 0.5f, CarHeight * 0.5f, self.carLength * 0.5f};
        return !engine::Physics3D::of(engine()).checkBox(center, half, rotation, engine::AllLayers,
                                                         false);
    }

    void gatherCandidates(const View& view) {
        candidates.clear();
        for (const auto& track : tracks) {
            if (!track->drivable()) continue;
            // Open lanes keep room at the end, so a new car does not vanish at once.
            const float end =
                track->loop() ? track->length() : track->length() - self.carLength * 2;
            for (float s = random.range(0.0f, SpawnSpacing); s < end; s += SpawnSpacing) {
                const Vec3 p = track->pointAt(s);
                const float d = view.distanceTo(p);
                if (d < self.minSpawnDistance || d > self.radius || view.sees(p)) continue;
                candidates.push_back({track, s});
            }
        }
    }

    void spawnUpToMaximum(const View& view) {
        if (static_cast<int>(cars.size()) >= maximum()) return;
        gatherCandidates(view);
        while (static_cast<int>(cars.size()) < maximum() && !candidates.empty()) {
            const auto i =
                static_cast<std::size_t>(random.range(0, static_cast<int>(candidates.size())));
            const Candidate c = candidates[i];
            candidates[i] = candidates.back();
            candidates.pop_back();
            const Vec3 p = c.track->pointAt(c.distance);
            const Quat q = poseRotation(*c.track, c.distance);
            if (placeIsFree(p, q)) spawn(c.track, c.distance, p, q);
        }
    }

    TrafficCar* spawn(const std::shared_ptr<const LaneTrack>& track, float s, Vec3 p, Quat q) {
        engine::Engine& e = engine();
        const std::vector<engine::Prefab>& looks = self.carPrefabs;
        const int pick =
            looks.empty() ? -1 : random.range(0, static_cast<int>(looks.size()));
        if (TrafficCar* car = unpark(pick)) {
            car->transform().setPositionAndRotation(p, q);
            if (engine::Rigidbody* rb = car->body_.get()) rb->setVelocity({});
            place(*car, track, s);
            car->gameObject().setActive(true);
            cars.emplace_back(*car);
            orderKept = false;
            return car;
        }
        if (++built > parked.capacity()) {
            parked.reserve(2 * built);
            cars.reserve(2 * built);
        }
        e.beginConstruction();
        engine::Prefab plain{"Traffic Car", nullptr};
        const engine::Prefab& prefab = pick < 0 ? plain : looks[static_cast<std::size_t>(pick)];
        GameObject& obj = e.instantiate(prefab, p, q, &carHolder());
        if (looks.empty()) defaultLooks(obj, self.carWidth, self.carLength);
        auto* rb = obj.getComponent<engine::Rigidbody>();
        if (!rb) rb = &obj.addComponent<engine::Rigidbody>();
        rb->setKinematic(true);
        rb->setUseGravity(false);
        if (!obj.getComponentInChildren<engine::Collider>(true)) {
            auto& box = obj.addComponent<engine::BoxCollider>();
            box.setSize({self.carWidth, CarHeight, self.carLength});
            box.setCenter({0, CarHeight * 0.5f, 0});
        }
        auto& car = obj.addComponent<TrafficCar>();
        car.body_ = rb;
        car.looks_ = pick;
        place(car, track, s);
        e.endConstruction();
        cars.emplace_back(car);
        orderKept = false;
        return &car;
    }

    static void place(TrafficCar& car, const std::shared_ptr<const LaneTrack>& track, float s) {
        car.track_ = track;
        car.distance_ = s;
        car.speed_ = track->speed();
        car.maxSpeed_ = std::numeric_limits<float>::infinity();
        car.blocked_ = false;
    }

    void check() {
        refreshTracks();
        trimToMaximum();
        View view;
        if (!currentView(view)) return;
        despawnFar(view);
        spawnUpToMaximum(view);
    }

    static constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

    // Each car's leader, the nearest car ahead on its lane, from the cars sorted along the
    // lanes: the next one in that order, or round a loop the first. Two cars on the same spot:
    // the older one leads, so they cannot wait for each other.
    static bool before(const Place& a, const Place& b) {
        if (a.track != b.track) return std::less<>()(a.track, b.track);
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.index > b.index;
    }

    // The cars sorted along the lanes. `before` is a strict total order, so the order kept and
    // re-sorted is the one a full sort would give.
    void sortAlongLanes() {
        if (!orderKept || order.size() != cars.size()) {
            order.clear();
            for (std::size_t i = 0; i < cars.size(); ++i)
                order.push_back({cars[i]->track_.get(), cars[i]->distance_, i});
            std::sort(order.begin(), order.end(), before);
            orderKept = true;
            return;
        }
        for (Place& p : order) {
            const TrafficCar& car = *cars[p.index];
            p.track = car.track_.get();
            p.distance = car.distance_;
        }
        // A pass over cars still in order, a few moves per overtake or loop.
        engine::insertionSort(order.begin(), order.end(), before);
    }

    void findLeaders() {
        sortAlongLanes();
        leader.assign(cars.size(), None);
        for (std::size_t k = 0; k < order.size(); ++k) {
            const Place& me = order[k];
            std::size_t next = k + 1;
            if (next == order.size() || order[next].track != me.track) {
                if (!me.track->loop()) continue;
                next = k;  // round the loop to the lane's first car
                while (next > 0 && order[next - 1].track == me.track) --next;
                if (next == k || order[next].distance == me.distance) continue;
            }
            // Of several cars on the leader's spot, the oldest is the one followed.
            std::size_t pick = next;
            while (pick + 1 < order.size() && order[pick + 1].track == me.track &&
                   order[pick + 1].distance == order[next].distance && pick + 1 != k)
                ++pick;
            leader[me.index] = order[pick].index;
        }
    }

    // Bumper-to-bumper gap to the car's leader, and its speed.
    bool leaderOf(std::size_t i, float& gap, float& leaderSpeed) const {
        if (leader[i] == None) return false;
        const TrafficCar& me = *cars[i];
        const TrafficCar& other = *cars[leader[i]];
        gap = me.track_->ahead(me.distance_, other.distance_) - self.carLength;
        leaderSpeed = other.speed_;
        return true;
    }

    // Something solid in the way within braking distance, other than cars of the same lane
    // (those are followed instead).
    bool obstacleAhead(const TrafficCar& car) {
        const engine::Transform& t = car.transform();
        const float v = car.speed_;
        const float reach = ObstacleMargin + v * v / (2 * std::max(self.braking, 0.1f));
        const Vec3 forward = t.forward();
        const Vec3 center = t.position() + forward * (self.carLength * 0.5f + reach * 0.5f) +
                            t.up() * (ProbeBottom + ProbeHeight * 0.5f);
        const Vec3 half{self.carWidth * 0.45f, ProbeHeight * 0.5f, reach * 0.5f};
        overlaps.clear();
        engine::Physics3D::of(engine()).overlapBox(center, half, t.rotation(), overlaps,
                                                   engine::AllLayers, false, car.body_.get());
        const GameObject& root = car.gameObject();
        for (const engine::Collider* c : overlaps) {
            if (belongsTo(*c, root)) continue;
            const auto* other = c->gameObject().getComponentInParent<TrafficCar>();
            if (other && other->track_ == car.track_) continue;
            return true;
        }
        return false;
    }

    void drive(float dt) {
        findLeaders();
        for (std::size_t i = 0; i < cars.size(); ++i) {
            TrafficCar& car = *cars[i];
            const LaneTrack& track = *car.track_;
            float target = std::min(track.speed(), car.maxSpeed_);
            float gap = 0, leaderSpeed = 0;
            const bool following = leaderOf(i, gap, leaderSpeed);
            if (following) {
                const float h = std::max(self.headway, 0.05f);
                target = std::min(target, std::max(0.0f, (gap - self.minGap) / h));
            }
            // Held at a standstill within the standing gap of its leader, nothing else fits in
            // between: the lane answers without asking physics.
            const bool held = following && target == 0 && car.speed_ == 0;
            car.blocked_ = !held && obstacleAhead(car);
            if (car.blocked_) target = 0;
            const float rate = target > car.speed_ ? self.acceleration : self.braking;
            car.speed_ = engine::moveTowards(car.speed_, target, std::max(rate, 0.0f) * dt);
            // Wrapped on a loop; an open lane stops it at the end, where it is taken away below.
            car.distance_ = track.wrap(car.distance_ + car.speed_ * dt);

            const Vec3 p = track.pointAt(car.distance_);
            car.transform().setPositionAndRotation(p, poseRotation(track, car.distance_, p));
            if (engine::Rigidbody* rb = car.body_.get())
                rb->setVelocity(track.directionAt(car.distance_) * car.speed_);
        }
        // Cars at the end of an open lane have nowhere to go.
        for (std::size_t i = cars.size(); i-- > 0;) {
            const TrafficCar& car = *cars[i];
            if (!car.track_->loop() && car.distance_ >= car.track_->length()) removeAt(i);
        }
    }
};

TrafficSpawner::TrafficSpawner() : impl_(std::make_unique<Impl>(*this)) {}
TrafficSpawner::~TrafficSpawner() = default;

void TrafficSpawner::setCamera(engine::Camera* camera) {
    camera_ = camera;
    impl_->checkSoon = true;
}

int TrafficSpawner::activeCount() const {
    int n = 0;
    for (const Handle<TrafficCar>& h : impl_->cars)
        if (h && !h->gameObject().destroyRequested()) ++n;
    return n;
}

std::vector<TrafficCar*> TrafficSpawner::cars() const {
    std::vector<TrafficCar*> out;
    for (const Handle<TrafficCar>& h : impl_->cars)
        if (h && !h->gameObject().destroyRequested()) out.push_back(h.get());
    return out;
}

void TrafficSpawner::setRegistry(TrafficRegistry* registry) {
    impl_->registry = registry;
    impl_->registrySet = true;
    impl_->checkSoon = true;
}

TrafficCar* TrafficSpawner::spawnOnLane(int lane, float distanceAlongLane) {
    impl_->refreshTracks();
    impl_->trimToMaximum();
    const auto& tracks = impl_->tracks;
    if (lane < 0 || lane >= static_cast<int>(tracks.size())) return nullptr;
    if (activeCount() >= std::max(maxTrafficCars, 0)) return nullptr;
    const auto& track = tracks[static_cast<std::size_t>(lane)];
    if (!track->drivable()) return nullptr;
    const float s = track->wrap(distanceAlongLane);
    return impl_->spawn(track, s, track->pointAt(s), impl_->poseRotation(*track, s));
}

TrafficRegistry* TrafficSpawner::registry() const {
    return impl_->registry.get();
}

void TrafficSpawner::awake() {
    impl_->random = engine().random().sibling(TrafficStream);
    impl_->findRegistry();
}

void TrafficSpawner::start() {
    impl_->checkSoon = true;
}

void TrafficSpawner::fixedUpdate() {
    impl_->trimToMaximum();
    impl_->drive(engine().time().deltaTime());
}

void TrafficSpawner::update() {
    impl_->trimToMaximum();
    impl_->sinceCheck += engine().time().deltaTime();
    if (impl_->checkSoon || impl_->sinceCheck >= checkInterval) {
        impl_->sinceCheck = 0;
        impl_->checkSoon = false;
        impl_->check();
    }
}

}  // namespace traffic
