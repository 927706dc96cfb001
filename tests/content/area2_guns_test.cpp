// The guns in "AREA2" as content builds it: a finger held on the ground ahead (where the keyboard's
// gun key holds the pointer) fires the gatling at the map's own aiming ground.
#include <gtest/gtest.h>

#include <filesystem>

#include "aircraft/BomberAAA.hpp"
#include "content/content.hpp"
#include "content/key_bindings.hpp"
#include "content/test_hooks.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/layout.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(Area2Guns, AFingerOnTheGroundAheadFiresTheGatlingAtTheMapsAimingGround) {
    testsupport::TempDir dir{"area2_guns"};
    pf::Game game{dir.file("prefs.sqlite")};
    pf::set_content_root(std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content");
    content::register_all(game);
    game.prefs().set_float("CentreGunammo", 100);
    ASSERT_TRUE(game.load_scene_now(scene::AREA2));
    game.step_frame();
    content::skip_slow_start(game);
    while (game.time().time < 0.5) game.step_frame();

    pf::Input& input = game.system<pf::Input>();
    pf::InputAction a;
    a.kind = pf::InputAction::Kind::TouchDown;
    a.time = game.time().time;
    a.position = content::kGunAimPoint * input.screen_size();
    input.script(a);
    const double until = game.time().time + 1.0;
    while (game.time().time < until) game.step_frame();

    auto* level = game.find(obj::LevelControl)->get_component<LevelPointControl>();
    auto* guns = game.find(obj::Bombdrop)->get_component<BomberAAA>();
    EXPECT_GT(level->TOTALGunammoCennter, 5);
    EXPECT_TRUE(guns->Targetobj);
    const pf::Object* aim_ground = game.find("AAtargetGround");
    ASSERT_NE(aim_ground, nullptr);
    EXPECT_NEAR(guns->myTarget.y, aim_ground->position().y + 0.25f, 0.01f);  // the top of the aiming volume
}

}  // namespace
