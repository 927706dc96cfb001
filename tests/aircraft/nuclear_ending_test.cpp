// The largest nuke's ending: the bomber's cameras go, time slows, the far view clears the world, and
// 29.01 s of game time after the explosion object is created the statistics screen shows the reason
// "Automated message: Everyone is dead". Also the road there: a dropped 100-megaton weapon.
#include <gtest/gtest.h>

#include <string>

#include "aircraft/HugeNukeAnimation.hpp"
#include "content/weapon_templates.hpp"
#include "level/StatsControl.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "weapons_game.hpp"

namespace {

using weaponstest::WeaponsGame;
namespace w = content::weapon_names;
namespace names = content::aircraft_names;

const pf::Vec3 kSite{600.0f, 0.0f, 600.0f};

// Each wait of the ending resumes on the first frame at or after its due time and the next wait
// counts from there, so every step may come up to one frame (at most 0.02 s of game time) late.
void expect_after(double elapsed, double due, int waits) {
    EXPECT_GE(elapsed, due - 1e-6);
    EXPECT_LE(elapsed, due + 0.02 * waits);
}
constexpr const char* kReason = "Automated message: Everyone is dead";

TEST(NuclearEnding, TheLargestNukesExplosionEndsTheLevelAfter29SecondsWithItsReason) {
    WeaponsGame g;
    g.start();
    // What the far view clears, and what it leaves.
    std::vector<pf::Handle<pf::Object>> cleared;
    for (std::string_view t : {tag::FIRE, tag::Debre, tag::NUKEDISABLE, tag::CARpart, tag::NPC}) {
        pf::Object* o = g.game.create_object("Doomed");
        o->set_tag(t);
        cleared.emplace_back(o);
    }
    pf::Handle<pf::Object> kept = g.game.create_object("Kept");
    kept->set_tag(tag::Tree);

    const double t0 = g.game.time().time;
    pf::Handle<pf::Object> blast = g.game.instantiate(w::ExplosionNuke100Mt, kSite, pf::kIdentity);
    ASSERT_TRUE(blast);
    auto* ending = blast->get_component<HugeNukeAnimation>();
    ASSERT_NE(ending, nullptr);
    // At once: the bomber's cameras off, the clouds gone, only the near view shown.
    EXPECT_EQ(g.object(obj::Main_Camera), nullptr);
    EXPECT_EQ(g.object(obj::CloudsSky), nullptr);
    EXPECT_TRUE(ending->CameraNuke->active_self());
    EXPECT_FALSE(ending->CameraNukeFar->active_self());
    EXPECT_FALSE(ending->FarNuke->active_self());
    EXPECT_FALSE(ending->DustStorm->active_self());

    g.run_until([&] { return g.game.time().time - t0 >= 0.02; }, 1.0);
    EXPECT_DOUBLE_EQ(g.game.time().scale, 0.2);
    for (auto& o : cleared) EXPECT_TRUE(o->active_self());

    // The far view 2.01 s in.
    g.run_until([&] { return ending->FarNuke->active_self(); }, 5.0);
    expect_after(g.game.time().time - t0, 2.01, 7);
    EXPECT_DOUBLE_EQ(g.game.time().scale, 0.9);
    EXPECT_TRUE(ending->DustStorm->active_self());
    EXPECT_FALSE(ending->CameraNuke->active_self());
    EXPECT_TRUE(ending->CameraNukeFar->active_self());
    EXPECT_FALSE(ending->CloseNuke->active_self());
    for (auto& o : cleared) EXPECT_FALSE(o->active_self()) << o->tag();
    EXPECT_TRUE(kept->active_self());

    CameraControl& cams = g.cameras();
    g.run_until([&] { return cams.level_ended(); }, 40.0);
    expect_after(g.game.time().time - t0, 29.01, 11);
    // The four aftermath sounds at the listener, ever louder.
    std::vector<float> aftermath;
    for (const pf::Voice& v : g.started)
        if (v.clip && v.clip->name.starts_with("NukeAftermath")) aftermath.push_back(v.volume);
    ASSERT_EQ(aftermath.size(), 4u);
    const float volumes[] = {0.05f, 0.06f, 0.08f, 0.14f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(aftermath[i], volumes[i], 1e-5f);
    EXPECT_EQ(g.level().ReasonLevelEnd, kReason);
    EXPECT_FALSE(blast->active_self());
    pf::Object* canvas = g.object(names::CanvasStats);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->get_component<StatsControl>()->ReasonLevelEnd, kReason);
    EXPECT_DOUBLE_EQ(g.game.time().scale, 1.0);
}

TEST(NuclearEnding, WithoutAftermathClipsTheEndingGoesOnSilently) {
    WeaponsGame g;
    g.start();
    pf::Handle<pf::Object> blast = g.game.instantiate(w::ExplosionNuke100Mt, kSite, pf::kIdentity);
    blast->get_component<HugeNukeAnimation>()->playsound.clear();
    CameraControl& cams = g.cameras();
    g.run_until([&] { return cams.level_ended(); }, 40.0);
    EXPECT_TRUE(cams.level_ended());
    EXPECT_EQ(g.level().ReasonLevelEnd, kReason);
    for (const pf::Voice& v : g.started) EXPECT_FALSE(v.clip && v.clip->name.starts_with("NukeAftermath"));
}

// Another ending latched first (the map end, 5 s into the sequence): its reason stands.
TEST(NuclearEnding, AnEarlierEndingKeepsItsReason) {
    WeaponsGame g;
    g.start();
    pf::Handle<pf::Object> blast = g.game.instantiate(w::ExplosionNuke100Mt, kSite, pf::kIdentity);
    ASSERT_TRUE(blast);
    g.game.step_seconds(5.0);
    const std::string map_end(level_end_text(LevelEnd::MapEnd));
    g.level().ReasonLevelEnd = map_end;
    CameraControl& cams = g.cameras();
    cams.StatsScreen();
    g.run_until([&] { return !blast->active_self(); }, 40.0);
    EXPECT_FALSE(blast->active_self()) << "the sequence ran to its end";
    EXPECT_EQ(g.level().ReasonLevelEnd, map_end);
    EXPECT_EQ(g.object(names::CanvasStats)->get_component<StatsControl>()->ReasonLevelEnd, map_end);
}

TEST(NuclearEnding, ADropped100MegatonWeaponOnTheGroundEndsTheLevel) {
    WeaponsGame g;
    g.store().set_string("BOMBER#TYPE", "B52");
    g.store().set_float("typeNuke100megatonesammo", 1.0f);
    g.start();
    pf::Object* ground = g.game.create_object("Ground");
    ground->set_tag(tag::Ground);
    const pf::Vec3 bay = g.object(obj::Bombdrop)->position();
    ground->set_position(bay - pf::Vec3(0.0f, 12.0f, 0.0f));
    ground->add_component<pf::BoxCollider>(pf::Vec3(400.0f, 1.0f, 400.0f));

    g.select(13);
    g.bay().DropBomb();
    g.run_until([&] { return g.count(w::ExplosionNuke100Mt) > 0; }, 5.0);
    ASSERT_EQ(g.count(w::ExplosionNuke100Mt), 1);
    EXPECT_EQ(g.count("Nuke100megatones"), 0);
    // The release alarm played at the listener, and the screen flashed white at the impact.
    int alarms = 0;
    for (const pf::Voice& v : g.started) alarms += v.clip && v.clip->name == w::NukeAlarm;
    EXPECT_EQ(alarms, 1);
    EXPECT_EQ(g.object(obj::Whitetout)->get_component<pf::Animator>()->current_state(), anim::WhiteOuts1kt);
    CameraControl& cams = g.cameras();
    g.run_until([&] { return cams.level_ended(); }, 40.0);
    EXPECT_TRUE(cams.level_ended());
    EXPECT_EQ(g.level().ReasonLevelEnd, kReason);
}

}  // namespace
