// The player check of the bomber's loads over "AREA2", played from its input script as a player
// would: a medic onto the stranded family's landing zone, an engineer onto the pump house's, a crate
// onto the drop zone and a paratrooper onto the gold heap; flares twice (the second press inside the
// launcher's lock); steering left from the satellite view; then the bomber is shot down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/FlareDefence.hpp"
#include "aircraft/CameraControl.hpp"
#include "aircraft/PlayerHealthFuel.hpp"
#include "content/aircraft_objects.hpp"
#include "content/content.hpp"
#include "content/weapon_templates.hpp"
#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "level/StatsControl.hpp"
#include "level/TextPopUp.hpp"
#include "platform/core/game.hpp"
#include "platform/host/key_bindings.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"
#include "platform/scene/layout.hpp"
#include "platform/ui/text.hpp"
#include "support/input_script.hpp"
#include "support/start_shift.hpp"
#include "support/temp_dir.hpp"

namespace {

constexpr std::uint64_t kSeed = 5;
constexpr int kStartShift = -11;  // x of the pump house's pad
constexpr double kScriptEnd = 72.0;  // unscaled seconds: the medic lands about 13 s after the last line

TEST(Area2Loads, PlayerCheckLoadsFlaresSatelliteSteeringAndTheCrash) {
    testsupport::TempDir dir{"area2_loads"};  // a fresh store each run
    pf::Game game{dir.file("prefs.sqlite")};
    const auto content_root = std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content";
    pf::set_content_root(content_root);
    content::register_all(game);
    testsupport::set_up_script_input(game);
    const std::vector<pf::InputAction> script = testsupport::read_script(testsupport::input_script_path("area2_loads.txt"));
    ASSERT_FALSE(script.empty());
    game.random().seed(kSeed);
    ASSERT_TRUE(game.load_scene_now(scene::AREA2));
    game.system<pf::Input>().script(script);
    // The start's sideways draw is forced to put the bomber over the meadow's pads (-13 to -9 do; the
    // seed's own draw moves whenever the map holds more that draws before it).
    ASSERT_TRUE(testsupport::force_start_shift(game, kStartShift));

    pf::Handle<pf::Object> bomber = game.find(obj::BOMBERPLANE);
    auto* popup = bomber->get_component<TextPopUp>();
    // The texts typed out on the small and big channels.
    const pf::Text* channels[] = {popup->TextPopUpSmall->get_component<pf::Text>(),
                                  popup->TextPopUpBig->get_component<pf::Text>()};
    CameraControl* cams = game.find(obj::Bombdrop)->get_component<CameraControl>();
    FlareDefence* flares = game.find(obj::Bombdrop)->get_component<FlareDefence>();
    PlayerHealthFuel* health = game.find(obj::TargetPlayer)->get_component<PlayerHealthFuel>();
    std::set<std::string> texts;
    bool crash_explosion = false;
    // Where the bomber is while the satellite view's left zone is held (the script's Left key then).
    std::vector<float> x_while_left;
    const pf::Input& input = game.system<pf::Input>();
    // When the crate and the gold paid out (the drops' drawn offsets decide which lands first).
    double crate_at = -1.0, gold_at = -1.0;
    const float cash0 = game.prefs().get_float("HARDCASH2"), gold0 = game.prefs().get_float("GovernmentCredits2");
    auto frame = [&] {
        game.step_frame(0.02);
        for (const pf::Text* t : channels) texts.insert(t->text);
        if (crate_at < 0.0 && game.prefs().get_float("HARDCASH2") > cash0) crate_at = game.time().real_time;
        if (gold_at < 0.0 && game.prefs().get_float("GovernmentCredits2") > gold0) gold_at = game.time().real_time;
        if (cams->ICARUS->active() && input.key_held(pf::Key::Left)) x_while_left.push_back(bomber->position().x);
        if (game.find(content::weapon_names::BombTNTground)) crash_explosion = true;
    };
    while (game.time().real_time < kScriptEnd) frame();
    ASSERT_TRUE(input.script_done());

    EXPECT_FALSE(cams->level_ended());

    // The landings: the rescue's and capture's headlines (small channel); the crate and the gold land
    // within a second of each other and the big channel types the headline of the first (a typing
    // channel ignores calls); gold and cash in the store, the supply level, both targets done.
    EXPECT_TRUE(texts.count("Rescue Complete")) << "rescue";
    EXPECT_TRUE(texts.count("Building Captured")) << "capture";
    ASSERT_GT(crate_at, 0.0) << "the crate paid no cash";
    ASSERT_GT(gold_at, 0.0) << "the gold heap paid no gold";
    EXPECT_TRUE(texts.count(crate_at <= gold_at ? "Supplies Delivered" : "Gold Collected"))
        << "crate at " << crate_at << " s, gold at " << gold_at << " s";
    const float gold = game.prefs().get_float("GovernmentCredits2");
    const float cash = game.prefs().get_float("HARDCASH2");
    EXPECT_GE(gold, 1.0f);
    EXPECT_LE(gold, 4.0f);
    EXPECT_GE(cash, 20.0f);
    EXPECT_LE(cash, 179.0f);
    EXPECT_FLOAT_EQ(game.prefs().get_float(prefs::supply_level_key(scene::AREA2).name), 1.0f);
    EXPECT_EQ(game.prefs().get_string(std::string("STRANDED FAMILY") + "AREA2"), "STRANDED FAMILYAREA2");
    EXPECT_EQ(game.prefs().get_string(std::string("RIVER PUMP HOUSE") + "AREA2"), "RIVER PUMP HOUSEAREA2");
    // Flares: one charge's twelve; the second press came inside the lock.
    EXPECT_EQ(flares->flares_thrown(), 12);
    EXPECT_FLOAT_EQ(flares->NoFlares, FlareDefence::kCharges - 1.0f);
    // Steering from the satellite view: the bomber's x falls while the left zone is held.
    ASSERT_GT(x_while_left.size(), 50u);
    EXPECT_LT(x_while_left.back(), x_while_left.front() - 1.0f);

    // Shot down: the crash explosion, then the statistics screen with its reason.
    health->HEALTH = 1.0f;
    health->TakeHit();
    for (int i = 0; i < 3000 && !cams->level_ended(); ++i) frame();
    ASSERT_TRUE(cams->level_ended());
    EXPECT_TRUE(crash_explosion);
    auto* stats = game.find(content::aircraft_names::CanvasStats);
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->get_component<StatsControl>()->ReasonLevelEnd, "You were shot down");
}

}  // namespace
