/*
 * Routes each message to the innermost live capture and then, unless that capture silences it, to
 * the installed sink or stderr. All of it shares one state object and one mutex, held for short
 * bookkeeping and released before a sink runs. Once-only warnings are checked against a set of
 * seen kinds first, then take the same route.
 */
#include "platform/core/log.hpp"

#include <cstdio>
#include <mutex>
#include <set>

namespace pf {
namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    LogCapture* capture = nullptr;  // innermost live capture
    std::set<std::string, std::less<>> seen_kinds;
};

// Built on the first call, so code running during static initialisation elsewhere can already log.
LogState& state() {
    static LogState s;
    return s;
}

const char* level_name(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "error";
}

void default_sink(LogLevel level, std::string_view text) {
    // A string_view need not end in a zero byte, so the precision bounds the read.
    std::fprintf(stderr, "[%s] %.*s\n", level_name(level), static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
}

}  // namespace

void log(LogLevel level, std::string_view text) {
    LogState& s = state();
    LogSink sink;
    {
        std::lock_guard lock(s.mutex);
        if (LogCapture* c = s.capture) {
            c->lines_.push_back(LogLine{level, std::string(text)});
            if (c->silence_) return;
        }
        // Copied under the lock: a set_log_sink on another thread cannot then replace the function
        // while it runs.
        sink = s.sink;
    }
    // The sink runs outside the lock so that it may log itself.
    if (sink) {
        sink(level, text);
    } else {
        default_sink(level, text);
    }
}

bool log_once(std::string_view kind, std::string_view text) {
    LogState& s = state();
    {
        // The lock must end before log(), which takes the same non-recursive mutex. A kind counts
        // as seen even when a capture silences its line.
        std::lock_guard lock(s.mutex);
        if (s.seen_kinds.find(kind) != s.seen_kinds.end()) return false;
        s.seen_kinds.emplace(kind);
    }
    log(LogLevel::Warning, text);
    return true;
}

void log_once_reset() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.seen_kinds.clear();
}

void set_log_sink(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

LogCapture::LogCapture(bool silence) : silence_(silence) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    outer_ = s.capture;
    s.capture = this;
}

LogCapture::~LogCapture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Captures are scoped, so the innermost one is normally the one ending; unlink it wherever it is.
    if (s.capture == this) {
        s.capture = outer_;
        return;
    }
    // Reached when an outer capture ends before an inner one: the inner capture then inherits this
    // one's outer link, so no dangling pointer stays in the chain.
    for (LogCapture* c = s.capture; c; c = c->outer_) {
        if (c->outer_ == this) {
            c->outer_ = outer_;
            return;
        }
    }
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one.
std::size_t LogCapture::count(std::string_view fragment) const {
    std::size_t n = 0;
    for (const LogLine& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace pf
