/*
 * Carries out the script commands that change or show the world, working on the engine behind the
 * runner. A handler returns false to fail its command, filling `why` with what was expected and
 * what was found. Numbers are unwrapped unchecked because the script's parse has already tested
 * them, while things known only at run time, such as the clock, an object or a file, are tested
 * here.
 */
#include "app/WorldCommands.h"

#include <cmath>
#include <filesystem>
#include <ostream>

#include "app/PlayRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/device/ManualClock.h"
#include "engine/device/TimeZone.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/DateTime.h"

namespace app::commands {

namespace {

float number(const std::string& word) { return static_cast<float>(*parseNumber(word)); }

// Time can be moved only on a simulated clock; under the system clock this gives null and the
// reason, and the caller just returns false.
engine::ManualClock* simulatedClock(PlayRunner& r, Mismatch& why) {
    engine::ManualClock* clock = r.engine().simulatedClock();
    if (!clock) why = {"a simulated clock", "the system clock"};
    return clock;
}

}  // namespace

bool storeSet(PlayRunner& r, const Words& w, Mismatch&) {
    auto& store = r.engine().store();
    // The shape check has made sure the number fits the type.
    if (w[3] == "int") store.setInt(w[2], static_cast<int>(*parseNumber(w[4])));
    else if (w[3] == "float") store.setFloat(w[2], number(w[4]));
    else store.setString(w[2], w[4]);
    return true;
}

bool storeDelete(PlayRunner& r, const Words& w, Mismatch&) {
    r.engine().store().deleteKey(w[2]);
    return true;
}

bool clockSet(PlayRunner& r, const Words& w, Mismatch& why) {
    engine::ManualClock* clock = simulatedClock(r, why);
    if (!clock) return false;
    std::string text;
    // A date with a space arrives as separate words, so they are joined again: `clock set
    // 2026-12-23 08:00:00` gives "2026-12-23 08:00:00".
    for (std::size_t i = 2; i < w.size(); ++i) text += (i > 2 ? " " : "") + w[i];
    auto& device = r.engine().device();
    const auto local = parseLocalDateTime(text, device.region());
    if (!local) {
        why = {"a date and time in the device's regional form or as 2026-12-23T08:00:00",
               "\"" + text + "\""};
        return false;
    }
    // The script speaks local time, but the clock is set in universal time, so the device's zone
    // converts it.
    clock->set(device.timeZone().toUniversal(*local));
    return true;
}

bool clockAdvance(PlayRunner& r, const Words& w, Mismatch& why) {
    engine::ManualClock* clock = simulatedClock(r, why);
    if (!clock) return false;
    clock->advanceSeconds(*parseDuration(w[2]));
    return true;
}

bool teleport(PlayRunner& r, const Words& w, Mismatch& why) {
    engine::GameObject* o = r.object(w[1], why);
    if (!o) return false;
    o->transform().setPosition({number(w[2]), number(w[3]), number(w[4])});
    // The sixth word is an optional turn about the y axis; without it the object keeps its
    // rotation.
    if (w.size() == 6) o->transform().setRotation(engine::Quat::euler(0, number(w[5]), 0));
    // A teleported body arrives at rest.
    if (auto* rb = o->getComponent<engine::Rigidbody>()) {
        rb->setVelocity({});
        rb->setAngularVelocity({});
    }
    return true;
}

bool dump(PlayRunner& r, const Words& w, Mismatch& why) {
    engine::GameObject* root = nullptr;
    // A bare `dump` passes a null root; a name that finds no object fails the command instead of
    // falling back to that.
    if (w.size() == 2 && !(root = r.object(w[1], why))) return false;
    r.dump(r.out(), root);
    return true;
}

bool echo(PlayRunner& r, const Words& w, Mismatch&) {
    for (std::size_t i = 1; i < w.size(); ++i) r.out() << (i > 1 ? " " : "") << w[i];
    r.out() << '\n';
    return true;
}

bool screenshot(PlayRunner& r, const Words& w, Mismatch& why) {
    if (!r.screenshotter()) {
        why = {"an offscreen renderer", "none in this build"};
        return false;
    }
    std::string file = w[1];
    // Only a relative path goes under the shots directory: with "out", "a.png" becomes "out/a.png"
    // while "/tmp/a.png" stays as written.
    if (!r.shotsDir().empty() && !file.empty() && file[0] != '/') file = r.shotsDir() + "/" + file;
    // The picture is renamed over PATH: whatever is there must be a picture to replace, never a
    // folder, device or pipe.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // A path with nothing there yet passes, and since status follows links, so does a link to a
    // regular file.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        why = {"a PNG written to " + file, "something there that is not a regular file"};
        return false;
    }
    std::string err;
    if (!r.screenshotter()(r.engine(), file, err)) {
        why = {"a PNG written to " + file, err};
        return false;
    }
    r.out() << "screenshot " << file << '\n';
    return true;
}

}  // namespace app::commands
