// The store file is whatever the disk holds. Any bytes must end in a store that takes the
// game's writes: kept (and read back after a reopen) or moved aside for a fresh one.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Prefix = "cityroam-store-fuzz-";

// In memory where the system offers it: SQLite's syncs on a disk would make this twenty times
// slower. libFuzzer ends without running exit handlers, so each run clears what runs that are
// gone left behind.
const fs::path& folder() {
    static const fs::path dir = [] {
        std::error_code ec;
        const fs::path root = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        for (const auto& entry : fs::directory_iterator(root, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(Prefix, 0) != 0) continue;
            const long pid = std::strtol(name.c_str() + Prefix.size(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                fs::remove_all(entry.path(), ec);
        }
        fs::path d = root / (std::string(Prefix) + std::to_string(::getpid()));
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
