#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace reliability {

// Lays out one broken store in a data folder, from a sound store file made by the game:
// damaged bytes, foreign schemas, things that are not regular files, rows of wrong types and
// huge strings. Each kind comes round in turn, so that a short run still covers all of them.
class BrokenStoreMaker {
public:
    explicit BrokenStoreMaker(std::string soundFile) : sound_(std::move(soundFile)) {}

    static int kindCount();
    // Writes the store for try `index` into `store` (the folder exists and is empty) and says
    // what it did.
    std::string make(long index, std::mt19937_64& random, const std::filesystem::path& store) const;

private:
    std::string sound_;
};

}  // namespace reliability
