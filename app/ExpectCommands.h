#pragma once

#include <optional>
#include <string>

#include "app/PlayCommand.h"

namespace engine {
class Readings;
class SettingsStore;
}  // namespace engine

// The play-script checks: `expect ...`.
namespace app::commands {

bool expectActive(PlayRunner& r, const Words& w, Mismatch& why);
bool expectText(PlayRunner& r, const Words& w, Mismatch& why);
bool expectInteractable(PlayRunner& r, const Words& w, Mismatch& why);
bool expectStore(PlayRunner& r, const Words& w, Mismatch& why);
bool expectScene(PlayRunner& r, const Words& w, Mismatch& why);
bool expectTimescale(PlayRunner& r, const Words& w, Mismatch& why);
bool expectLog(PlayRunner& r, const Words& w, Mismatch& why);
bool expectValue(PlayRunner& r, const Words& w, Mismatch& why);
bool expectPosition(PlayRunner& r, const Words& w, Mismatch& why);
bool expectDistance(PlayRunner& r, const Words& w, Mismatch& why);
bool expectSound(PlayRunner& r, const Words& w, Mismatch& why);
bool expectMusic(PlayRunner& r, const Words& w, Mismatch& why);
bool expectEvent(PlayRunner& r, const Words& w, Mismatch& why);

// What `expect value` reads at PATH, an object or WorldPath; false, with `why`, for no object.
bool readingsAt(PlayRunner& r, const std::string& path, engine::Readings& readings,
                Mismatch& why);
// The stored number at KEY, when the key holds an int or a float.
std::optional<double> storedNumber(engine::SettingsStore& store, const std::string& key);

// The PATH of `expect value` that names the world itself (time scale, gravity), not an object.
inline constexpr std::string_view WorldPath = "@world";

}  // namespace app::commands
