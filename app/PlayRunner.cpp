#include "app/PlayRunner.h"

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/ManualClock.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/DateTime.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

std::string pressRefusal(engine::PressResult r) {
    switch (r) {
        case engine::PressResult::Clicked: return "clicked";
        case engine::PressResult::Inactive: return "the button is not active";
        case engine::PressResult::NotInteractable: return "the button is not interactable";
        default: return "the button cannot be reached by a pointer";
    }
}

std::string numberText(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

PlayRunner::PlayRunner(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

void PlayRunner::frame() { engine_.runFrame(frameSeconds_); }

void PlayRunner::runFor(double seconds) {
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

void PlayRunner::dump(std::ostream& os, engine::GameObject* root) const {
    std::function<void(engine::GameObject&, int)> walk = [&](engine::GameObject& o, int depth) {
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

bool PlayRunner::run(const PlayScript& script) {
    for (const ScriptCommand& cmd : script.commands()) {
        std::string expected, found;
        if (!execute(cmd, expected, found)) {
            out_ << "FAILED line " << cmd.line << ": " << cmd.text << '\n';
            if (!expected.empty()) out_ << "  expected: " << expected << '\n';
            if (!found.empty()) out_ << "  found:    " << found << '\n';
            out_.flush();
            return false;
        }
        if (engine_.quitRequested()) break;
    }
    return true;
}

bool PlayRunner::noneNamed(const std::string& path) const {
    return path.rfind("//", 0) == 0 && engine_.findAllNamed(path.substr(2), false).empty();
}

bool PlayRunner::execute(const ScriptCommand& cmd, std::string& expected, std::string& found) {
    const auto& w = cmd.words;
    const std::string& c = w[0];
    auto object = [&](const std::string& path, bool allowInactive = false) -> engine::GameObject* {
        std::string err;
        engine::GameObject* o = resolve(path, err, allowInactive);
        if (!o) {
            expected = "an object '" + path + "'";
            found = err;
        }
        return o;
    };
    auto activeText = [](bool on) { return std::string(on ? "active" : "inactive"); };

    if (c == "wait") {
        runFor(*parseDuration(w[1]));
        return true;
    }
    if (c == "frames") {
        const long n = std::lround(*parseNumber(w[1]));
        for (long i = 0; i < n && !engine_.quitRequested(); ++i) frame();
        return true;
    }
    if (c == "until") {
        const bool want = w[2] == "active";
        const double limit = w.size() == 4 ? *parseDuration(w[3]) : 10.0;
        double waited = 0;
        while (true) {
            std::string err;
            engine::GameObject* o = resolve(w[1], err, !want);
            if (o && o->activeInHierarchy() == want) return true;
            if (!o && !want && noneNamed(w[1])) return true;
            if (waited >= limit - 1e-9) {
                expected = w[1] + " " + w[2] + " within " + numberText(limit) + " s";
                found = o ? activeText(o->activeInHierarchy()) : err;
                return false;
            }
            frame();
            waited += frameSeconds_;
        }
    }
    if (c == "press") {
        engine::GameObject* o = object(w[1]);
        if (!o) return false;
        auto* button = o->getComponent<engine::Button>();
        if (!button) {
            expected = "a button at " + w[1];
            found = "an object without a button";
            return false;
        }
        const engine::PressResult r = engine::UiSystem::of(engine_).press(*button);
        if (r != engine::PressResult::Clicked) {
            expected = "an active, interactable button";
            found = pressRefusal(r);
            return false;
        }
        return true;
    }
    if (c == "pointer") {
        engine::GameObject* o = object(w[2]);
        if (!o) return false;
        auto& ui = engine::UiSystem::of(engine_);
        const bool ok = w[1] == "down" ? ui.pointerDown(*o) : ui.pointerUp(*o);
        if (!ok) {
            expected = "pointer " + w[1] + " on " + w[2];
            found = w[1] == "down" ? "the object is not shown" : "the object was not held";
            return false;
        }
        return true;
    }
    if (c == "key") {
        engine_.input().setKey(w[2], w[1] == "down");
        return true;
    }
    if (c == "hold") {
        engine_.input().setKey(w[1], true);
        runFor(*parseDuration(w[2]));
        engine_.input().setKey(w[1], false);
        return true;
    }
    if (c == "slider") {
        engine::GameObject* o = object(w[1]);
        if (!o) return false;
        auto* slider = o->getComponent<engine::Slider>();
        if (!slider) {
            expected = "a slider at " + w[1];
            found = "an object without a slider";
            return false;
        }
        if (!o->activeInHierarchy() || !slider->isInteractable()) {
            expected = "an active, interactable slider";
            found = o->activeInHierarchy() ? "not interactable" : "inactive";
            return false;
        }
        slider->setValue(static_cast<float>(*parseNumber(w[2])));
        return true;
    }
    if (c == "type") {
        engine::GameObject* o = object(w[1]);
        if (!o) return false;
        auto* field = o->getComponent<engine::InputField>();
        if (!field) {
            expected = "an input field at " + w[1];
            found = "an object without an input field";
            return false;
        }
        if (!o->activeInHierarchy() || !field->isInteractable()) {
            expected = "an active, interactable input field";
            found = o->activeInHierarchy() ? "not interactable" : "inactive";
            return false;
        }
        field->setText("");
        field->type(w[2]);
        field->endEdit();
        return true;
    }
    if (c == "expect") {
        const std::string& k = w[1];
        if (k == "text" || k == "contains") {
            engine::GameObject* o = object(w[2]);
            if (!o) return false;
            auto* label = o->getComponent<engine::TextLabel>();
            if (!label) {
                expected = "a text label at " + w[2];
                found = "an object without a label";
                return false;
            }
            const std::string text = label->plainText();
            const bool ok = k == "text" ? text == w[3] : text.find(w[3]) != std::string::npos;
            if (!ok) {
                expected = (k == "text" ? "\"" : "text containing \"") + w[3] + "\"";
                found = "\"" + text + "\"";
            }
            return ok;
        }
        if (k == "interactable") {
            engine::GameObject* o = object(w[2]);
            if (!o) return false;
            auto* button = o->getComponent<engine::Button>();
            bool is = false;
            if (button) is = button->isInteractable();
            else if (auto* s = o->getComponent<engine::Slider>()) is = s->isInteractable();
            else if (auto* f = o->getComponent<engine::InputField>()) is = f->isInteractable();
            const bool want = w[3] == "yes";
            if (is != want) {
                expected = w[2] + (want ? " interactable" : " not interactable");
                found = is ? "interactable" : "not interactable";
            }
            return is == want;
        }
        if (k == "store") {
            auto& store = engine_.store();
            const std::string& key = w[2];
            if (w[3] == "absent") {
                if (!store.hasKey(key)) return true;
                expected = key + " absent";
                found = "present";
                return false;
            }
            if (!store.hasKey(key)) {
                expected = key + " = " + w[3];
                found = "absent";
                return false;
            }
            // The stored type decides how the expected text is read: two different defaults
            // agree only when the key really holds that type.
            std::string have;
            if (store.getInt(key, 1) == store.getInt(key, 2)) {
                have = std::to_string(store.getInt(key));
            } else if (store.getString(key, "a") == store.getString(key, "b")) {
                have = store.getString(key);
            } else {
                have = numberText(store.getFloat(key));
            }
            bool ok = have == w[3];
            if (!ok) {
                auto want = parseNumber(w[3]);
                auto got = parseNumber(have);
                ok = want && got && std::fabs(*want - *got) < 1e-4;
            }
            if (!ok) {
                expected = key + " = " + w[3];
                found = have;
            }
            return ok;
        }
        if (k == "scene") {
            auto& sm = engine_.scenes();
            const bool ok = w[2] == sm.activeName() || w[2] == std::to_string(sm.activeIndex());
            if (!ok) {
                expected = "scene " + w[2];
                found = "scene " + std::to_string(sm.activeIndex()) + " \"" + sm.activeName() + "\"";
            }
            return ok;
        }
        if (k == "timescale") {
            const double want = *parseNumber(w[2]);
            const double have = engine_.time().timeScale();
            if (std::fabs(want - have) > 1e-4) {
                expected = "time scale " + w[2];
                found = numberText(have);
                return false;
            }
            return true;
        }
        if (k == "log") {
            if (engine_.log().contains(w[2])) return true;
            expected = "a log line containing \"" + w[2] + "\"";
            found = "none";
            return false;
        }
        const bool want = w[2] == "active";
        if (!want && noneNamed(w[1])) return true;  // gone altogether is not active either
        engine::GameObject* o = object(w[1], !want);
        if (!o) return false;
        if (o->activeInHierarchy() != want) {
            expected = w[1] + " " + w[2];
            found = activeText(o->activeInHierarchy());
            return false;
        }
        return true;
    }
    if (c == "store") {
        auto& store = engine_.store();
        if (w[1] == "delete") {
            store.deleteKey(w[2]);
            return true;
        }
        if (w[3] == "int") store.setInt(w[2], static_cast<int>(std::lround(*parseNumber(w[4]))));
        else if (w[3] == "float") store.setFloat(w[2], static_cast<float>(*parseNumber(w[4])));
        else store.setString(w[2], w[4]);
        return true;
    }
    if (c == "clock") {
        engine::ManualClock* clock = engine_.simulatedClock();
        if (!clock) {
            expected = "a simulated clock";
            found = "the system clock";
            return false;
        }
        if (w[1] == "advance") {
            clock->advanceSeconds(*parseDuration(w[2]));
            return true;
        }
        std::string text;
        for (std::size_t i = 2; i < w.size(); ++i) text += (i > 2 ? " " : "") + w[i];
        auto& device = engine_.device();
        const auto local = parseLocalDateTime(text, device.region());
        if (!local) {
            expected = "a date and time in the device's regional form or as 2026-12-23T08:00:00";
            found = "\"" + text + "\"";
            return false;
        }
        clock->set(device.timeZone().toUniversal(*local));
        return true;
    }
    if (c == "teleport") {
        engine::GameObject* o = object(w[1]);
        if (!o) return false;
        const engine::Vec3 p{static_cast<float>(*parseNumber(w[2])),
                             static_cast<float>(*parseNumber(w[3])),
                             static_cast<float>(*parseNumber(w[4]))};
        o->transform().setPosition(p);
        if (w.size() == 6)
            o->transform().setRotation(
                engine::Quat::euler(0, static_cast<float>(*parseNumber(w[5])), 0));
        // A teleported body arrives at rest.
        if (auto* rb = o->getComponent<engine::Rigidbody>()) {
            rb->setVelocity({});
            rb->setAngularVelocity({});
        }
        return true;
    }
    if (c == "dump") {
        engine::GameObject* root = nullptr;
        if (w.size() == 2 && !(root = object(w[1]))) return false;
        dump(out_, root);
        return true;
    }
    if (c == "echo") {
        for (std::size_t i = 1; i < w.size(); ++i) out_ << (i > 1 ? " " : "") << w[i];
        out_ << '\n';
        return true;
    }
    if (c == "screenshot") {
        if (!screenshotter_) {
            expected = "an offscreen renderer";
            found = "none in this build";
            return false;
        }
        std::string file = w[1];
        if (!shotsDir_.empty() && !file.empty() && file[0] != '/') file = shotsDir_ + "/" + file;
        std::string err;
        if (!screenshotter_(engine_, file, err)) {
            expected = "a PNG written to " + file;
            found = err;
            return false;
        }
        out_ << "screenshot " << file << '\n';
        return true;
    }
    expected = "a known command";
    found = c;
    return false;
}

}  // namespace app
