#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Name of the settings store file inside the data folder.
inline constexpr std::string_view StoreFileName = "progress.sqlite";

// $XDG_DATA_HOME/cityroam when that is an absolute path, else $HOME/.local/share/cityroam.
// Either argument may be null. Without a home folder, "cityroam" in the working folder.
std::filesystem::path dataDirFor(const char* xdgDataHome, const char* home);

// dataDirFor this process's environment (the password database stands in for a missing
// $HOME). Creates the folder when missing; if that fails the store reports it on open.
std::filesystem::path defaultDataDir();

}  // namespace engine
