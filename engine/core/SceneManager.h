#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class Engine;

// Progress of a background scene load. It stops at 0.9 while the scene is loaded and waits for
// activation; it reads 1 and done once the scene is active.
class AsyncLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    int index_ = -1;
    double started_ = 0;
    float progress_ = 0;
    bool done_ = false;
};

// The build list and the scene loads. A load asked for during a frame happens at its end.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    struct Entry {
        int index;
        std::string name;
        Builder build;
    };

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void add(int index, std::string name, Builder build);
    const std::vector<Entry>& buildList() const { return entries_; }
    std::optional<int> indexOf(std::string_view name) const;
    const Entry* entry(int index) const;
    // The same, writing the error a refused load gives when there is none.
    const Entry* checkedEntry(int index) const;
    std::optional<int> checkedIndexOf(std::string_view name) const;

    // Unknown scenes are refused with an error in the log; nothing changes.
    bool load(int index);
    bool load(std::string_view name);
    std::shared_ptr<AsyncLoad> loadAsync(int index);
    std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);

    int activeIndex() const;
    const std::string& activeName() const;
    // The build index of the last scene other than the active one to have been active, -1 at
    // the first: a scene that reloads itself keeps the one it was entered from.
    int cameFromIndex() const { return cameFrom_; }

    // Real seconds a background load takes to reach 0.9 (headless runs have no disk to wait on).
    void setBackgroundLoadSeconds(double s) { backgroundLoadSeconds_ = s; }
    double backgroundLoadSeconds() const { return backgroundLoadSeconds_; }

    // Frame hooks.
    void updateProgress();
    // The index to activate at the end of this frame, if any.
    std::optional<int> takePendingLoad();
    // The active scene `from` is being replaced by scene `to`.
    void replacing(int from, int to) {
        if (from != to) cameFrom_ = from;
    }
    // A scene load replaced the scene that asked for the background loads still under way:
    // none of them may activate any more.
    void dropBackgroundLoads() { async_.clear(); }

private:
    Engine& engine_;
    std::vector<Entry> entries_;
    std::optional<int> pending_;
    std::vector<std::shared_ptr<AsyncLoad>> async_;
    double backgroundLoadSeconds_ = 0.5;
    int cameFrom_ = -1;
};

}  // namespace engine
