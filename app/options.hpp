#pragma once
// The command line of the game executable. Parsing never exits or prints: it returns the options or
// a message that says what is wrong (the caller prints it and exits with status 2).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Exit status for bad arguments, an unknown scene or a bad input script.
inline constexpr int kUsageError = 2;
// Exit status when another game is running on the same preference store.
inline constexpr int kStoreInUse = 3;
// The sides a --window size may have, in pixels.
inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 16384;
// The bomber's sideways start shifts a --start-shift may fix (those a level can draw).
inline constexpr int kMinStartShift = -65;
inline constexpr int kMaxStartShift = 64;

struct Options {
    bool help = false;
    std::string scene;                 // empty: the build's opening scene
    bool headless = false;
    std::optional<double> seconds;     // run length in game-loop seconds (frames of 0.02 s)
    std::optional<std::int64_t> frames;
    std::optional<std::uint64_t> seed;
    std::optional<int> start_shift;    // fixes the bomber's random sideways start shift (replays)
    std::string input_file;            // input script
    std::string prefs_path;            // preference store file; empty: the default place
    std::string screenshot;            // PNG file written after the run (or every N frames)
    std::int64_t screenshot_every = 0; // 0: once, after the run
    int window_width = 1280;           // the window's size at opening (--window WxH)
    int window_height = 720;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
    bool ok() const { return error.empty(); }
};

ParseResult parse_command_line(const std::vector<std::string_view>& args);
ParseResult parse_command_line(int argc, char** argv);

// What `--help` prints.
std::string usage_text(std::string_view program, std::string_view opening_scene);

// The file name of the screenshot taken at `frame` when shots repeat: "shot.png" -> "shot-000050.png".
std::string numbered_screenshot(const std::string& file, std::int64_t frame);

}  // namespace app
