/*
 * Takes parsed options through one complete run and turns the outcome into an exit status. run()
 * installs the log sink, has set_up() fill a Session, then hands that Session to either the
 * headless or the window loop. Both loops advance the game in fixed steps of kFrameSeconds and
 * finish with quit() and the closing report. The level-end listener reaches the loops through
 * Session::ended, which the headless loop reads. The game is destroyed before the sink is removed,
 * and both must happen while `out` is still alive.
 */
#include "app/host.hpp"

#include <SDL.h>

#include <cmath>
#include <ctime>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "content/content.hpp"
#include "content/test_hooks.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/host/key_bindings.hpp"
#include "platform/host/level_end.hpp"
#include "platform/input/input.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/rendering.hpp"
#include "platform/render/screen.hpp"
#include "platform/scene/layout.hpp"
#include "platform/ui/rich_text.hpp"
#include "platform/viewer/viewer.hpp"

#ifndef PAYLOAD_OPENING_SCENE
// The build can define this macro to open with another scene; the name still has to pass the
// has_scene() check in set_up().
#define PAYLOAD_OPENING_SCENE "Opening"
#endif

namespace app {
namespace {

constexpr double kFrameSeconds = 0.02;
// A headless run without --seconds or --frames stops at the latest after this many frames (600 s).
constexpr std::int64_t kHeadlessFrameCap = 30000;

// The switch has no default, so a value outside the three levels falls through to an empty prefix.
const char* level_prefix(pf::LogLevel l) {
    switch (l) {
    case pf::LogLevel::Info: return "[info] ";
    case pf::LogLevel::Warning: return "[warning] ";
    case pf::LogLevel::Error: return "[error] ";
    }
    return "";
}

// Gives the run length in frames, or -1 when neither option is set; the loops treat a limit that
// is not above 0 as no limit.
std::int64_t frame_limit(const Options& o) {
    if (o.frames) return *o.frames;
    // Part frames round up: 0.05 s is 2.5 frames and gives 3. The 1e-9 absorbs division error, as
    // 0.14 / 0.02 comes out just above 7 and would otherwise become 8. The minimum of 1 keeps a
    // tiny positive time from turning into 0, which would mean no limit.
    if (o.seconds) return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(*o.seconds / kFrameSeconds - 1e-9)));
    return -1;
}

void print_level_end(std::ostream& out, const pf::LevelEnd& e) {
    out << "== level end: " << e.scene << " at " << pf::format_number(e.game_time) << " s (frame " << e.frame
        << ")\n";
    for (const std::string& t : e.texts) out << pf::strip_rich_text(t) << '\n';
    out << "== end of statistics\n";
    out.flush();
}

// Everything a run needs, whichever way it is shown.
struct Session {
    std::unique_ptr<pf::Game> game;
    std::string scene;
    // -1 until set_up() stores the result of frame_limit().
    std::int64_t limit = -1;
    bool ended = false;  // a level end was reported
};

