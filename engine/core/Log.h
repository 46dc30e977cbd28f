#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's debug log. Lines go to every sink; tests capture them with a recording sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Returns an id for removeSink.
    int addSink(Sink sink);
    void removeSink(int id);

    // Keeps every line in memory (tests and the play-script "expect log" command).
    void setRecording(bool on) { recording_ = on; }
    const std::vector<LogEntry>& entries() const { return entries_; }
    bool contains(std::string_view text) const;
    void clearEntries() { entries_.clear(); }

    // Writes lines to stderr as "[I] text" (on by default; tests turn it off).
    void setEcho(bool on) { echo_ = on; }

private:
    struct SinkEntry {
        int id;
        Sink sink;
    };
    std::vector<SinkEntry> sinks_;
    std::vector<LogEntry> entries_;
    int nextSinkId_ = 1;
    bool recording_ = false;
    bool echo_ = true;
};

}  // namespace engine
