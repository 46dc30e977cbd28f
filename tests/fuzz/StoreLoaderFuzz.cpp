// The store file is whatever the disk holds. Any bytes must end in a store that takes the
// game's writes: kept (and read back after a reopen) or moved aside for a fresh one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
    static const fs::path dir = [] {
        fs::path d =
            fs::temp_directory_path() / ("cityroam-store-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = folder();
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    const fs::path file = dir / "progress.sqlite";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::Log log;
    log.setEcho(false);
    {
        auto store = engine::SettingsStore::openFile(file, log);
        store->setInt("Probe", 7);
        store->save();
        if (store->hasUnsavedChanges()) __builtin_trap();
    }
    if (engine::SettingsStore::openFile(file, log)->getInt("Probe", 0) != 7) __builtin_trap();
    return 0;
}
