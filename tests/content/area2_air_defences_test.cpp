// The air defences' player check in "AREA2" as content builds it: content/input/area2_air_defences.txt
// flies over the mill and FarBank, guns one gun site down and bombs the other; the guns and the SAM
// site's missiles cost the bomber health, the site's launches are counted with the alarm going on and
// off, the far bank's interceptor turret fires its rockets at the bomber, and the destroyed turrets
// are gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "aircraft/PlayerHealthFuel.hpp"
#include "content/air_defence_objects.hpp"
#include "content/content.hpp"
#include "content/test_hooks.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "level/MissileDetect.hpp"
#include "platform/core/game.hpp"
#include "platform/host/level_end.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/layout.hpp"
#include "support/input_script.hpp"
#include "support/temp_dir.hpp"
#include "world/TurretControl.hpp"

namespace {

namespace ad = content::air_defence_names;

TEST(Area2AirDefences, GunsAndMissilesCostHealthTheSiteLaunchesAndDestroyedTurretsAreGone) {
    testsupport::TempDir dir{"area2_air_defences"};
    pf::Game game{dir.file("prefs.sqlite")};
    const auto root = std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content";
    pf::set_content_root(root);
    content::register_all(game);
    content::fix_start_shift(game, 37);  // the start the script was written for
    game.prefs().set_float("typeBombTNTammo", 10);
    game.prefs().set_float("Gunammo", 400);
    game.prefs().set_float("CentreGunammo", 400);
    game.prefs().set_float("ValcenGunammo", 200);
    ASSERT_TRUE(game.load_scene_now(scene::AREA2));

    const std::vector<pf::InputAction> actions = testsupport::read_script(testsupport::input_script_path("area2_air_defences.txt"));
    ASSERT_FALSE(actions.empty());
    auto& input = game.system<pf::Input>();
    for (const auto& a : actions) input.script(a);

    std::vector<pf::Handle<pf::Object>> gun_sites;
    std::vector<pf::Object*> roots;
    game.roots(roots);
    for (pf::Object* r : roots)
        if (r->name() == ad::AAturret) gun_sites.emplace_back(r);
    ASSERT_EQ(gun_sites.size(), 2u);

    auto* health = game.find(obj::TargetPlayer)->get_component<PlayerHealthFuel>();
    auto* level = game.find(obj::LevelControl)->get_component<LevelPointControl>();
    auto* alarm = game.find(obj::GLASS)->get_component<MissileDetect>();
    game.step_frame();
    float gun_damage = 0, missile_damage = 0;
    float last_health = health->HEALTH, last_hits = health->AAhits;
    std::size_t hit_bits = 0;
    bool interceptor_fired = false;
    auto& ends = game.system<pf::LevelEndReport>();
    while (ends.reports().empty() && game.time().real_time < 100.0) {
        game.step_frame();
        std::vector<pf::Object*> all;
        game.roots(all);
        std::size_t bits = 0;
        for (pf::Object* r : all) {
            bits += r->name() == ad::MissileHitBits;
            interceptor_fired |= r->name() == ad::InterceptorRocket;
        }
        const float lost = last_health - health->HEALTH;
        if (lost > 0) {
            if (bits > hit_bits) missile_damage += lost;
            else if (health->AAhits < last_hits) gun_damage += lost;
        }
        hit_bits = bits;
        last_health = health->HEALTH;
        last_hits = health->AAhits;
    }
    ASSERT_FALSE(ends.reports().empty()) << "the flight reaches the map's end";
    EXPECT_GT(gun_damage, 0.0f) << "the guns hit the bomber";
    EXPECT_GT(missile_damage, 0.0f) << "a missile hit the bomber";
    EXPECT_GT(health->HEALTH, 0.0f) << "and it still flies";
    EXPECT_GE(level->EnemySAMmissles, 1.0f);
    EXPECT_GE(alarm->alerts_on, 1);
    EXPECT_GE(alarm->alerts_off, 1);
    EXPECT_TRUE(interceptor_fired) << "the interceptor turret on the far bank fires at the bomber";
    for (const auto& site : gun_sites) EXPECT_FALSE(site) << "both gun sites are destroyed and gone";
    EXPECT_FLOAT_EQ(level->TurretDestroyed, 2.0f);
}

}  // namespace
