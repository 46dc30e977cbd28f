#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/CastCache.h"
#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Invoker.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Clock.h"
#include "engine/device/Device.h"
#include "engine/device/ManualClock.h"
#include "engine/device/Random.h"
#include "engine/device/RecordingUrlOpener.h"
#include "engine/device/UrlOpener.h"
#include "engine/store/SettingsStore.h"

namespace engine {

// The device keeps references to its clock and opener; these stand in front of whichever one
// the application chooses, so the choice can change after the device exists.
class EngineClock final : public Clock {
public:
    DateTime universalNow() const override { return target->universalNow(); }
    std::unique_ptr<Clock> target;
};

class EngineUrlOpener final : public UrlOpener {
public:
    bool open(std::string_view url) override { return target->open(url); }
    void poll() override { target->poll(); }
    std::unique_ptr<UrlOpener> target;
};

Engine::Engine()
    : casts_(std::make_unique<CastCache>()),
      log_(std::make_unique<Log>()),
      time_(std::make_unique<Time>()),
      input_(std::make_unique<Input>()),
      routines_(std::make_unique<RoutineScheduler>(*time_, *log_)),
      invoker_(std::make_unique<Invoker>(*time_)),
      scenes_(std::make_unique<SceneManager>(*this)),
      store_(SettingsStore::inMemory(*log_)),
      clock_(std::make_unique<EngineClock>()),
      urlOpener_(std::make_unique<EngineUrlOpener>()),
      random_(std::make_unique<Random>()),
      active_(std::make_unique<Scene>(*this, -1, "")),
      persistent_(std::make_unique<Scene>(*this, -1, "DontDestroyOnLoad")) {
    auto manual = std::make_unique<ManualClock>();
    simulatedClock_ = manual.get();
    clock_->target = std::move(manual);
    urlOpener_->target = std::make_unique<RecordingUrlOpener>();
    device_ = std::make_unique<Device>(*log_, *clock_, *urlOpener_);
}

void Engine::useClock(std::unique_ptr<Clock> clock) {
    if (!clock) return;
    simulatedClock_ = dynamic_cast<ManualClock*>(clock.get());
    clock_->target = std::move(clock);
}

void Engine::useUrlOpener(std::unique_ptr<UrlOpener> opener) {
    if (opener) urlOpener_->target = std::move(opener);
}

UrlOpener& Engine::urlOpener() { return *urlOpener_->target; }

Engine::~Engine() {
    // Sequences first: their frames may hold handles into objects.
    routines_->stopEverything();
    invoker_->clear();
    active_.reset();
    persistent_.reset();
    graveyard_.clear();
    systems_.clear();
    owned_.clear();
    store_.reset();
    device_.reset();
}

void Engine::setStore(std::unique_ptr<SettingsStore> store) {
    if (store) store_ = std::move(store);
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    Scene& s = parent ? parent->scene() : *active_;
    return s.createObject(std::move(name), parent);
}

void Engine::beginConstruction() { ++constructionDepth_; }

void Engine::endConstruction() {
    if (--constructionDepth_ > 0) return;
    std::vector<GameObject*> batch;
    batch.swap(constructed_);
    for (GameObject* o : batch) {
        if (o->destroyed_) continue;
        // Activity was not tracked while building; settle it from the parents down.
        const bool parentActive = !o->parent_ || o->parent_->activeInHierarchy_;
        o->setActiveInHierarchy(parentActive && o->activeSelf_);
    }
    for (GameObject* o : batch)
        if (!o->destroyed_) o->syncComponents();
}

GameObject& Engine::instantiate(const Prefab& prefab, Vec3 position, Quat rotation,
                                GameObject* parent) {
    beginConstruction();
    GameObject& obj = createObject(prefab.name, parent);
    obj.transform().setPosition(position);
    obj.transform().setRotation(rotation);
    if (prefab.build) prefab.build(obj);
    // The builder may have moved the root; the caller's pose wins.
    obj.transform().setPosition(position);
    obj.transform().setRotation(rotation);
    endConstruction();
    return obj;
}

GameObject& Engine::instantiate(const Prefab& prefab, GameObject* parent) {
    beginConstruction();
    GameObject& obj = createObject(prefab.name, parent);
    if (prefab.build) prefab.build(obj);
    endConstruction();
    return obj;
}

void Engine::registerComponent(Component& c) {
    c.order_ = ++nextOrder_;
    c.gameObject().scene().components_.push_back(&c);
}

void Engine::destroy(GameObject& object) {
    if (object.destroyRequested_ || object.destroyed_) return;
    object.destroyRequested_ = true;
    destroyQueue_.push_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.destroying_) return;
    componentDestroyQueue_.push_back(&component);
}

