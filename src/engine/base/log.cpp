// Log implementation: a mutex-guarded sink so worker threads can log too.
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>

namespace flail {
namespace {
// Sends log lines to one process-wide sink, or to stderr while none is set. The mutex, sink and
// level are function-local statics, built on first use, so logging works even during static
// initialisation. LogCapture swaps in a sink that collects lines and puts the former one back when
// it ends.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& minLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
} // namespace

const char* Log::levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "INFO";
    case LogLevel::Warning:
        return "WARN";
    case LogLevel::Error:
        return "ERROR";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view message) {
    // Held while the sink runs, so a sink must not log or call setSink: the mutex is not
    // recursive.
    std::lock_guard lock(logMutex());
    // Filtered before the sink, so a LogCapture misses these lines too.
    if (static_cast<int>(level) < static_cast<int>(minLevel())) return;
    if (currentSink()) {
        currentSink()(level, message);
        return;
    }
    std::fprintf(stderr, "[flail] %s %.*s\n", levelName(level), static_cast<int>(message.size()),
                 message.data());
}

void Log::info(std::string_view message) {
    write(LogLevel::Info, message);
}
void Log::warning(std::string_view message) {
    write(LogLevel::Warning, message);
}
void Log::error(std::string_view message) {
    write(LogLevel::Error, message);
}

// An empty sink restores stderr output. Once this returns, the old sink is no longer running in
// any thread.
Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(logMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void Log::setMinLevel(LogLevel level) {
    std::lock_guard lock(logMutex());
    minLevel() = level;
}

LogCapture::LogCapture() {
    // The sink runs under the log mutex, so appending here needs no lock of its own.
    previous_ = Log::setSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

// Captures must end in reverse order of creation, as each restores the sink it replaced.
LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
}

// Matches the exact level; an empty needle counts every line of it.
int LogCapture::count(LogLevel level, std::string_view needle) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(needle) != std::string::npos) ++n;
    return n;
}

} // namespace flail
