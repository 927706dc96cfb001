// Headless runs of the real executable: a scripted run is a pure function of its arguments, and the
// end-of-level texts are printed.
#include <gtest/gtest.h>

#include <fstream>

#include "app/run_payload.hpp"
#include "app/store_dump.hpp"

namespace {

using testing_app::dump_store;
using testing_app::run_payload;
using testing_app::TempDir;

const std::string kDemoScript = std::string(PAYLOAD_SOURCE_DIR) + "/content/input/demo.txt";

TEST(Headless, ScriptedRunIsDeterministic) {
    TempDir dir;
    // Only the store's name differs between the two runs. Each starts on its own new file, so the
    // second can't read totals the first one saved.
    auto args = [&](const char* store) {
        return std::vector<std::string>{"--headless", "--scene", "Demo", "--seconds", "12", "--seed", "77",
                                        "--input", kDemoScript, "--prefs", (dir / store).string()};
    };
    const auto a = run_payload(args("a.sqlite"), dir);
    const auto b = run_payload(args("b.sqlite"), dir);
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    // Stdout must match to the byte, so a store path or wall-clock time printed there would fail
    // this.
    EXPECT_EQ(a.out, b.out);
    const std::string store_a = dump_store(dir / "a.sqlite");
    EXPECT_EQ(store_a, dump_store(dir / "b.sqlite"));
    // The script's three button taps reached the game and its store.
    EXPECT_NE(a.out.find("Taps: 3\n"), std::string::npos) << a.out;
    EXPECT_NE(store_a.find("DemoTaps|"), std::string::npos) << store_a;
    // 600 frames over 12 s is a fixed step of 0.02 s a frame.
    EXPECT_NE(a.out.find("== run end: frames done; scene Demo, 600 frames, 12 s of game time"), std::string::npos)
        << a.out;
}

TEST(Headless, LevelEndPrintsTheStatisticsTextsAndEndsAnOpenRun) {
    TempDir dir;
    // No --seconds or --frames is given, so the run has to stop by the level's own end: 501 frames
    // x 0.02 s = 10.02 s.
    const auto r = run_payload({"--headless", "--scene", "Demo", "--prefs", (dir / "p.sqlite").string()}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    // The demo ends itself after 10 s; its texts are printed without markup.
    const std::string expected =
        "== level end: Demo at 10.02 s (frame 501)\n"
        "DEMO COMPLETED\n"
        "Taps: 0\n"
        "Taps in all runs: 0\n"
        "Name: -\n"
        "== end of statistics\n"
        "== run end: level ended; scene Demo, 501 frames, 10.02 s of game time\n";
    // Searched as one block, so the order of the lines counts and nothing may be printed between
    // them.
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}

TEST(Headless, BadInputScriptExitsTwoNamingTheLine) {
    TempDir dir;
    const auto script = dir / "bad.txt";
    std::ofstream(script) << "0.5 tap-ui PlayButton\n1.0 fly 3 4\n";
    const auto r = run_payload({"--headless", "--prefs", (dir / "p.sqlite").string(), "--input", script.string()}, dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("input script '" + script.string() + "'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("== run end"), std::string::npos) << "the run must not start";
}

}  // namespace