void Engine::destroyImmediate(GameObject& object) {
    if (object.destroyed_) return;
    destroyNow(object);
}

void Engine::runDestroyHooks(GameObject& o) {
    // Index loops: a hook may add components to its own object, and those go with it too
    // (one added by an onDestroy has been enabled, so it hears onDisable first).
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.destroying_ && c.onEnableCalled_) {
            c.onEnableCalled_ = false;
            c.onDisable();
        }
    }
    for (std::size_t i = 0; i < o.components_.size(); ++i)
        if (!o.components_[i]->destroying_) runDestroyHooks(*o.components_[i]);
    const std::vector<GameObject*> kids = o.children_;
    for (GameObject* ch : kids) runDestroyHooks(*ch);
}

void Engine::destroyNow(GameObject& object) {
    if (object.destroyed_) return;
    runDestroyHooks(object);
    // Collect the subtree, then unlink and expire everything in it.
    std::vector<GameObject*> subtree{&object};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (GameObject* ch : subtree[i]->children_) subtree.push_back(ch);
    if (object.parent_) std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
    object.transform_.changed();  // a root now: its world pose is its own
    for (GameObject* o : subtree) {
        o->destroyed_ = true;
        o->setActiveInHierarchy(false);
        for (auto& c : o->components_) c->expire();
        o->expire();
    }
    // One sweep of the scene's lists for the whole subtree: a search per object made unloading
    // a city quadratic. The subtree is in its root's scene, as every child is in its parent's.
    Scene& s = object.scene();
    for (auto& slot : s.components_)
        if (slot && slot->gameObject().destroyed_) slot = nullptr;
    // Memory is freed at the end of the frame, when no hook of it can be on the stack, in the
    // subtree's order (parents before children), whatever the scene's order.
    s.hasHoles_ = true;
    if (subtree.size() == 1) {
        for (auto& slot : s.objects_)
            if (slot.get() == &object) graveyard_.push_back(std::move(slot));
        return;
    }
    using Place = std::pair<const GameObject*, std::size_t>;
    std::vector<Place> place;
    place.reserve(subtree.size());
    for (std::size_t i = 0; i < subtree.size(); ++i) place.emplace_back(subtree[i], i);
    std::sort(place.begin(), place.end());
    std::vector<std::unique_ptr<GameObject>> freed(subtree.size());
    for (auto& slot : s.objects_) {
        if (!slot || !slot->destroyed_) continue;
        const auto at = std::lower_bound(place.begin(), place.end(), Place{slot.get(), 0});
        if (at != place.end() && at->first == slot.get()) freed[at->second] = std::move(slot);
    }
    for (auto& o : freed)
        if (o) graveyard_.push_back(std::move(o));
}

void Engine::runDestroyHooks(Component& c) {
    if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        c.onDisable();
    }
    c.destroying_ = true;
    c.refreshActivity();
    if (c.awoken_) c.onDestroy();
    routines_->stopAll(c);
    invoker_->cancelAll(c);
}

