/*
 * Turns the argument list into an Options value or a single error message, and builds the help
 * text and the numbered screenshot names. The argc/argv overload gathers views of the arguments
 * and passes them to the main parser. That parser walks them once, looks each name up in kFlags or
 * kValued, and checks each value as it stores it. Rules that involve several options wait until
 * the walk is over, so the order of options on the command line does not matter to them. The first
 * problem found ends the parse.
 */
#include "app/options.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

namespace app {
namespace {

// Accepts the text only if from_chars consumes all of it: "12" passes, while "12a", " 12" and
// "+12" fail. A number too large for 64 bits fails through `ec`. A minus sign is accepted, so
// callers check the range.
bool parse_int(std::string_view text, std::int64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// Refuses any sign up front. 18446744073709551615 is the largest value that fits; one more comes
// back as out of range and fails.
bool parse_uint(std::string_view text, std::uint64_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// from_chars also reads "inf" and "nan", which the isfinite test turns away; forms such as "1e3"
// are accepted.
bool parse_double(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Options that take a value, and flags.
const std::set<std::string_view> kValued = {"--scene", "--seconds", "--frames", "--seed", "--start-shift", "--input",
                                            "--prefs", "--screenshot", "--screenshot-every", "--window"};
// A new option needs its name in one of these two sets and a branch in the parser. A valued name
// without a branch would be accepted and then ignored.
const std::set<std::string_view> kFlags = {"--help", "-h", "--headless"};

}  // namespace

// The views must stay valid for the length of the call only: text that is kept is copied into the
// strings of Options.
ParseResult parse_command_line(const std::vector<std::string_view>& args) {
    ParseResult r;
    Options& o = r.options;
    std::set<std::string> seen;
    // Returns a copy of the result with the options read so far still in it, so callers must test
    // ok() before using them.
    auto fail = [&](std::string msg) {
        r.error = std::move(msg);
        return r;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inline_value;
        // Splits at the first '=', so "--input=a=b" gives the value "a=b". Arguments with a single
        // dash are not split: "-h=1" ends up as an unknown option.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inline_value = arg.substr(eq + 1);
        }
        // Flags are handled before the duplicate check, so repeating one is harmless.
        if (kFlags.count(name)) {
            if (inline_value) return fail("option " + std::string(name) + " takes no value");
            if (name == "--headless") {
                o.headless = true;
            } else {
                o.help = true;
            }
            continue;
        }
        if (!kValued.count(name)) {
            if (arg.starts_with("-")) return fail("unknown option '" + std::string(arg) + "'");
            return fail("unexpected argument '" + std::string(arg) + "' (options start with --)");
        }
        // Besides catching repeats, `seen` records which valued options were given; the --window
        // check at the end depends on it.
        if (!seen.insert(std::string(name)).second)
            return fail("option " + std::string(name) + " is given more than once");
        std::string_view value;
        if (inline_value) {
            value = *inline_value;
        } else {
            if (i + 1 >= args.size()) return fail("option " + std::string(name) + " needs a value");
            // Takes the next argument whatever it looks like, which lets "--start-shift -5" work,
            // and moves `i` past it so it is not read as an option.
            value = args[++i];
        }
        const std::string shown = "option " + std::string(name) + ": ";

        if (name == "--scene") {
            if (value.empty()) return fail(shown + "the scene name is empty");
            o.scene = value;
        } else if (name == "--seconds") {
            double s = 0;
            if (!parse_double(value, s) || s <= 0.0)
                return fail(shown + "'" + std::string(value) + "' is not a positive number of seconds");
            o.seconds = s;
        } else if (name == "--frames") {
            std::int64_t n = 0;
            if (!parse_int(value, n) || n <= 0)
                return fail(shown + "'" + std::string(value) + "' is not a positive whole number of frames");
            o.frames = n;
        } else if (name == "--seed") {
            std::uint64_t n = 0;
            if (!parse_uint(value, n))
                return fail(shown + "'" + std::string(value) + "' is not a whole number from 0 to 18446744073709551615");
            o.seed = n;
        } else if (name == "--start-shift") {
            std::int64_t n = 0;
            // The range is checked on the 64-bit value, so the cast to int below cannot lose
            // anything.
            if (!parse_int(value, n) || n < kMinStartShift || n > kMaxStartShift)
                return fail(shown + "'" + std::string(value) + "' is not a whole number from " +
                            std::to_string(kMinStartShift) + " to " + std::to_string(kMaxStartShift));
            o.start_shift = static_cast<int>(n);
        } else if (name == "--input") {
            if (value.empty()) return fail(shown + "the file name is empty");
            o.input_file = value;
        } else if (name == "--prefs") {
            if (value.empty()) return fail(shown + "the path is empty");
            o.prefs_path = value;
        } else if (name == "--screenshot") {
            if (value.empty()) return fail(shown + "the file name is empty");
            o.screenshot = value;
        } else if (name == "--window") {
            // Splits at the first lowercase 'x': "1280x720" gives 1280 and 720, while "1280x720x2"
            // fails because "720x2" is not a number. An empty side, as in "x720", fails too.
            const auto x = value.find('x');
            std::int64_t w = 0, h = 0;
            if (x == std::string_view::npos || !parse_int(value.substr(0, x), w) || !parse_int(value.substr(x + 1), h) ||
                w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide)
                return fail(shown + "'" + std::string(value) + "' is not a window size WIDTHxHEIGHT from " +
                            std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide) + " pixels");
            o.window_width = static_cast<int>(w);
            o.window_height = static_cast<int>(h);
        } else if (name == "--screenshot-every") {
            std::int64_t n = 0;
            if (!parse_int(value, n) || n <= 0)
                return fail(shown + "'" + std::string(value) + "' is not a positive whole number of frames");
            o.screenshot_every = n;
        }
    }

    // Help skips the combination checks below, so "--help --seconds 1 --frames 5" still shows the
    // text.
    if (o.help) return r;
    // frame_limit() would silently prefer the frames if both got through.
    if (o.seconds && o.frames) return fail("give either --seconds or --frames, not both");
    if (o.screenshot_every > 0 && o.screenshot.empty())
        return fail("--screenshot-every needs --screenshot FILE (the name the shots are numbered after)");
    // The window size has defaults in Options, so its value cannot tell whether --window was
    // given; `seen` can.
    if (o.headless && seen.count("--window")) return fail("--window needs the window: drop --headless");
    if (o.headless && !o.screenshot.empty())
        return fail("--screenshot needs the window: drop --headless (where no display exists, run under xvfb-run)");
    return r;
}

ParseResult parse_command_line(int argc, char** argv) {
    std::vector<std::string_view> args;
    // Starts at 1 to leave out the program's name. The views point into argv, which outlives the
    // call.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse_command_line(args);
}

// The program name and the opening scene are passed in, but the other defaults and ranges are
// written out by hand, such as -65 to 64, 600 s and 1280x720. They have to be changed here
// whenever the constants or the defaults in Options change.
std::string usage_text(std::string_view program, std::string_view opening_scene) {
    std::string s;
    s += "Usage: " + std::string(program) + " [options]\n\n";
    s += "Plays the game in a window, or runs it without one (--headless).\n\n";
    s += "Options:\n";
    s += "  --help                 show this text and exit\n";
    s += "  --scene NAME           the scene to start in (default: " + std::string(opening_scene) + ")\n";
    s += "  --headless             no window, no sound: step frames of 0.02 s, print the log and,\n"
         "                         when a level ends, the texts of its statistics screen\n";
    s += "  --seconds S            stop after S seconds of frames (0.02 s each)\n";
    s += "  --frames N             stop after N frames\n";
    s += "                         (headless without either: until the game quits or a level ends,\n"
         "                          at most 600 s)\n";
    s += "  --seed N               seed of the game's random generator (default: 1 headless, the clock\n"
         "                         in the window)\n";
    s += "  --start-shift X        fix the bomber's random sideways start shift at X (-65 to 64), so that\n"
         "                         a scripted flight starts where it was written for; every other\n"
         "                         draw stays as the seed makes it\n";
    s += "  --input FILE           play an input script (see README: \"Input scripts\")\n";
    s += "  --prefs PATH           the preference store file (default: $PAYLOAD_PREFS, else\n"
         "                         $XDG_DATA_HOME/payload/prefs.sqlite)\n";
    s += "  --window WxH           the window's size when it opens (default: 1280x720)\n";
    s += "  --screenshot FILE      write a PNG of the window after the run\n";
    s += "  --screenshot-every N   ... and every N frames instead, numbered: FILE-000050.png\n\n";
    s += "Exit status: 0 on a normal end, 2 for bad arguments, an unknown scene or a bad input script,\n"
         "1 when the window or the content cannot be set up.\n";
    return s;
}

std::string numbered_screenshot(const std::string& file, std::int64_t frame) {
    // The longest result is the dash, the 20 characters of the lowest 64-bit value and the
    // terminator, 22 in all. Six digits is a minimum width: frame 1234567 gives "-1234567".
    char num[32];
    std::snprintf(num, sizeof num, "-%06lld", static_cast<long long>(frame));
    // The number goes before the ".png" extension; a name without it gets it, since the shots are PNGs.
    const std::string_view ext = ".png";
    const auto slash = file.find_last_of('/');
    // Where the name starts after the last slash, so that the length test below looks at the file
    // name without its directories.
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    // Needs at least one character ahead of the extension: "out/.png" counts as a bare name and
    // becomes "out/.png-000050.png".
    if (file.size() > base + ext.size() && file.ends_with(ext))
        return file.substr(0, file.size() - ext.size()) + num + std::string(ext);
    // "shot" becomes "shot-000050.png" and "shot.jpg" becomes "shot.jpg-000050.png".
    return file + num + std::string(ext);
}

}  // namespace app
