#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace reliability {

// What one harness was given.
struct HarnessOptions {
    std::filesystem::path game;  // the cityroam executable
    std::filesystem::path work;  // a scratch folder of the harness's own
    long count = 0;              // kills or broken files
    double seconds = 0;          // soak time
    unsigned long long seed = 1;
};

// What one harness found: tries, failures by kind, and a line for each failure.
struct Tally {
    long tries = 0;
    std::vector<std::pair<std::string, long>> kinds;
    std::vector<std::string> notes;
    // Figures that are not failures (how many kills hit a running game).
    std::string info;

    long failures() const {
        long n = 0;
        for (const auto& [kind, count] : kinds) n += count;
        return n;
    }
    void fail(const std::string& kind, const std::string& note) {
        bool found = false;
        for (auto& [k, n] : kinds)
            if (k == kind) {
                ++n;
                found = true;
            }
        if (!found) kinds.emplace_back(kind, 1);
        // Enough to find the fault again; the seed and try number reproduce it.
        if (notes.size() < 20) notes.push_back(note);
    }
};

}  // namespace reliability