void Engine::destroyComponentNow(Component& c) {
    GameObject& o = c.gameObject();
    runDestroyHooks(c);
    c.expire();
    Scene& s = o.scene();
    for (auto& slot : s.components_)
        if (slot == &c) slot = nullptr;
    for (auto& up : o.components_)
        if (up.get() == &c) {
            // Keep the memory until the frame ends, like objects.
            auto holder = std::make_unique<GameObject>(s, "");
            holder->destroyed_ = true;
            holder->components_.push_back(std::move(up));
            graveyard_.push_back(std::move(holder));
        }
    std::erase(o.components_, nullptr);
}

void Engine::processDestroyQueue() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps)
            if (!c->destroying_ && c->alive()) destroyComponentNow(*c);
        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        for (GameObject* o : objs)
            if (!o->destroyed_) destroyNow(*o);
    }
    graveyard_.clear();
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s->hasHoles_) continue;
        std::erase(s->components_, nullptr);
        std::erase_if(s->objects_, [](const auto& p) { return !p; });
        s->hasHoles_ = false;
    }
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    moveToScene(*root, *persistent_);
}

void Engine::moveToScene(GameObject& top, Scene& to) {
    Scene& from = top.scene();
    if (&from == &to) return;
    std::vector<GameObject*> subtree{&top};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (GameObject* ch : subtree[i]->children_) subtree.push_back(ch);
    for (GameObject* o : subtree) {
        for (auto& slot : from.objects_)
            if (slot.get() == o) {
                to.objects_.push_back(std::move(slot));
                from.hasHoles_ = true;
            }
        o->scene_ = &to;
        // They arrive last in the other scene, and its phases visit them in that order.
        for (auto& c : from.components_)
            if (c && &c->gameObject() == o) {
                from.untrack(*c);
                c->order_ = ++nextOrder_;
                to.components_.push_back(c);
                to.track(*c);
                c = nullptr;
            }
    }
}

GameObject* Engine::find(std::string_view path) const {
    if (GameObject* o = active_->find(path)) return o;
    return persistent_->find(path);
}

std::vector<GameObject*> Engine::findAllNamed(std::string_view name, bool activeOnly) const {
    std::vector<GameObject*> out;
    for (Scene* s : {active_.get(), persistent_.get()})
        s->forEachObject([&](GameObject& o) {
            if (o.name() == name && (!activeOnly || o.activeInHierarchy())) out.push_back(&o);
        });
    return out;
}

void Engine::addSystem(EngineSystem& system) { systems_.push_back(&system); }
void Engine::removeSystem(EngineSystem& system) { std::erase(systems_, &system); }

void Engine::refuseSystem(std::string_view name, std::string_view why) {
    throw std::logic_error(std::string(name) + " " + std::string(why) +
                           " (the engine's and the packages' systems are registered together, "
                           "in frame order, before the first scene)");
}

template <class F>
void Engine::forEachSystem(F&& f) {
    // Index loop: a system may be adopted from inside another's hook.
    for (std::size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
}

template <class F>
void Engine::forEachRunning(FrameHook hook, F&& f) {
    for (Scene* s : {active_.get(), persistent_.get()}) s->hookList(hook).forEach(f);
}

template <class F>
void Engine::forEachComponent(F&& f) {
    for (Scene* s : {active_.get(), persistent_.get()}) {
        // Index loop over a list that may grow; components added now wait for their start.
        auto& list = s->components_;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (c && c->started_ && c->isActiveAndEnabled()) f(*c);
        }
    }
}

void Engine::startPending(Scene& s) {
    // Only active and enabled components wait here; one hidden before its start waits again
    // once it shows.
    s.pendingStart_.forEach([&s](Component& c) {
        // An object already queued for destruction goes this frame without ever starting.
        if (!c.awoken_ || c.gameObject().destroyRequested_) return;
        c.started_ = true;
        s.track(c);
        c.start();
    });
}