// Builds the game for the options; returns 0 when the run can start, else the exit status.
int set_up(const Options& o, Session& s, std::ostream& out, std::ostream& err) {
    s.game = o.prefs_path.empty() ? std::make_unique<pf::Game>(pf::PrefStore::default_path())
                                  : std::make_unique<pf::Game>(o.prefs_path);
    pf::Game& game = *s.game;
    // Tested before anything else is done with the game, so a run refused here has loaded no
    // content and no scene.
    if (game.prefs().state() == pf::PrefStore::State::InUse) {
        // One game owns a store at a time: a second one on the same file would lose the first one's
        // progress (or its own) when they both save.
        const long owner = game.prefs().owner();
        err << "payload: another game" << (owner > 0 ? " (process " + std::to_string(owner) + ")" : std::string())
            << " is running on the preference store " << game.prefs().path().string()
            << "; close it first, or give this one another file with --prefs\n";
        return kStoreInUse;
    }
    if (o.seed) {
        game.random().seed(*o.seed);
    } else if (!o.headless) {
        // The window takes a seed from the clock, in whole seconds. A headless run without --seed
        // does not touch the generator, so it keeps its built-in starting state.
        game.random().seed(static_cast<std::uint64_t>(std::time(nullptr)));
    }

    if (o.start_shift) content::fix_start_shift(game, *o.start_shift);

    std::vector<pf::InputAction> script;
    // Read and parsed ahead of the content, so a bad script fails early; it is handed to Input at
    // the end, once the scene has loaded.
    if (!o.input_file.empty()) {
        std::ifstream in(o.input_file, std::ios::binary);
        if (!in) {
            err << "payload: cannot read the input script '" << o.input_file << "'\n";
            return kUsageError;
        }
        std::ostringstream text;
        text << in.rdbuf();
        if (auto problem = pf::parse_input_script(text.str(), script)) {
            err << "payload: input script '" << o.input_file << "': " << *problem << '\n';
            return kUsageError;
        }
    }

    // Types, clips, templates and scenes; bad content data stops here with a message.
    try {
        pf::register_render_types();
        pf::register_audio_types();
        pf::register_particle_types();
        std::string clip_error;
        if (!pf::load_clip_table(pf::content_path("audio/clips.json"), &clip_error)) {
            err << "payload: " << clip_error << '\n';
            return 1;
        }
        content::register_all(game);
    } catch (const pf::ContentError& e) {
        err << "payload: bad content: " << e.what() << '\n';
        return 1;
    }

    s.scene = o.scene.empty() ? opening_scene() : o.scene;
    // Can be tested no earlier than this, because register_all() above is what makes the scenes
    // known to the game.
    if (!game.has_scene(s.scene)) {
        err << "payload: unknown scene '" << s.scene << "'\n";
        return kUsageError;
    }

    // The listener keeps references to `out` and `s`, so both must outlive the game; run() ensures
    // this by resetting the game while they are still in scope. It is set before the scene loads,
    // so that no report can come ahead of it.
    game.system<pf::LevelEndReport>().set_listener([&out, &s](const pf::LevelEnd& e) {
        print_level_end(out, e);
        s.ended = true;
    });
    game.system<pf::KeyBindings>();
    // Touch and UI positions refer to the game's screen (1920 x 1080 headless; the window's size).
    const pf::Screen& screen = game.system<pf::Screen>();
    game.system<pf::Input>().set_screen_size(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    s.limit = frame_limit(o);
    try {
        if (!game.load_scene_now(s.scene)) {
            err << "payload: the scene '" << s.scene << "' could not be loaded\n";
            return 1;
        }
    } catch (const pf::ContentError& e) {
        err << "payload: bad content: " << e.what() << '\n';
        return 1;
    }
    if (!script.empty()) game.system<pf::Input>().script(script);
    return 0;
}

// Reads the clock and the active scene from the game, so it has to be called while s.game still
// exists.
void print_run_end(std::ostream& out, const Session& s, const char* why) {
    const pf::Time& t = s.game->time();
    out << "== run end: " << why << "; scene " << s.game->active_scene() << ", " << t.frame << " frames, "
        << pf::format_number(t.time) << " s of game time\n";
    out.flush();
}

int run_headless(const Options& o, Session& s, std::ostream& out) {
    pf::Game& game = *s.game;
    // With no limit asked for, the cap of 30000 frames * 0.02 s = 600 s ends a run in which the
    // game neither quits nor ends a level.
    const std::int64_t limit = s.limit > 0 ? s.limit : kHeadlessFrameCap;
    const char* why = s.limit > 0 ? "frames done" : "time cap reached";
    for (std::int64_t f = 0; f < limit; ++f) {
        game.step_frame(kFrameSeconds);
        if (game.quit_requested()) {
            why = "the game quit";
            break;
        }
        // A level end stops the run only when no length was given; with --frames or --seconds the
        // stepping goes on to the limit.
        if (s.ended && s.limit <= 0) {
            why = "level ended";
            break;
        }
    }
    (void)o;
    game.quit();
    print_run_end(out, s, why);
    return 0;
}

int run_window(const Options& o, Session& s, std::ostream& out, std::ostream& err) {
    pf::Game& game = *s.game;
    // A local that refers to the game: it is gone when this function returns, before run()
    // destroys the game.
    pf::viewer::Viewer viewer(game);
    std::string error;
    if (!viewer.open(o.window_width, o.window_height, error)) {
        err << "payload: " << error << " (without a display use --headless, or run under xvfb-run)\n";
        SDL_Quit();
        return 1;
    }
    const char* why = "window closed";
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 next = SDL_GetPerformanceCounter();
    bool running = true;
    int status = 0;
    while (running) {
        // Events are polled ahead of the step, so the step can see this frame's input. A false
        // result leaves the loop at once and `why` keeps its first value.
        if (!viewer.poll_events()) break;
        game.step_frame(kFrameSeconds);
        if (game.quit_requested()) {
            why = "the game quit";
            running = false;
        }
        const auto frame = static_cast<std::int64_t>(game.time().frame);
        // Checked after the quit request, so when both fall on one frame the reason reported is
        // "frames done".
        if (s.limit > 0 && frame >= s.limit) {
            why = "frames done";
            running = false;
        }
        viewer.draw(static_cast<float>(kFrameSeconds));
        // With N = 50 this holds at frames 50, 100 and so on. The test for > 0 comes first because
        // a remainder by 0 is undefined.
        const bool every = o.screenshot_every > 0 && frame % o.screenshot_every == 0;
        // Relies on `running` having been cleared above, which is why the end conditions are
        // tested before drawing and do not break out of the loop.
        const bool last = !running && !o.screenshot.empty() && o.screenshot_every == 0;
        if (every || last) {
            const std::string file = every ? numbered_screenshot(o.screenshot, frame) : o.screenshot;
            if (viewer.screenshot(file, error)) {
                out << "== screenshot " << file << " (frame " << frame << ")\n";
            } else {
                err << "payload: " << error << '\n';
                // A failed shot does not stop the run, but the exit status becomes 1 even if later
                // shots succeed.
                status = 1;
            }
        }
        viewer.show();

        // Frames of 0.02 s paced to real time; a machine that falls behind does not try to catch up.
        next += static_cast<Uint64>(kFrameSeconds * static_cast<double>(freq));
        // `next` is an absolute deadline moved on by one frame each time, so small errors in the
        // delays do not add up.
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < next) {
            // Multiplied before dividing to keep the milliseconds: at 10,000,000 ticks a second,
            // 150,000 ticks left give 15 ms.
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
        } else if (now - next > freq / 10) {
            // Being more than a tenth of a second late restarts the schedule from now. A smaller
            // lag keeps the deadline, and the following frames wait less until they meet it.
            next = now;
        }
    }
    game.quit();
    print_run_end(out, s, why);
    viewer.close();
    SDL_Quit();
    return status;
}

}  // namespace

const char* opening_scene() { return PAYLOAD_OPENING_SCENE; }

int run(const Options& o, std::ostream& out, std::ostream& err) {
    // Installed before set_up() so that messages from building the game and loading content are
    // written too. It holds `out` by reference.
    pf::set_log_sink([&out](pf::LogLevel level, std::string_view text) {
        out << level_prefix(level) << text << '\n';
    });
    Session s;
    int status = set_up(o, s, out, err);
    if (status == 0) status = o.headless ? run_headless(o, s, out) : run_window(o, s, out, err);
    out.flush();
    // Destroyed explicitly while the sink is still in place, so what the game logs on its way out
    // still has somewhere to go.
    s.game.reset();
    // Removes the lambda, whose reference to `out` must not be used after this function returns.
    pf::set_log_sink({});
    return status;
}

}  // namespace app
