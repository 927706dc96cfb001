// The real executable's command line: help, and exit status 2 with a message for what is wrong.
#include <gtest/gtest.h>

#include "app/run_payload.hpp"

namespace {

using testing_app::run_payload;
using testing_app::TempDir;

TEST(Cli, HelpExplainsTheCommandLine) {
    TempDir dir;
    const auto r = run_payload({"--help"}, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Usage: payload"), std::string::npos);
    // The value's placeholder N is part of the match, so the help has to show that the option
    // takes a number, not just name it.
    EXPECT_NE(r.out.find("--screenshot-every N"), std::string::npos);
}

TEST(Cli, BadArgumentsExitTwoWithAMessage) {
    TempDir dir;
    const std::string prefs = (dir / "prefs.sqlite").string();
    // Nothing in the test creates this file, so the path names a script that cannot be opened.
    const std::string missing_script = (dir / "no-such-script.txt").string();
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // A row pairs the arguments with a piece of the expected message, which quotes the offending
    // value where there is one: "--frames ten" must give back 'ten'.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--frames", "ten", "--headless"}, "'ten' is not a positive whole number of frames"},
        {{"--headless", "--screenshot", "x.png"}, "--screenshot needs the window"},
        {{"--headless", "--prefs", prefs, "--scene", "NoSuchScene"}, "unknown scene 'NoSuchScene'"},
        {{"--headless", "--prefs", prefs, "--input", missing_script}, "cannot read the input script"},
    };
    for (const Case& c : cases) {
        // The rows share one folder, and the checks below are EXPECTs, so a failing row does not
        // stop the later ones.
        const auto r = run_payload(c.args, dir);
        EXPECT_EQ(r.status, 2) << c.fragment << "\nstdout: " << r.out << "\nstderr: " << r.err;
        // The message must be on stderr; the same words on stdout would not pass.
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << "stderr: " << r.err;
    }
}

}  // namespace
