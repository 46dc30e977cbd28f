/*
 * Drives the engine for a parsed play script: commands run one after another, and the first that
 * fails ends the run with its line, what was expected and what was found. The ad facade's service
 * is swapped for a tracing one, looked for again before each frame and each batch of commands, so
 * what the game asks of it reaches both the output and the kept lines. The engine and the output
 * stream are held by reference and must outlive the runner.
 */
#include "app/PlayRunner.h"

#include <cmath>
#include <ostream>

#include "app/PlayCommand.h"
#include "app/TracedAdService.h"
#include "app/input/InputRouter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AdManager.h"
#include "game/core/SilentAdService.h"

namespace app {

PlayRunner::PlayRunner(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
    watchAds();
}

// The facade outlives the runner (it survives scene loads): it must not keep writing to us.
PlayRunner::~PlayRunner() {
    if (auto* ads = game::AdManager::instance)
        if (dynamic_cast<TracedAdService*>(&ads->service()))
            ads->useService(std::make_unique<game::SilentAdService>());
}

void PlayRunner::watchAds() {
    auto* ads = game::AdManager::instance;
    // This is called before each frame, so it changes nothing when the tracer is already in place.
    // The facade may not exist yet; a later call then finds it.
    if (!ads || dynamic_cast<TracedAdService*>(&ads->service())) return;
    // The callback holds `this`, which is why the destructor has to take the service out again.
    ads->useService(std::make_unique<TracedAdService>([this](std::string line) { trace(line); }));
}

void PlayRunner::trace(std::string line) {
    // Printed before the move below, after which `line` can no longer be relied on to hold its
    // text.
    out_ << line << '\n';
    traced_.push_back(std::move(line));
}

void PlayRunner::frame() {
    frame(frameSeconds_);
}

void PlayRunner::frame(double seconds) {
    watchAds();
    engine_.runFrame(seconds);
}

InputRouter& PlayRunner::input() {
    if (!input_) input_ = std::make_unique<InputRouter>(engine_);
    return *input_;
}

void PlayRunner::runFor(double seconds) {
    // A started frame counts as a whole one: 0.02 s at 60 fps is 1.2 frames and runs 2. The small
    // subtraction absorbs rounding, so a quotient of 6.0000000001 gives 6 frames and not 7; 0
    // seconds gives none.
    const long n = std::lround(std::ceil(seconds / frameSeconds_ - 1e-9));
    for (long i = 0; i < n && !engine_.quitRequested(); ++i) frame();
}

engine::GameObject* PlayRunner::resolve(const std::string& path, std::string& error,
                                        bool allowInactive) const {
    error.clear();
    if (path.rfind("//", 0) == 0) {
        const std::string name = path.substr(2);
        auto found = engine_.findAllNamed(name, true);
        if (found.size() == 1) return found.front();
        // Hidden objects are only a fallback: a single active one was returned above, and two
        // active ones are an error whatever allowInactive says.
        if (found.empty() && allowInactive) {
            auto any = engine_.findAllNamed(name, false);
            if (any.size() == 1) return any.front();
        }
        error = found.empty() ? "no active object named '" + name + "'"
                              : std::to_string(found.size()) + " active objects named '" + name +
                                    "'";
        return nullptr;
    }
    if (engine::GameObject* o = engine_.find(path)) return o;
    error = "no object at '" + path + "'";
    return nullptr;
}

engine::GameObject* PlayRunner::object(const std::string& path, Mismatch& why,
                                       bool allowInactive) const {
    std::string err;
    engine::GameObject* o = resolve(path, err, allowInactive);
    if (!o) why = {"an object '" + path + "'", err};
    return o;
}

bool PlayRunner::noneNamed(const std::string& path) const {
    return path.rfind("//", 0) == 0 && engine_.findAllNamed(path.substr(2), false).empty();
}

void PlayRunner::dump(std::ostream& os, engine::GameObject* root) const {
    std::function<void(engine::GameObject&, int)> walk = [&](engine::GameObject& o, int depth) {
        // An inactive object ends its branch, so its children are not printed either.
        if (!o.activeInHierarchy()) return;
        os << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name();
        if (auto* label = o.getComponent<engine::TextLabel>()) os << " \"" << label->plainText() << '"';
        os << '\n';
        for (engine::GameObject* ch : o.children()) walk(*ch, depth + 1);
    };
    if (root) {
        walk(*root, 0);
        return;
    }
    for (engine::Scene* s : {&engine_.activeScene(), &engine_.persistentScene()})
        for (engine::GameObject* r : s->roots()) walk(*r, 0);
}

bool PlayRunner::runSetUp(const PlayScript& script) {
    setUpRan_ = true;
    return runCommands(script, 0, script.setUpCount());
}

bool PlayRunner::run(const PlayScript& script) {
    const bool ready = setUpRan_;
    // The flag is used up here. It lets this run() skip a set-up that the caller has already run
    // through runSetUp().
    setUpRan_ = false;
    if (!ready && !runSetUp(script)) return false;
    // The runSetUp() call above raises the flag again; left up, it would make the next run() skip
    // its own set-up.
    setUpRan_ = false;
    return runCommands(script, script.setUpCount(), script.commands().size());
}

bool PlayRunner::runCommands(const PlayScript& script, std::size_t from, std::size_t to) {
    watchAds();
    for (std::size_t i = from; i < to; ++i) {
        const ScriptCommand& cmd = script.commands()[i];
        Mismatch why;
        if (!cmd.command->run(*this, cmd.words, why)) {
            out_ << "FAILED line " << cmd.line << ": " << cmd.text << '\n';
            if (!why.expected.empty()) out_ << "  expected: " << why.expected << '\n';
            if (!why.found.empty()) out_ << "  found:    " << why.found << '\n';
            out_.flush();
            return false;
        }
        // A quit is no failure: the remaining commands are dropped and the result is still true.
        if (engine_.quitRequested()) break;
    }
    return true;
}

}  // namespace app
