/*
 * Passes each line to stderr, to the recorded entries and to the sinks, in that order; echo and
 * recording can each be switched off on their own.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void Log::write(LogLevel level, std::string_view text) {
    if (echo_) {
        const char tag = level == LogLevel::Info ? 'I' : level == LogLevel::Warning ? 'W' : 'E';
        // A string_view need not end in a null character, so the length is passed explicitly.
        std::fprintf(stderr, "[%c] %.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    if (recording_) entries_.push_back({level, std::string(text)});
    // Index loop: a sink may add or remove sinks.
    for (std::size_t i = 0; i < sinks_.size(); ++i) {
        // Works on a copy, since a sink that adds or removes sinks may move or destroy the stored
        // function during its own call.
        const Sink sink = sinks_[i].sink;
        sink(level, text);
    }
}

int Log::addSink(Sink sink) {
    sinks_.push_back({nextSinkId_, std::move(sink)});
    return nextSinkId_++;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](const SinkEntry& s) { return s.id == id; });
}

bool Log::contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.text.find(text) != std::string::npos;
    });
}

}  // namespace engine
