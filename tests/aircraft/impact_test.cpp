// Bomb impact: the contact that detonates each weapon by the other side's tag (small bombs also on
// roofs, water makes a water explosion), the timer, the news keys, the nuclear release alarm, the
// white flash and the laser's linger; run among the level objects on real physics.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "aircraft/IMPACTcontrol.hpp"
#include "content/weapon_templates.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/light.hpp"
#include "weapons_game.hpp"

namespace {

using weaponstest::WeaponsGame;
namespace w = content::weapon_names;

// Far from the bomber and everything else of the level objects.
const pf::Vec3 kSite{600.0f, 0.0f, 600.0f};

// A flat slab whose top is at the site's height, tagged as the surface under test.
pf::Object* surface(WeaponsGame& g, std::string_view tag, const pf::Vec3& at = kSite) {
    // The box is 1 high and centred 0.5 below `at`, so its top face lies exactly at `at.y`. A
    // weapon released 3 above the site therefore falls 3 before it touches.
    pf::Object* o = g.game.create_object("Surface");
    o->set_tag(tag);
    o->set_position(at - pf::Vec3(0.0f, 0.5f, 0.0f));
    o->add_component<pf::BoxCollider>(pf::Vec3(40.0f, 1.0f, 40.0f));
    return o;
}

// The pointer is raw. Callers that outlive the weapon keep it in a pf::Handle, which turns false
// once the object is removed; that is how the tests see a weapon vanish.
pf::Object* release(WeaponsGame& g, std::string_view weapon, const pf::Vec3& at) {
    return g.game.instantiate(weapon, at, pf::kIdentity);
}

// One weapon dropped on one surface. `explosion` is the name of the root object that has to
// appear.
struct ContactCase {
    const char* weapon;
    std::string_view surface_tag;
    const char* explosion;  // null: no explosion, the weapon stays armed
};
// Roofs split the table: BombTNT goes off on one, while the two larger weapons listed with it stay
// armed. The water rows name BombTNTwater even for Nuke15ktones, so the surface can replace the
// weapon's own explosion.
const ContactCase kContacts[] = {
    {"BombTNT", tag::Ground, "BombTNTground"},
    {"BombTNT", tag::WaterRiver, "BombTNTwater"},
    {"BombTNT", tag::ROOF, "BombTNTground"},  // a small bomb
    {"BombTNT", tag::Metalsurface, "BombTNTground"},
    {"BombTNT", tag::CARpart, "BombTNTground"},
    {"BombTNT", tag::NPC, "BombTNTground"},
    {"BombBunkerBuster", tag::ROOF, nullptr},  // larger weapons pass roofs
    {"BombBunkerBuster", tag::Ground, "ExplosionBunkerBuster"},
    {"BombMotherOfallBombs", tag::ROOF, nullptr},
    {"BombMotherOfallBombs", tag::Metalsurface, "ExplosionMOAB"},
    {"Nuke2ktones", tag::CARpart, "ExplosionNuke2kt"},
    {"Nuke15ktones", tag::WaterRiver, "BombTNTwater"},
    {"Fuelbomb", tag::WALL, nullptr},
    {"Toxic", tag::Tree, nullptr},
    {"Naparm", tag::NPC, "ExplosionNaparm"},
    {"Whitephosphorus", tag::Ground, "ExplosionWhitephosphorus"},
    {"Nuke1megatones", tag::Ground, "ExplosionNuke1Mt"},
};

// Each case gets a fresh game, so explosions and news keys from an earlier row cannot leak into
// the counts of the next.
TEST(Impact, TheFirstListedContactCreatesTheRightExplosionOnceAndRemovesTheWeapon) {
    for (const ContactCase& c : kContacts) {
        SCOPED_TRACE(std::string(c.weapon) + " on " + std::string(c.surface_tag));
        WeaponsGame g;
        g.start();
        surface(g, c.surface_tag);
        pf::Handle<pf::Object> weapon = release(g, c.weapon, kSite + pf::Vec3(0.0f, 3.0f, 0.0f));
        ASSERT_TRUE(weapon);
        // A fall of 3 takes about 0.8 s, so 1.5 s covers the contact and leaves time for a second
        // explosion to show up. It is also far below the 14 s at which the timer could first fire,
        // so what is seen here comes from the contact.
        g.game.step_seconds(1.5);
        if (!c.explosion) {
            EXPECT_TRUE(weapon) << "a weapon on an unlisted surface stays";
            // ONCE still true means the single detonation has not been used up, so the weapon can
            // still go off later.
            EXPECT_TRUE(weapon->get_component<IMPACTcontrol>()->ONCE);
            continue;
        }
        EXPECT_FALSE(weapon);
        const auto made = g.roots_named(c.explosion);
        ASSERT_EQ(made.size(), 1u);
        // The slab's top is at height 0, so this accepts heights from -0.5 to 1.5: at the surface,
        // not at the release height of 3.
        EXPECT_NEAR(made[0]->position().y, kSite.y + 0.5f, 1.0f);
        EXPECT_EQ(g.store().get_string("BRAKINGNEWSbomb"), "") << "contacts write no news";
    }
}

// The wall tag is not among those that detonate, so the bomb lies on the slab until its timer
// ends. Unlike a contact, this path fills both news keys.
TEST(Impact, AWeaponThatMetOnlyAWallDetonatesByItsTimerAndWritesTheNews) {
    WeaponsGame g;
    g.start();
    surface(g, tag::WALL);
    const double t0 = g.game.time().time;
    pf::Handle<pf::Object> weapon = release(g, "BombTNT", kSite + pf::Vec3(0.0f, 3.0f, 0.0f));
    g.game.step_seconds(2.0);
    // Two seconds is after the landing, so a live weapon here proves that the contact was ignored.
    ASSERT_TRUE(weapon);
    g.run_until([&] { return !weapon; }, 20.0);
    const double took = g.game.time().time - t0;
    // The timer draws between 14 and 16 s, which is 15 s give or take a fifteenth. The 0.03 allows
    // for one 0.02 s frame and rounding.
    EXPECT_GE(took, 14.0 - 0.03);
    EXPECT_LE(took, 16.0 + 0.03);
    EXPECT_EQ(g.count("BombTNTground"), 1);
    EXPECT_EQ(g.store().get_string("BRAKINGNEWSbomb"), "BombDroped");
    EXPECT_EQ(g.store().get_string("BRAKINGNEWSbombtype"), "TNT");
}

TEST(Impact, TheTimerRunsWithinAFifteenthOfItsNominalDelay) {
    // These are the two ends of the range, 15 - 1 and 15 + 1. Forcing the draw makes the delay
    // exact, so it can be checked to within 0.03 s.
    for (float draw : {14.0f, 16.0f}) {
        WeaponsGame g;
        g.start();
        // The timer's draw is the first float draw of the weapon's first frame.
        g.game.random().force_float(draw);
        const double t0 = g.game.time().time;
        // Released 500 up with gravity off, the weapon meets nothing, which leaves the timer as
        // the cause of the explosion.
        pf::Handle<pf::Object> weapon = release(g, "Nuke2ktones", kSite + pf::Vec3(0.0f, 500.0f, 0.0f));
        weapon->get_component<pf::RigidBody>()->set_use_gravity(false);
        g.run_until([&] { return !weapon; }, 20.0);
        EXPECT_NEAR(g.game.time().time - t0, draw, 0.03);
        EXPECT_EQ(g.count("ExplosionNuke2kt"), 1);
        EXPECT_EQ(g.store().get_string("BRAKINGNEWSbombtype"), "NUKESMALL");
    }
}

TEST(Impact, TimedDetonationRemovesTheParentObjectToo) {
    WeaponsGame g;
    g.start();
    pf::Handle<pf::Object> parent = g.game.create_object("Carrier");
    pf::Handle<pf::Object> weapon = release(g, "BombTNT", kSite + pf::Vec3(0.0f, 500.0f, 0.0f));
    weapon->get_component<pf::RigidBody>()->set_use_gravity(false);
    // ParentOBJ is set by hand before detonation; the carrier is otherwise unrelated to the weapon
    // and would survive it.
    weapon->get_component<IMPACTcontrol>()->ParentOBJ = parent.get();
    // The weapon is still reachable after the first call, which the second call depends on. Its
    // removal is therefore checked after a frame has run.
    weapon->get_component<IMPACTcontrol>()->Detonate();
    weapon->get_component<IMPACTcontrol>()->Detonate();  // spent: nothing more
    g.game.step_frame();
    EXPECT_FALSE(weapon);
    EXPECT_FALSE(parent);
    EXPECT_EQ(g.count("BombTNTground"), 1);
}

// The release alarm of a nuclear weapon: one sound at the listener when the nearest "NukeWarn"
// object is closer than a squared distance of 4800, or anywhere for the weapons that always warn.
struct AlarmCase {
    const char* weapon;
    pf::Vec3 warn_offset;  // from the weapon; none when all zero
    int alarms;
};
// The comparison is strict: 40² + 40² + 40² = 4800 gives no alarm, while an offset of sqrt(4799)
// along one axis does. Nuke1megatones sounds at 300, a squared distance of 90000.
const AlarmCase kAlarms[] = {
    {"Nuke2ktones", {std::sqrt(4799.0f), 0.0f, 0.0f}, 1},
    {"Nuke2ktones", {40.0f, 40.0f, 40.0f}, 0},  // exactly 4800
    {"Nuke15ktones", {10.0f, 0.0f, 0.0f}, 1},
    {"Nuke15ktones", {0.0f, 0.0f, 0.0f}, 0},    // no warning object at all
    {"Nuke1megatones", {300.0f, 0.0f, 0.0f}, 1},  // always warns
    {"BombTNT", {10.0f, 0.0f, 0.0f}, 0},        // not nuclear
};

TEST(Impact, TheNuclearReleaseAlarmPlaysByDistanceToTheNearestWarningObject) {
    for (const AlarmCase& c : kAlarms) {
        SCOPED_TRACE(std::string(c.weapon) + " warn at " + std::to_string(pf::length(c.warn_offset)));
        WeaponsGame g;
        g.start();
        const pf::Vec3 at = kSite + pf::Vec3(0.0f, 100.0f, 0.0f);
        if (pf::length(c.warn_offset) > 0.0f) {
            // A second warning object 5000 away is created first. Code that took the first one
            // found instead of the nearest would stay silent in the cases that expect an alarm
            // within range.
            g.game.create_object("FarWarn")->set_tag(tag::NukeWarn);
            g.game.find("FarWarn")->set_position(at + pf::Vec3(5000.0f, 0.0f, 0.0f));
            pf::Object* warn = g.game.create_object("Warn");
            warn->set_tag(tag::NukeWarn);
            warn->set_position(at + c.warn_offset);
        }
        // Sounds may already be playing from the start of the scene, so the test compares counts
        // before and after the release.
        const int before = g.count(obj::One_shot_audio);
        release(g, c.weapon, at);
        g.game.step_frame();
        EXPECT_EQ(g.count(obj::One_shot_audio) - before, c.alarms);
    }
}

TEST(Impact, AnAlarmWithNoClipToPlayIsSkipped) {
    WeaponsGame g;
    g.start();
    const pf::Vec3 at = kSite + pf::Vec3(0.0f, 100.0f, 0.0f);
    pf::Object* warn = g.game.create_object("Warn");
    warn->set_tag(tag::NukeWarn);
    // The warning object sits at the release point, so the distance condition is met and silence
    // can be caused by nothing but the clips.
    warn->set_position(at);
    pf::Handle<pf::Object> empty = release(g, "Nuke2ktones", at);
    // Both lists are changed before the first frame, because that is when the alarm is sounded.
    // One weapon has no entries, the other has one null entry.
    empty->get_component<IMPACTcontrol>()->playsound.clear();
    pf::Handle<pf::Object> null_slot = release(g, "Nuke2ktones", at);
    null_slot->get_component<IMPACTcontrol>()->playsound = {nullptr};
    const int before = g.count(obj::One_shot_audio);
    g.game.step_frame();
    EXPECT_EQ(g.count(obj::One_shot_audio), before);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(null_slot);
}

TEST(Impact, TheLargeNukesFlashTheScreenWhiteExceptOnWater) {
    for (std::string_view on : {tag::Ground, tag::WaterRiver}) {
        SCOPED_TRACE(std::string(on));
        WeaponsGame g;
        g.start();
        surface(g, on);
        release(g, "Nuke1megatones", kSite + pf::Vec3(0.0f, 3.0f, 0.0f));
        auto* white = g.object(obj::Whitetout)->get_component<pf::Animator>();
        // Either explosion ends the wait, so the same loop serves both surfaces and the animator
        // is read in the frame of the impact.
        g.run_until([&] { return g.count("ExplosionNuke1Mt") + g.count("BombTNTwater") > 0; }, 3.0);
        // Compares two truth values: the flash state must be current on the ground and must not be
        // current on water.
        EXPECT_EQ(white->current_state() == anim::WhiteOuts1kt, on == tag::Ground);
    }
}

TEST(Impact, TheLaserStopsWhereItHitsExplodesAtOnceFadesItsFlareAndIsGoneAfterTwoSeconds) {
    WeaponsGame g;
    g.start();
    surface(g, tag::Ground);
    pf::Handle<pf::Object> shot = release(g, "SpaceLazer", kSite + pf::Vec3(0.0f, 30.0f, 0.0f));
    // At 100 per second downwards the 30 to the ground takes about 0.3 s, well inside the 2 s
    // limit below.
    shot->get_component<pf::RigidBody>()->set_velocity({0.0f, -100.0f, 0.0f});
    g.run_until([&] { return g.count("ExplosionSpaceLazer") > 0; }, 2.0);
    const double hit = g.game.time().time;
    ASSERT_TRUE(shot);
    auto* impact = shot->get_component<IMPACTcontrol>();
    // The charge is spent and the body frozen with its collider off, yet the object lives on so
    // that the flare can fade.
    EXPECT_FALSE(impact->ONCE);
    EXPECT_TRUE(shot->get_component<pf::RigidBody>()->is_kinematic());
    EXPECT_FALSE(shot->get_component<pf::BoxCollider>()->enabled());
    const pf::Vec3 stopped = shot->position();
    auto* flare = shot->get_component<pf::LensFlare>();
    EXPECT_FLOAT_EQ(flare->brightness, 0.28f);
    // Halfway through the fade the flare must be dimmer than its starting 0.28 but not yet dark,
    // which rules out a sudden switch-off.
    g.game.step_seconds(0.75);
    EXPECT_LT(flare->brightness, 0.28f);
    EXPECT_GT(flare->brightness, 0.0f);
    EXPECT_NEAR(pf::distance(shot->position(), stopped), 0.0f, 1e-3f);
    // The fade is over by 1.52 s but the object goes at 2 s, so there is a span in which it exists
    // with a dark flare.
    g.run_until([&] { return g.game.time().time - hit >= 1.52; }, 2.0);
    EXPECT_FLOAT_EQ(flare->brightness, 0.0f);
    EXPECT_TRUE(shot);
    g.run_until([&] { return !shot; }, 2.0);
    EXPECT_NEAR(g.game.time().time - hit, 2.0, 0.03);
    EXPECT_EQ(g.count("ExplosionSpaceLazer"), 1);
}

TEST(Impact, TheLaserOnWaterMakesTheWaterExplosion) {
    WeaponsGame g;
    g.start();
    surface(g, tag::WaterRiver);
    pf::Handle<pf::Object> shot = release(g, "SpaceLazer", kSite + pf::Vec3(0.0f, 30.0f, 0.0f));
    g.game.step_seconds(5.0);  // 2.5 s falling, 2 s lingering
    EXPECT_EQ(g.count("BombTNTwater"), 1);
    EXPECT_EQ(g.count("ExplosionSpaceLazer"), 0);
    EXPECT_FALSE(shot);
}

}  // namespace
