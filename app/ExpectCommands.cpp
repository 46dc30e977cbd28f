/*
 * Carries out the checks of a play script against the running engine. Each check takes the words
 * of its line, looks up what they name through the runner, and returns true or fills `why` with
 * what was expected and what was found. Numbers in the words are dereferenced without a test, so a
 * line must have been validated before it gets here. Numeric comparisons go through Comparison,
 * while store and world values are fetched by the two helpers that the header also exports.
 */
#include "app/ExpectCommands.h"

#include <cmath>

#include "app/Comparison.h"
#include "app/PlayRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Readings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics3D.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/SoundManager.h"

namespace app::commands {

namespace {

std::string vectorText(engine::Vec3 v) {
    return "(" + numberText(v.x) + ", " + numberText(v.y) + ", " + numberText(v.z) + ")";
}

}  // namespace

// Adds to `readings` without clearing it, so the caller passes a fresh one. For an object the
// names available are whatever that object publishes; for the world they are the three below.
bool readingsAt(PlayRunner& r, const std::string& path, engine::Readings& readings,
                Mismatch& why) {
    if (path == WorldPath) {
        readings.add("timescale", r.engine().time().timeScale());
        readings.add("time", r.engine().time().time());
        // No physics yet means the default world, not one made just to be read.
        const auto* physics = r.engine().findSystem<engine::Physics3D>();
        readings.add("gravity", physics ? physics->gravity() : engine::Vec3{0, -9.81f, 0});
        return true;
    }
    engine::GameObject* o = r.object(path, why, true);
    if (!o) return false;
    o->publishReadings(readings);
    return true;
}

std::optional<double> storedNumber(engine::SettingsStore& store, const std::string& key) {
    // Asking with two defaults reveals the type: an int key holding 7 answers 7 both times, while
    // a missing key or a string answers 1 and then 2. The same test for floats follows, and a key
    // that fails both gives none.
    if (store.getInt(key, 1) == store.getInt(key, 2)) return store.getInt(key);
    if (store.getFloat(key, 1) == store.getFloat(key, 2)) return store.getFloat(key);
    return std::nullopt;
}

bool expectActive(PlayRunner& r, const Words& w, Mismatch& why) {
    // This check has its path in w[1] and the state in w[2]; the other checks here take their
    // arguments from w[2] on.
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
    // The same function serves two commands: w[1] is "text" for an exact match, and any other word
    // means that the label need only contain w[3]. An empty w[3] is contained in every label.
    const bool exact = w[1] == "text";
    const std::string text = label->plainText();
    if (exact ? text == w[3] : text.find(w[3]) != std::string::npos) return true;
    why = {(exact ? "\"" : "text containing \"") + w[3] + "\"", "\"" + text + "\""};
    return false;
}

bool expectInteractable(PlayRunner& r, const Words& w, Mismatch& why) {
    engine::GameObject* o = r.object(w[2], why);
    if (!o) return false;
    // Stays false for an object with none of the three widgets, so "no" passes on a plain picture.
    // With several widgets on one object the first found decides, in the order button, slider,
    // input field.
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
    // A comparison needs at least five words, as in "expect store coins >= 5"; with four, w[3] is
    // the expected value itself or "absent".
    if (w.size() > 4) {
        const Comparison c = Comparison::read(w, 3);
        const auto have = storedNumber(store, key);
        if (have && c.holds(*have)) return true;
        // The order of the tests matters: storedNumber gives none both for a missing key and for a
        // string, so absence has to be ruled out before "a string" can be reported.
        why = {key + " " + c.text(),
               !store.hasKey(key) ? "absent" : have ? numberText(*have) : "a string"};
        return false;
    }
    // The word is taken as a question about the key, so this form cannot ask for a stored string
    // that reads "absent".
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
    // Int and string are probed in turn, and what remains is taken as a float, shown as numberText
    // writes it.
    if (store.getInt(key, 1) == store.getInt(key, 2)) have = std::to_string(store.getInt(key));
    else if (store.getString(key, "a") == store.getString(key, "b")) have = store.getString(key);
    else have = numberText(store.getFloat(key));
    // Equal text settles it first. Otherwise both sides must parse as numbers less than 0.0001
    // apart, so an expected "0.50" matches a stored 0.5, while a word that is no number simply
    // fails.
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
    // Either spelling will do: the scene's name or its build index in decimal.
    if (w[2] == sm.activeName() || w[2] == std::to_string(sm.activeIndex())) return true;
    why = {"scene " + w[2],
           "scene " + std::to_string(sm.activeIndex()) + " \"" + sm.activeName() + "\""};
    return false;
}

bool expectTimescale(PlayRunner& r, const Words& w, Mismatch& why) {
    const double have = r.engine().time().timeScale();
    // Compared with a small margin, as a fraction such as 0.1 has no exact binary form and may
    // have been rounded on its way into the engine.
    if (std::fabs(*parseNumber(w[2]) - have) <= 1e-4) return true;
    why = {"time scale " + w[2], numberText(have)};
    return false;
}

bool expectLog(PlayRunner& r, const Words& w, Mismatch& why) {
    if (r.engine().log().contains(w[2])) return true;
    // The runner's trace is searched as well as the engine's log, so a script can also find the
    // "event ..." lines that expectEvent counts.
    for (const std::string& line : r.traced())
        if (line.find(w[2]) != std::string::npos) return true;
    why = {"a log line containing \"" + w[2] + "\"", "none"};
    return false;
}

bool expectValue(PlayRunner& r, const Words& w, Mismatch& why) {
    engine::Readings readings;
    if (!readingsAt(r, w[2], readings, why)) return false;
    const Comparison c = Comparison::read(w, 4);
    const auto have = readings.find(w[3]);
    if (have && c.holds(*have)) return true;
    // When the name is unknown the message lists the readings that do exist, which tells a
    // misspelt name from a wrong value.
    why = {w[2] + " " + w[3] + " " + c.text(),
           have ? numberText(*have) : "no value '" + w[3] + "'; it has: " + readings.names()};
    return false;
}

bool expectPosition(PlayRunner& r, const Words& w, Mismatch& why) {
    engine::GameObject* o = r.object(w[2], why, true);
    if (!o) return false;
    const engine::Vec3 want{static_cast<float>(*parseNumber(w[3])),
                            static_cast<float>(*parseNumber(w[4])),
                            static_cast<float>(*parseNumber(w[5]))};
    // The limit is inclusive, so a tolerance of 0 demands the exact position after the wanted
    // coordinates have been rounded to float.
    const double tolerance = *parseNumber(w[6]);
    const engine::Vec3 have = o->transform().position();
    const double off = engine::distance(have, want);
    if (off <= tolerance) return true;
    why = {w[2] + " within " + w[6] + " m of " + vectorText(want),
           "at " + vectorText(have) + ", " + numberText(off) + " m away"};
    return false;
}

bool expectDistance(PlayRunner& r, const Words& w, Mismatch& why) {
    engine::GameObject* a = r.object(w[2], why, true);
    if (!a) return false;
    // Both objects are looked up before anything is measured, and a missing one leaves the reason
    // from its own lookup in `why`.
    engine::GameObject* b = r.object(w[3], why, true);
    if (!b) return false;
    const Comparison c = Comparison::read(w, 4);
    const double have = engine::distance(a->transform().position(), b->transform().position());
    if (c.holds(have)) return true;
    why = {"distance " + c.text() + " m", numberText(have) + " m"};
    return false;
}

bool expectSound(PlayRunner& r, const Words& w, Mismatch& why) {
    const auto* audio = r.engine().findSystem<engine::AudioSystem>();
    // Without an audio system nothing can be playing, so "stopped" passes; findSystem is asked so
    // that the check does not bring a system into being.
    const bool playing = audio && audio->isPlaying(w[2]);
    if (playing == (w[3] == "playing")) return true;
    why = {"sound " + w[2] + " " + w[3], playing ? "playing" : "stopped"};
    return false;
}

bool expectMusic(PlayRunner&, const Words& w, Mismatch& why) {
    // "none" covers a missing manager, a missing source, a source that is not playing and one
    // without a clip, so "expect music none" passes in each of these cases.
    std::string have = "none";
    if (auto* sound = game::SoundManager::instance)
        if (const engine::AudioSource* music = sound->musicSource.get())
            if (music->isPlaying() && music->clip()) have = music->clip()->name();
    if (have == w[2]) return true;
    why = {"music " + w[2], have};
    return false;
}

bool expectEvent(PlayRunner& r, const Words& w, Mismatch& why) {
    const std::string line = "event " + w[2];
    long count = 0;
    // Whole lines are compared, so "event win" does not count a traced "event winner".
    for (const std::string& l : r.traced()) count += l == line ? 1 : 0;
    // With a count the match is exact, and "expect event win 0" asserts that it was not sent;
    // without one, a single occurrence is enough.
    const bool ok = w.size() == 4 ? count == std::lround(*parseNumber(w[3])) : count > 0;
    if (ok) return true;
    why = {"event " + w[2] + (w.size() == 4 ? " sent " + w[3] + " times" : " sent"),
           "sent " + std::to_string(count) + " times"};
    return false;
}

}  // namespace app::commands
