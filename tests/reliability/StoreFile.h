#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace reliability {

// A store file as the harness sees it through SQLite alone, independent of the game's code.
struct StoreContents {
    bool opened = false;
    std::string integrity;  // "ok" for a sound file
    // Every row as it stands: key -> "type|value" in SQLite's own text form.
    std::map<std::string, std::string> rows;
    std::string error;
};

// Reads a copy of the file and its -wal, so that the original is left exactly as it was (the
// game, not the harness, must be the one to recover its journal).
StoreContents readStoreCopy(const std::filesystem::path& file,
                            const std::filesystem::path& scratch);

std::string readBytes(const std::filesystem::path& p);
void writeBytes(const std::filesystem::path& p, const std::string& bytes);
std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix);

}  // namespace reliability