void Engine::runFrame(double realDelta) {
    Time& t = *time_;
    ++t.frameCount_;
    t.unscaledDeltaTime_ = static_cast<float>(realDelta);
    t.realTime_ += realDelta;
    const float clamped = std::min(static_cast<float>(realDelta), t.maximumDeltaTime_);
    t.deltaTime_ = clamped * t.timeScale_;
    t.time_ += t.deltaTime_;
    if (simulatedClock_) simulatedClock_->advanceSeconds(realDelta);

    // 1. Input.
    input_->beginFrame();
    urlOpener_->poll();
    scenes_->updateProgress();
    forEachSystem([&](EngineSystem& s) { s.beginFrame(*this); });

    // 2. Fixed steps for the game time this frame holds.
    if (t.timeScale_ > 0) {
        t.fixedAccumulator_ += t.deltaTime_;
        while (t.fixedAccumulator_ >= t.fixedDeltaTime_ - 1e-9) {
            t.fixedAccumulator_ -= t.fixedDeltaTime_;
            t.fixedTime_ += t.fixedDeltaTime_;
            t.inFixedStep_ = true;
            forEachRunning(FrameHook::FixedUpdate, [](Component& c) { c.fixedUpdate(); });
            forEachSystem([&](EngineSystem& s) { s.fixedStep(*this, t.fixedDeltaTime_); });
            t.inFixedStep_ = false;
        }
    }

    // 3. Starts, then updates.
    startPending(*active_);
    startPending(*persistent_);
    forEachRunning(FrameHook::Update, [](Component& c) { c.update(); });

    // 4. Sequences, then delayed calls.
    routines_->resumeFrameWaiters();
    invoker_->fireDue();

    // 5. Tweens.
    forEachSystem([&](EngineSystem& s) { s.animate(*this); });

    // 6. Late updates.
    forEachRunning(FrameHook::LateUpdate, [](Component& c) { c.lateUpdate(); });

    // 7. Rendering.
    forEachSystem([&](EngineSystem& s) { s.render(*this); });

    // 8. End-of-frame sequences; then what was destroyed this frame goes.
    routines_->resumeEndOfFrame();
    processDestroyQueue();
    forEachSystem([&](EngineSystem& s) { s.endFrame(*this); });

    // 9. What the store's values gained this frame, in one transaction.
    store_->flush();

    // 10. A requested scene load.
    if (auto idx = scenes_->takePendingLoad()) activateScene(*idx);
}

void Engine::loadSceneNow(int index) {
    if (scenes_->checkedEntry(index)) activateScene(index);
}

void Engine::activateScene(int index) {
    const SceneManager::Entry* e = scenes_->entry(index);
    if (!e) return;
    forEachSystem([&](EngineSystem& s) { s.sceneUnloading(*this, *active_); });
    scenes_->replacing(active_->buildIndex(), e->index);
    // Objects of the old scene go first, with their hooks.
    for (GameObject* root : active_->roots()) destroyNow(*root);
    // Hooks of the old scene may have queued its objects; they are gone with it.
    std::erase_if(destroyQueue_, [](GameObject* o) { return o->destroyed_; });
    std::erase_if(componentDestroyQueue_, [](Component* c) { return !c->alive(); });
    graveyard_.clear();
    active_ = std::make_unique<Scene>(*this, e->index, e->name);
    // Background loads asked for by the scenes this load replaced are forgotten.
    scenes_->dropBackgroundLoads();
    beginConstruction();
    e->build(*active_);
    endConstruction();
    forEachSystem([&](EngineSystem& s) { s.sceneLoaded(*this, *active_); });
    // What awake destroyed (a duplicate single instance) goes before the next frame sees it.
    processDestroyQueue();
}

void Engine::applicationPause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    forEachComponent([paused](Component& c) { c.onApplicationPause(paused); });
    if (paused) store_->save();
}

void Engine::quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    forEachComponent([](Component& c) { c.onApplicationQuit(); });
    store_->save();
}

}  // namespace engine
