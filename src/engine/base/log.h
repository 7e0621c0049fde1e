// Log: the one diagnostic channel of the game, three levels, one line per message.
// Lines go to stderr as "[flail] LEVEL message"; tests can capture them with a sink.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace flail {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Writes one line. Safe from any thread (lines never interleave).
    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(LogLevel level, std::string_view message);

    /// Replaces where lines go (nullptr restores stderr). Returns the previous sink.
    static Sink setSink(Sink sink);
    /// Lines below this level are dropped (default Info).
    static void setMinLevel(LogLevel level);
    static const char* levelName(LogLevel level);
};

/// Collects log lines while alive; for tests that check a failure was reported.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    /// Number of lines at `level` whose text contains `needle` (empty matches all).
    int count(LogLevel level, std::string_view needle = {}) const;
    bool has(LogLevel level, std::string_view needle = {}) const { return count(level, needle) > 0; }
    void clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

} // namespace flail
