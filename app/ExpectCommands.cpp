#include "app/ExpectCommands.h"

#include <cmath>
#include <sstream>

#include "app/PlayRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace app::commands {

namespace {

std::string numberText(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

bool expectActive(PlayRunner& r, const Words& w, Mismatch& why) {
    const bool want = w[2] == "active";
    if (!want && r.noneNamed(w[1])) return true;  // gone altogether is not active either
    engine::GameObject* o = r.object(w[1], why, !want);
    if (!o) return false;
    if (o->activeInHierarchy() == want) return true;
    why = {w[1] + " " + w[2], o->activeInHierarchy() ? "active" : "inactive"};
    return false;
}

bool expectText(PlayRunner& r, const Words& w, Mismatch& why) {
    engine::GameObject* o = r.object(w[2], why);
    if (!o) return false;
    auto* label = o->getComponent<engine::TextLabel>();
    if (!label) {
        why = {"a text label at " + w[2], "an object without a label"};
        return false;
    }
    const bool exact = w[1] == "text";
    const std::string text = label->plainText();
    if (exact ? text == w[3] : text.find(w[3]) != std::string::npos) return true;
    why = {(exact ? "\"" : "text containing \"") + w[3] + "\"", "\"" + text + "\""};
    return false;
}

bool expectInteractable(PlayRunner& r, const Words& w, Mismatch& why) {
    engine::GameObject* o = r.object(w[2], why);
    if (!o) return false;
    bool is = false;
    if (auto* b = o->getComponent<engine::Button>()) is = b->isInteractable();
    else if (auto* s = o->getComponent<engine::Slider>()) is = s->isInteractable();
    else if (auto* f = o->getComponent<engine::InputField>()) is = f->isInteractable();
    const bool want = w[3] == "yes";
    if (is == want) return true;
    why = {w[2] + (want ? " interactable" : " not interactable"),
           is ? "interactable" : "not interactable"};
    return false;
}

bool expectStore(PlayRunner& r, const Words& w, Mismatch& why) {
    auto& store = r.engine().store();
    const std::string& key = w[2];
    if (w[3] == "absent") {
        if (!store.hasKey(key)) return true;
        why = {key + " absent", "present"};
        return false;
    }
    if (!store.hasKey(key)) {
        why = {key + " = " + w[3], "absent"};
        return false;
    }
    // The stored type decides how the expected text is read: two different defaults agree
    // only when the key really holds that type.
    std::string have;
    if (store.getInt(key, 1) == store.getInt(key, 2)) have = std::to_string(store.getInt(key));
    else if (store.getString(key, "a") == store.getString(key, "b")) have = store.getString(key);
    else have = numberText(store.getFloat(key));
    bool ok = have == w[3];
    if (!ok) {
        const auto want = parseNumber(w[3]);
        const auto got = parseNumber(have);
        ok = want && got && std::fabs(*want - *got) < 1e-4;
    }
    if (!ok) why = {key + " = " + w[3], have};
    return ok;
}

bool expectScene(PlayRunner& r, const Words& w, Mismatch& why) {
    auto& sm = r.engine().scenes();
    if (w[2] == sm.activeName() || w[2] == std::to_string(sm.activeIndex())) return true;
    why = {"scene " + w[2],
           "scene " + std::to_string(sm.activeIndex()) + " \"" + sm.activeName() + "\""};
    return false;
}

bool expectTimescale(PlayRunner& r, const Words& w, Mismatch& why) {
    const double have = r.engine().time().timeScale();
    if (std::fabs(*parseNumber(w[2]) - have) <= 1e-4) return true;
    why = {"time scale " + w[2], numberText(have)};
    return false;
}

bool expectLog(PlayRunner& r, const Words& w, Mismatch& why) {
    if (r.engine().log().contains(w[2])) return true;
    why = {"a log line containing \"" + w[2] + "\"", "none"};
    return false;
}

}  // namespace app::commands
