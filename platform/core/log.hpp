#pragma once
// Engine log: one line per message, with a level. Tests capture (and silence) expected lines.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

void log(LogLevel level, std::string_view text);
inline void log_info(std::string_view text) { log(LogLevel::Info, text); }
inline void log_warning(std::string_view text) { log(LogLevel::Warning, text); }
inline void log_error(std::string_view text) { log(LogLevel::Error, text); }

// Logs `text` as a warning only the first time `kind` is seen (the "first miss of each kind" rule).
// Returns true when it logged. The set of seen kinds is cleared by log_once_reset (at scene load).
bool log_once(std::string_view kind, std::string_view text);
void log_once_reset();

// Where lines go when nothing captures them. Default: stderr, "[info] ...", "[warning] ...", "[error] ...".
using LogSink = std::function<void(LogLevel, std::string_view)>;
void set_log_sink(LogSink sink);  // empty sink restores the default

// While alive, every line is recorded here; with silence=true it is not passed on to the sink.
// Captures nest: the innermost one records.
class LogCapture {
public:
    explicit LogCapture(bool silence = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    std::size_t count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    friend void log(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
    bool silence_;
    LogCapture* outer_;
};

}  // namespace pf
