// Every level scene that content registers builds the level objects and runs on its own keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/content.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/layout.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(LevelScenes, EachLevelSceneRunsOnItsOwnDefconKey) {
    pf::set_content_root(std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content");
    testsupport::TempDir dir;
    pf::Game game(dir.path() / "prefs.sqlite");
    content::register_all(game);
    float stored = 2;
    for (const scene::LevelScene& s : scene::kLevelScenes) {
        SCOPED_TRACE(std::string(s.name));
        game.prefs().set_float(std::string(s.name) + "#DEFCONLEVEL", stored);
        pf::LogCapture log;
        ASSERT_TRUE(game.load_scene_now(s.name));
        // Half a second of game time, the bomber's slowed start included.
        const double until = game.time().time + 0.5;
        while (game.time().time < until) game.step_frame();
        pf::Object* control = game.find(obj::LevelControl);
        ASSERT_NE(control, nullptr);
        auto* level = control->get_component<LevelPointControl>();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->current_scene(), s.name);
        EXPECT_EQ(level->DefconLevel, stored);
        EXPECT_FALSE(level->Bombing);  // the first Bombing pass ran
        for (const auto& line : log.lines()) EXPECT_NE(line.level, pf::LogLevel::Error) << line.text;
        stored = stored >= 5 ? 2 : stored + 1;
    }
    EXPECT_EQ(game.prefs().get_int("LoyaltyCount"), static_cast<int>(scene::kLevelScenes.size()));
}

}  // namespace
