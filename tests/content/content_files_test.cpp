// The content folder: every layout file checks out, and every scene it registers builds.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "content/DemoControl.hpp"
#include "content/content.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/layout.hpp"
#include "platform/video/video_player.hpp"

namespace {

// The content root and the file walk both start from this path. The validating test relies on that
// when it compares a found file with content_dir() / "audio" / "clips.json": path equality
// compares the text of the paths, so both sides need the same prefix.
std::filesystem::path content_dir() { return std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content"; }

// The iterator visits files in no specified order, so nothing may depend on their sequence. The
// extension match is case-sensitive.
std::vector<std::filesystem::path> layout_files() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(content_dir()))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    return files;
}

TEST(ContentFiles, EveryLayoutFileValidates) {
    pf::set_content_root(content_dir());
    pf::Game game;
    ASSERT_NO_THROW(content::register_all(game));
    const auto files = layout_files();
    // Without this check a folder holding no .json file would pass, since the loop below would
    // have nothing to fail on.
    ASSERT_FALSE(files.empty());
    // Every data file has its own reader; a file that none reads is an error too.
    for (const auto& f : files) {
        SCOPED_TRACE(f.string());
        // Only the name of the immediate parent folder counts. A file scenes/a.json goes to the
        // layout validator, while scenes/old/a.json has the folder name "old" and ends in the
        // failure branch.
        const std::string folder = f.parent_path().filename().string();
        std::string error;
        if (folder == "scenes" || folder == "templates") {
            try {
                pf::validate_layout(game, f);
            } catch (const pf::ContentError& e) {
                // Recording the error instead of letting it escape keeps the loop going, so one
                // run reports every layout that throws a ContentError.
                ADD_FAILURE() << e.what();
            }
        } else if (f == content_dir() / "audio" / "clips.json") {
            EXPECT_TRUE(pf::load_clip_table(f, &error)) << error;
        } else if (f == content_dir() / "video" / "clips.json") {
            EXPECT_TRUE(pf::load_video_table(f, &error)) << error;
        } else {
            ADD_FAILURE() << "no reader checks this content file";
        }
    }
}

TEST(ContentFiles, DemoSceneBuildsWithoutErrors) {
    pf::set_content_root(content_dir());
    pf::Game game;
    content::register_all(game);
    pf::LogCapture log;
    ASSERT_TRUE(game.load_scene_now(content::kDemoScene));
    game.step_seconds(1.0);
    for (const auto& line : log.lines()) EXPECT_NE(line.level, pf::LogLevel::Error) << line.text;
    for (const char* name : {"Ground", "Crate", "Tower", "HUD", "HUD/Title", "PlayButton", "NameField", "DemoControl"})
        EXPECT_NE(game.find(name), nullptr) << name;
}

}  // namespace

namespace {

TEST(DemoScene, TapOnTheButtonCountsAndTypingGreets) {
    pf::set_content_root(content_dir());
    pf::Game game;
    // The first of the two taps brings the stored count to INT_MAX and the second must leave it
    // there, where a plain increment would overflow the int. The component's own Taps still
    // reaches 2.
    game.prefs().set_int("DemoTaps", INT_MAX - 1);  // the count of all runs stops at its top
    content::register_all(game);
    ASSERT_TRUE(game.load_scene_now(content::kDemoScene));
    game.step_frame();
    auto& input = game.system<pf::Input>();
    std::vector<pf::InputAction> script;
    // A result that tests true means that parsing failed, hence ASSERT_FALSE. The third tap
    // matters later: it gives NameField the focus that focused_input() is expected to report.
    ASSERT_FALSE(pf::parse_input_script("0.1 tap-ui PlayButton\n0.2 tap-ui PlayButton\n0.3 tap-ui NameField\n", script));
    input.script(script);
    // Half a second covers the last scripted action, at 0.3 s.
    game.step_seconds(0.5);
    auto* control = game.find("DemoControl")->get_component<content::DemoControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Taps, 2);
    auto* counter = game.find("HUD/Counter")->get_component<pf::Text>();
    EXPECT_EQ(counter->shown_text(), "Taps: 2");
    EXPECT_EQ(game.prefs().get_int("DemoTaps"), INT_MAX);
    auto& events = game.system<pf::EventSystem>();
    ASSERT_NE(events.focused_input(), nullptr);
    // No frame is stepped between typing and the check of the title, so the greeting has to be set
    // while the text is being entered.
    events.focused_input()->type_text("Ada");
    EXPECT_EQ(game.find("HUD/Title")->get_component<pf::Text>()->text, "Hello, Ada");
    // The title faded in over its 1.5 s.
    game.step_seconds(1.5);
    EXPECT_FLOAT_EQ(game.find("HUD/Title")->get_component<pf::Text>()->alpha(), 1.0f);
}

}  // namespace
