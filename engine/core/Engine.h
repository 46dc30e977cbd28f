#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {

class CastCache;
class Component;
enum class FrameHook : std::uint8_t;
class GameObject;
class Input;
class Invoker;
class Log;
class RoutineScheduler;
class Scene;
class SceneManager;
class SettingsStore;
class Device;
class Random;
class Clock;
class ManualClock;
class UrlOpener;
class EngineClock;
class EngineUrlOpener;
class Time;
struct Prefab;

// Owns the scenes, the services and the frame loop. Everything runs on one thread.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return *log_; }
    Time& time() { return *time_; }
    const Time& time() const { return *time_; }
    Input& input() { return *input_; }
    RoutineScheduler& routines() { return *routines_; }
    Invoker& invoker() { return *invoker_; }
    SceneManager& scenes() { return *scenes_; }
    // The settings store; in memory until the application gives the engine its file store.
    SettingsStore& store() { return *store_; }
    void setStore(std::unique_ptr<SettingsStore> store);

    // Device services. Until told otherwise the clock is simulated: it starts at a fixed
    // instant and advances with each frame's real time, and opened URLs are only recorded.
    Device& device() { return *device_; }
    Random& random() { return *random_; }
    // The simulated clock, or none once the system clock is in use.
    ManualClock* simulatedClock() { return simulatedClock_; }
    void useClock(std::unique_ptr<Clock> clock);
    void useUrlOpener(std::unique_ptr<UrlOpener> opener);
    UrlOpener& urlOpener();

    Scene& activeScene() { return *active_; }
    // Objects that survive scene loads live here.
    Scene& persistentScene() { return *persistent_; }

    // A new empty object in the active scene (or in its parent's scene).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // An independent copy of a template: awake and enabled run before this returns.
    GameObject& instantiate(const Prefab& prefab, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    GameObject& instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    // Destruction happens at the end of the frame; destroyImmediate runs the hooks at once.
    void destroy(GameObject& object);
    void destroy(Component& component);
    void destroyImmediate(GameObject& object);
    void dontDestroyOnLoad(GameObject& object);

    // Objects are built in batches: hooks run when the outermost batch ends.
    void beginConstruction();
    void endConstruction();
    bool constructing() const { return constructionDepth_ > 0; }

    // A path from a scene root ("Canvas/HUD/Coins"), in the active scene, then the persistent.
    GameObject* find(std::string_view path) const;
    // Every object of that name anywhere, active ones only unless asked.
    std::vector<GameObject*> findAllNamed(std::string_view name, bool activeOnly = true) const;

    void addSystem(EngineSystem& system);
    void removeSystem(EngineSystem& system);
    // Adds a system the engine owns from now on; systems take part in the frame in the order
    // they were added. A second system of a type already owned is refused (std::logic_error):
    // both would step the frame.
    template <class T>
    T& adoptSystem(std::unique_ptr<T> system) {
        if (findSystem<T>()) refuseSystem(T::SystemName, "is registered twice");
        T& ref = *system;
        static_cast<EngineSystem&>(ref).systemType_ = typeTag<T>();
        owned_.push_back(std::move(system));
        addSystem(ref);
        return ref;
    }
    // The system of that type, or none: one adopted as a T before one that derives from it.
    template <class T>
    T* findSystem() const {
        if constexpr (std::is_base_of_v<EngineSystem, T>)
            for (EngineSystem* s : systems_)
                if (s->systemType_ == typeTag<T>()) return static_cast<T*>(s);
        for (EngineSystem* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    // The system of that type; a std::logic_error naming it when it was never registered, since
    // a system made on first use would take part in the frame out of its phase order.
    template <class T>
    T& requireSystem() const {
        if (T* t = findSystem<T>()) return *t;
        refuseSystem(T::SystemName, "is not registered with this engine");
    }

    // One frame, in the order of the architecture page, advancing real time by `realDelta`.
    void runFrame(double realDelta);

    void applicationPause(bool paused);
    void quit();
    bool quitRequested() const { return quitRequested_; }

    // Loads the scene at once, outside the frame (start of a run, tests).
    void loadSceneNow(int index);

private:
    [[noreturn]] static void refuseSystem(std::string_view name, std::string_view why);
    friend class GameObject;
    friend class Scene;
    void registerComponent(Component& c);
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& c);
    void runDestroyHooks(GameObject& object);
    void runDestroyHooks(Component& component);
    void processDestroyQueue();
    void startPending(Scene& scene);
    void activateScene(int index);
    // Moves an object and its subtree, with their components, into another scene.
    void moveToScene(GameObject& top, Scene& to);
    // The running components that override the hook, scene by scene.
    template <class F>
    void forEachRunning(FrameHook hook, F&& f);
    // Every started, active and enabled component (pause and quit).
    template <class F>
    void forEachComponent(F&& f);
    template <class F>
    void forEachSystem(F&& f);

    std::unique_ptr<CastCache> casts_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<Invoker> invoker_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<EngineClock> clock_;
    std::unique_ptr<EngineUrlOpener> urlOpener_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Random> random_;
    ManualClock* simulatedClock_ = nullptr;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<EngineSystem>> owned_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<GameObject*> constructed_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::uint64_t nextOrder_ = 0;
    int constructionDepth_ = 0;
    bool quitRequested_ = false;
    bool paused_ = false;
};

}  // namespace engine
