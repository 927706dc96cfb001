/*
 * Feeds argument lists straight to the command-line parser within the test process and checks what
 * comes back. A good list must give a result whose ok() is true and whose options hold the values;
 * a bad one must give an error text with a known fragment in it. Two more tests call the helpers
 * that build numbered screenshot names and the usage text. The tests share no state, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include "app/options.hpp"

namespace {

using app::parse_command_line;

// Lets a test write its arguments as a braced list. The vector is a temporary that dies with the
// call, while the literals its views point at last for the whole program.
app::ParseResult parse(std::initializer_list<std::string_view> args) { return parse_command_line(std::vector<std::string_view>(args)); }

TEST(Options, GoodCommandLines) {
    auto r = parse({"--scene", "AREA2", "--headless", "--seconds", "2.5", "--seed", "42", "--input", "a.txt",
                    "--prefs", "/tmp/p.sqlite"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.scene, "AREA2");
    EXPECT_TRUE(r.options.headless);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    // An option that was not given stays unset instead of holding 0, so test it before
    // dereferencing it.
    EXPECT_FALSE(r.options.frames);
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_FALSE(r.options.start_shift);
    EXPECT_EQ(r.options.input_file, "a.txt");
    EXPECT_EQ(r.options.prefs_path, "/tmp/p.sqlite");

    // The --name=value form, mixed with values given as the next argument. The seed is the largest
    // 64-bit unsigned number, and -65 must be read as a value although it starts with a dash.
    r = parse({"--frames=120", "--screenshot=shot.png", "--screenshot-every", "10", "--seed=18446744073709551615",
               "--start-shift", "-65"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(*r.options.start_shift, -65);
    EXPECT_EQ(*r.options.frames, 120);
    EXPECT_EQ(r.options.screenshot, "shot.png");
    EXPECT_EQ(r.options.screenshot_every, 10);
    EXPECT_EQ(*r.options.seed, 18446744073709551615ull);
    // The first list turned this on; a new parse starts again from the defaults.
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.window_width, 1280);
    EXPECT_EQ(r.options.window_height, 720);

    r = parse({"--window", "720x1280"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.window_width, 720);
    EXPECT_EQ(r.options.window_height, 1280);

    r = parse({});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.options.scene.empty());

    r = parse({"--frames", "3", "-h"});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.options.help);
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> args;
        const char* fragment;
    };
    // The numbers sit just past a limit where there is one: 18446744073709551616 is one above the
    // largest seed and must be refused, not wrapped to 0. The zero interval comes with
    // --screenshot so that the number is its one fault.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"AREA2"}, "unexpected argument 'AREA2'"},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene="}, "scene name is empty"},
        {{"--frames", "0"}, "'0' is not a positive whole number of frames"},
        {{"--frames", "-3"}, "'-3' is not a positive whole number"},
        {{"--frames", "12x"}, "'12x' is not a positive whole number"},
        {{"--seconds", "abc"}, "'abc' is not a positive number of seconds"},
        {{"--seconds", "-1"}, "not a positive number of seconds"},
        {{"--seconds", "nan"}, "not a positive number of seconds"},
        {{"--seconds", "inf"}, "not a positive number of seconds"},
        {{"--seed", "-1"}, "'-1' is not a whole number"},
        {{"--seed", "18446744073709551616"}, "is not a whole number"},
        {{"--start-shift", "65"}, "'65' is not a whole number from -65 to 64"},
        {{"--start-shift", "-66"}, "'-66' is not a whole number from -65 to 64"},
        {{"--start-shift", "1.5"}, "is not a whole number from -65 to 64"},
        {{"--seconds", "1", "--frames", "5"}, "either --seconds or --frames"},
        {{"--scene", "A", "--scene", "B"}, "--scene is given more than once"},
        {{"--screenshot-every", "5"}, "--screenshot-every needs --screenshot"},
        {{"--screenshot-every", "0", "--screenshot", "a.png"}, "'0' is not a positive whole number"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--input", ""}, "file name is empty"},
        {{"--window", "800"}, "'800' is not a window size"},
        {{"--window", "800x"}, "is not a window size"},
        {{"--window", "10x600"}, "is not a window size"},
        {{"--window", "800x600x2"}, "is not a window size"},
        {{"--headless", "--window", "800x600"}, "--window needs the window"},
    };
    for (const Case& c : cases) {
        const auto r = parse_command_line(c.args);
        EXPECT_FALSE(r.ok()) << c.fragment;
        // A substring match, so the wording around the fragment can change freely.
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << "got: " << r.error;
    }
}

TEST(Options, NumberedScreenshots) {
    EXPECT_EQ(app::numbered_screenshot("shot.png", 50), "shot-000050.png");
    // The dot in the directory name must not be taken for the start of an extension.
    EXPECT_EQ(app::numbered_screenshot("out/run.1/shot.png", 7), "out/run.1/shot-000007.png");
    EXPECT_EQ(app::numbered_screenshot("out/run.1/shot", 7), "out/run.1/shot-000007.png");
    // An extension other than .png stays in the name, and the number and .png follow it.
    EXPECT_EQ(app::numbered_screenshot("shot.jpg", 3), "shot.jpg-000003.png");
    EXPECT_EQ(app::numbered_screenshot(".png", 1), ".png-000001.png");
}

TEST(Options, UsageNamesEveryOptionAndTheOpeningScene) {
    const std::string u = app::usage_text("payload", "Demo");
    // The value names matter: a bare --screenshot would also be found inside --screenshot-every.
    for (const char* opt : {"--help", "--scene NAME", "--headless", "--seconds S", "--frames N", "--seed N",
                            "--start-shift X", "--input FILE", "--prefs PATH", "--screenshot FILE", "--screenshot-every N"})
        EXPECT_NE(u.find(opt), std::string::npos) << opt;
    EXPECT_NE(u.find("default: Demo"), std::string::npos);
}

}  // namespace
