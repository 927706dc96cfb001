// Gun rounds: the hit of each calibre on each physic material, the scan's dispatch by tag, the life
// of a round, vehicle contact, and continuous collision at full speed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/AAfireControl.hpp"
#include "aircraft/BulletBounce.hpp"
#include "destruction/GasTankexp.hpp"
#include "destruction/LightControl.hpp"
#include "destruction/LightsControl.hpp"
#include "destruction/RoofControl.hpp"
#include "destruction/Typeofhit.hpp"
#include "guns_game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip.hpp"
#include "tests/support/crowds.hpp"
#include "world/Crowdcontrol.hpp"
#include "world/FlamingoDie.hpp"
#include "world/NPCcontrol.hpp"
#include "world/VEHICLEcontrol.hpp"

namespace {

namespace gn = content::gun_names;

// Far from the level's ground and bomber.
const pf::Vec3 kRange{1000.0f, 300.0f, 0.0f};
constexpr float kTestSpeed = 50.0f;  // 1 unit a step: the scan sees the target before the contact

// Chooses the component a wall gets. None adds nothing, Roof adds a RoofControl, and the others
// add a Typeofhit with the matching flag set. OtherHitPoint is a Typeofhit with every flag false,
// to reach the branch for hit points of no listed kind.
enum class Target { None, Barrel, Crate, Plain, Tank, OtherHitPoint, Window, Roof };

// A shooting range in an empty part of the level. Walls stand across the +z axis, rounds fly along
// it from kRange, and hits are read from the wall's children, its components and the round pool.
// At kTestSpeed a wall 30 units away is reached after 0.6 s, so a test that steps 1.0 s sees the
// whole hit.
struct RangeGame : gunstest::GunGame {
    RangeGame() {
        // The templates are bare objects that carry only their name, which is enough for decals()
        // to count them. They have to be registered before a round can leave one.
        for (const char* name : {"DecalA", "DecalL1", "DecalL2", "RoofDecal"})
            game.register_template(name, [name](pf::Game& g, pf::Object* parent) { return g.create_object(name, parent); });
        start();
    }

    // A thin wall across the round's path, `distance` ahead of the range's muzzle.
    pf::Object* wall(std::string_view tag_name, std::string_view material, Target target, float distance = 30.0f) {
        pf::Object* w = game.create_object("Wall");
        w->set_tag(tag_name);
        w->set_position(kRange + pf::Vec3(0, 0, distance));
        // The vector is the full size, so the wall is 0.05 thick and its near face lies 0.025
        // before its position. The material is set on the collider apart from the tag, which lets
        // a test vary one and hold the other.
        w->add_component<pf::BoxCollider>(pf::Vec3(10.0f, 10.0f, 0.05f))->set_material(material);
        if (target == Target::Roof) {
            w->add_component<RoofControl>()->DecalsType = {{"RoofDecal"}};
        } else if (target != Target::None) {
            auto* t = w->add_component<Typeofhit>();
            t->GarBarrle = target == Target::Barrel;
            t->BoxWood = target == Target::Crate;
            t->PlainObject = target == Target::Plain;
            t->TankMilitary = target == Target::Tank;
            t->WindowHit = target == Target::Window;
            // Each list has one entry with a name of its own. Whichever entry a hit picks, the
            // name of the decal tells which of the three lists was used.
            t->DecalsType = {{"DecalA"}};
            t->DecalsTypeL1 = {{"DecalL1"}};
            t->DecalsTypeL2 = {{"DecalL2"}};
        }
        return w;
    }
    // A round from the range's muzzle toward +z, without gravity.
    pf::Object* fire(std::string_view templ, float speed = kTestSpeed, const pf::Vec3& from = kRange) {
        // The round comes from the pool and may have flown before, so gravity and velocity are set
        // again at each shot. Without gravity it stays level and covers exactly speed times time,
        // on which the distances in these tests rely.
        pf::Object* r = game.system<RoundPool>().spawn({std::string(templ)}, from, pf::kIdentity);
        auto* body = r->get_component<pf::RigidBody>();
        body->set_use_gravity(false);
        body->set_velocity({0.0f, 0.0f, speed});
        return r;
    }
    // The scanner is a child object with its own active flag, and the lookup also has to find it
    // once a hit has switched it off.
    static pf::Object* scanner(pf::Object* round) { return round->find_child(gn::Scanner); }
    // A decal is attached to what it hit, so counting the target's children by name gives the
    // decals on that target alone.
    static int decals(const pf::Object* on, std::string_view name) {
        int n = 0;
        for (const pf::Object* c : on->children()) n += c->name() == name;
        return n;
    }
};

// One template stands for each calibre in the tests below: gatling for small, the type 1 AA round
// for medium, and the Valcan round for big.
constexpr std::string_view kSmall = gn::projectileGatling;
constexpr std::string_view kMedium = gn::projectileAAT1;
constexpr std::string_view kBig = gn::projectileValcan;

// The wall's tag is the same in every case, so the differences come from calibre, material and
// component. A barrel takes damage by calibre, a plain object takes TakeDamage from small and big
// alike, and a tank takes none but draws its decal from a different list for each calibre: small
// L2, medium A, big L1.
TEST(Rounds, EachCalibreOnEachMaterialGivesItsHit) {
    const struct {
        std::string_view round;
        std::string_view material;
        Target target;
        const char* decal;   // nullptr: none
        const char* damage;  // stage the target ran, nullptr: none
        bool scanner_off;    // the scanner object is switched off
    } cases[] = {
        {kSmall, "Metal", Target::Barrel, "DecalA", "TakeDamage", false},
        {kMedium, "Metal", Target::Barrel, "DecalA", "TakeMediumDamage", false},
        {kBig, "Metal", Target::Barrel, "DecalA", "TakeMajorDamage", false},
        {kMedium, "Metal", Target::Crate, "DecalA", "TakeMediumDamage", false},
        {kSmall, "Metal", Target::Plain, "DecalA", "TakeDamage", false},
        {kBig, "Metal", Target::Plain, "DecalA", "TakeDamage", false},
        {kSmall, "Metal", Target::Tank, "DecalL2", nullptr, false},
        {kMedium, "Metal", Target::Tank, "DecalA", nullptr, false},
        {kBig, "Metal", Target::Tank, "DecalL1", nullptr, false},
        {kSmall, "Metal", Target::OtherHitPoint, nullptr, nullptr, false},
        {kMedium, "Metal", Target::OtherHitPoint, "DecalA", nullptr, false},
        {kBig, "Metal", Target::OtherHitPoint, "DecalL1", nullptr, false},
        {kSmall, "Metal", Target::Window, "DecalA", nullptr, false},
        {kSmall, "Metal", Target::None, gn::BulletHoleMetal.data(), nullptr, false},
        {kBig, "Metal", Target::None, gn::BulletHoleMetal.data(), nullptr, false},
        {kSmall, "Metalsoft", Target::None, gn::BulletHoleMetal.data(), nullptr, false},
        {kMedium, "Sand", Target::None, gn::BulletHoleSand.data(), nullptr, false},
        {kSmall, "Roof", Target::Roof, "RoofDecal", nullptr, true},
        {kSmall, "Roof", Target::None, nullptr, nullptr, false},
        {kMedium, "Crash", Target::None, gn::BulletHoleMetal.data(), nullptr, true},
        {kBig, "Glass", Target::None, gn::BulletHoleRoof.data(), nullptr, true},
        {kSmall, "", Target::None, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.round) + " on \"" + std::string(c.material) + "\" target " +
                     std::to_string(static_cast<int>(c.target)));
        RangeGame g;
        pf::Object* w = g.wall(tag::Metalsurface, c.material, c.target);
        pf::Object* r = g.fire(c.round);
        g.step_game_seconds(1.0);
        // Every decal name is checked, not just the expected one, so a second decal from another
        // list fails the case too. The names are compared as C strings, which requires the string
        // views used here to end in a null character.
        for (const char* name : {"DecalA", "DecalL1", "DecalL2", "RoofDecal", gn::BulletHoleMetal.data(),
                                 gn::BulletHoleSand.data(), gn::BulletHoleRoof.data()})
            EXPECT_EQ(RangeGame::decals(w, name), c.decal && std::strcmp(c.decal, name) == 0 ? 1 : 0) << name;
        if (auto* t = w->get_component<Typeofhit>()) {
            if (c.damage) EXPECT_STREQ(t->stages.last_stage, c.damage);
            else EXPECT_EQ(t->stages.last_stage, nullptr);
        }
        // Two separate ways to stop: ONCE going false ends the scan but leaves the scanner object
        // on, while the Crash and Glass materials, and Roof on a real roof, switch the object off
        // as well. A target can therefore have ONCE false with its scanner still active.
        EXPECT_EQ(RangeGame::scanner(r)->active_self(), !c.scanner_off);
        EXPECT_FALSE(RangeGame::scanner(r)->get_component<AAfireControl>()->ONCE);  // the metal tag ends the scan
    }
}

TEST(Rounds, TheScanActsByTheTagOfWhatItSees) {
    // A person dies and the scan goes on; a crowd is cut down; a vehicle loses health by calibre with
    // a dust puff; a big round on metal sparks.
    {
        RangeGame g;
        pf::Object* w = g.wall(tag::NPC, "", Target::None);
        auto* npc = w->add_component<NPCcontrol>();
        pf::Object* r = g.fire(kSmall);
        g.step_game_seconds(1.0);
        // OnlyOnce2 starts true and is cleared by the death, so it acts as the person's latch. The
        // scan's own ONCE remains true: the round may go on to hit others.
        EXPECT_TRUE(npc->PlaySound);
        EXPECT_FALSE(npc->OnlyOnce2);
        EXPECT_TRUE(RangeGame::scanner(r)->get_component<AAfireControl>()->ONCE);
    }
    {
        RangeGame g;
        // The crowd is destroyed during the test, so it is held by a handle, which turns false
        // then. A raw pointer would be left dangling.
        const pf::Handle<pf::Object> crowd = g.wall(tag::NPC, "", Target::None);
        add_staying_crowd(*crowd);
        g.fire(kMedium);
        g.step_game_seconds(1.0);
        EXPECT_FALSE(crowd) << "a crowd cut down leaves the scene";
        EXPECT_NE(g.game.find(res::CrowdPop), nullptr);
    }
    const struct {
        std::string_view round;
        const char* stage;
    } cars[] = {{kSmall, "HealthHit"}, {kMedium, "HealthHitmedium"}, {kBig, "HealthHitBig"}};
    for (const auto& c : cars) {
        SCOPED_TRACE(c.stage);
        RangeGame g;
        auto* car = g.wall(tag::CAR, "Metal", Target::None)->add_component<VEHICLEcontrol>();
        car->CarHealth = 1000.0f;  // one hit neither kills the engine nor destroys it
        g.fire(c.round);
        g.step_game_seconds(1.0);
        EXPECT_STREQ(car->stages.last_stage, c.stage);
        // The wall is solid and the round stops at it, still in the scan's view. One stage run
        // shows that the vehicle is not charged again on later frames.
        EXPECT_EQ(car->stages.stages_run, 1);
        EXPECT_EQ(g.game.system<RoundPool>().instances(res::DustHitCar), 1u);
        EXPECT_TRUE(car->SpeedBoost);  // the round's contact speeds the vehicle up
    }
    // Both calibres hit the same metal and only the big one may leave the effect. The pool holds
    // none beforehand, so the instance count is what this shot made.
    for (std::string_view round : {kSmall, kBig}) {
        RangeGame g;
        g.wall(tag::Metalsurface, "Metal", Target::None);
        g.fire(round);
        g.step_game_seconds(1.0);
        EXPECT_EQ(g.game.system<RoundPool>().instances(gn::MetalHitBig), round == kBig ? 1u : 0u);
    }
}

// The person stands 3 units away and is passed after 0.06 s, while the scan starts at 0.2 s with
// the round already 10 units out. The collider must be a trigger: a solid one would hold the round
// in front of the person until the scan woke and found them.
TEST(Rounds, AFreshRoundDoesNotScanForItsFirstFifthOfASecond) {
    RangeGame g;
    auto* npc = g.wall(tag::NPC, "", Target::None, 3.0f)->add_component<NPCcontrol>();
    npc->object().get_component<pf::BoxCollider>()->set_trigger(true);  // the round passes through
    g.fire(kSmall, 50.0f);
    g.step_game_seconds(0.5);
    EXPECT_TRUE(npc->OnlyOnce2);
}

// The water at 20 units is crossed after 0.4 s, when the scan is already live, and the ground
// follows at 0.6 s. What was crossed changes the ground's effect from dust to a splash; exactly
// one of the two appears.
TEST(Rounds, ARoundThatCrossedWaterSplashesOnTheGround) {
    for (bool water : {false, true}) {
        SCOPED_TRACE(water ? "over water" : "dry");
        RangeGame g;
        if (water) g.wall(tag::WaterRiver, "", Target::None, 20.0f)->get_component<pf::BoxCollider>()->set_trigger(true);
        g.wall(tag::Ground, "Sand", Target::None, 30.0f);
        g.fire(kSmall);
        g.step_game_seconds(1.0);
        auto& pool = g.game.system<RoundPool>();
        EXPECT_EQ(pool.instances(gn::WaterSplashSmall), water ? 1u : 0u);
        EXPECT_EQ(pool.instances(gn::DustHitGround), water ? 0u : 1u);
    }
}

// Wood splinters and glass shards by the material the scan sees, whatever its tag: one burst a round
// (a solid wall stays in the scan's view while the round stops at it), at the surface, out of it.
TEST(Rounds, WoodSplintersAndGlassShardsBurstOutOfWhatWasHitOnceARound) {
    const struct {
        const char* what;
        std::string_view tag, material;
        bool passes_through;  // a trigger: the round flies on
        std::size_t splinters, shards;
    } rows[] = {
        {"wooden wall", tag::WALL, material::Wood, false, 1, 0},
        {"wooden fence", tag::FenceHedge, material::Wood, true, 1, 0},
        {"door", tag::DoorWindow, material::Wood, true, 1, 0},
        {"window pane", tag::DoorWindow, material::Glass, true, 0, 1},
        {"metal", tag::Metalsurface, material::Metal, false, 0, 0},
        {"brick", tag::BuildingSegment, "Brick", false, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RangeGame g;
        pf::Object* w = g.wall(row.tag, row.material, Target::None);
        // The splinters and shards must not depend on the round stopping, so the table has both
        // solid walls and triggers that the round flies through.
        w->get_component<pf::BoxCollider>()->set_trigger(row.passes_through);
        g.fire(kSmall);
        g.step_game_seconds(1.0);
        auto& pool = g.game.system<RoundPool>();
        EXPECT_EQ(pool.instances(gn::WoodHitSplinters), row.splinters);
        EXPECT_EQ(pool.instances(gn::GlassHitShards), row.shards);
        for (std::string_view puff : {gn::WoodHitSplinters, gn::GlassHitShards}) {
            // An effect is found by its template's name. Rows that expect none have nothing to
            // place, and the counts above have already checked that.
            const pf::Object* p = g.game.find(puff);
            if (!p) continue;
            // The wall is 0.05 thick, so its near face is 0.025 towards the gun: 29.975 units out
            // for a wall at 30. The round flies towards +z, so a burst out of the surface faces
            // -z.
            EXPECT_NEAR(p->position().z, w->position().z - 0.025f, 0.01f) << "on the wall's near face";
            EXPECT_LT(p->forward().z, -0.99f) << "bursting back out of the surface";
        }
    }
}

// Of the draws 1 to 21 only 2 lets the round roll on; 1 and 21 are the two ends of the range and
// must both end it. The ground is 5 units away and reached after 0.1 s, so the result comes from
// the contact and not from the scan, which would start at 0.2 s.
TEST(Rounds, GroundContactEndsTheRoundExceptOneIn21ThatRolls) {
    for (int draw : {1, 2, 21}) {
        SCOPED_TRACE(draw);
        RangeGame g;
        g.wall(tag::Ground, "Sand", Target::None, 5.0f);
        pf::Object* r = g.fire(kSmall);
        g.game.random().force_int(draw);
        g.step_game_seconds(0.2);  // contact before the scan is live
        EXPECT_EQ(r->active_self(), draw == 2);
        if (draw == 2) {
            // A rolling round is slowed by a higher drag, and its scan component is disabled so
            // that it does not go on hitting things from the ground.
            EXPECT_EQ(r->get_component<pf::RigidBody>()->drag(), BulletBounce::kRollingDrag);
            EXPECT_FALSE(RangeGame::scanner(r)->get_component<AAfireControl>()->enabled());
        }
    }
}

// At 1 unit a second the round meets nothing, so only its delete time can end it. The next shot
// must get the same object back with its scan state reset, and the instance count of 1 proves that
// no second round was built.
TEST(Rounds, ARoundLivesAtMostItsDeleteTimeAndIsUsedAgain) {
    RangeGame g;
    pf::Object* r = g.fire(kSmall, 1.0f);
    g.step_game_seconds(content::kRoundLife + 0.05);
    EXPECT_FALSE(r->active_self());
    pf::Object* again = g.fire(kSmall, 1.0f);
    EXPECT_EQ(again, r);
    EXPECT_TRUE(again->active_self());
    EXPECT_FALSE(RangeGame::scanner(again)->get_component<AAfireControl>()->ONCE);  // dark again for 0.2 s
    g.step_game_seconds(0.3);
    EXPECT_TRUE(RangeGame::scanner(again)->get_component<AAfireControl>()->ONCE);
    EXPECT_EQ(g.game.system<RoundPool>().instances(kSmall), 1u);
}

TEST(Rounds, ARoundAtFullSpeedDoesNotPassThroughAThinCollider) {
    const float full = content::kProjectileSpeed;  // the 50 cal's speed; the other guns' are lower
    for (std::string_view round : {kSmall, kMedium, kBig}) {
        SCOPED_TRACE(round);
        RangeGame g;
        pf::Object* w = g.wall(tag::Metalsurface, "Metal", Target::None, 40.0f);
        pf::Object* r = g.fire(round, full);
        // The greatest z over all frames is kept because the end position proves little: a round
        // that passed through and was then moved or switched off could still end in front of the
        // wall.
        float furthest = r->position().z;
        for (int f = 0; f < 40; ++f) {
            g.game.step_frame();
            furthest = std::max(furthest, r->position().z);
        }
        EXPECT_LT(furthest, w->position().z);
        EXPECT_EQ(RangeGame::decals(w, gn::BulletHoleMetal), 1);
    }
}

}  // namespace

namespace {

// The Crash material switches off the scanner object itself, a state that would outlast the
// round's return to the pool. Taking the round out again has to switch the scanner back on, or
// every later shot with that object would fly blind.
TEST(Rounds, AReusedRoundScansAgainAfterItsScannerWasSwitchedOff) {
    RangeGame g;
    g.wall(tag::Metalsurface, "Crash", Target::None, 20.0f);
    pf::Object* r = g.fire(kSmall);
    g.step_game_seconds(content::kRoundLife + 0.05);
    ASSERT_FALSE(RangeGame::scanner(r)->active_self());
    ASSERT_FALSE(r->active_self());
    // The second shot starts 20 units higher. The wall reaches only 5 units above the line of
    // fire, so this round cannot hit it and lose its scanner again.
    pf::Object* again = g.fire(kSmall, 1.0f, kRange + pf::Vec3(0, 20, 0));
    ASSERT_EQ(again, r);
    EXPECT_TRUE(RangeGame::scanner(again)->active());
    g.step_game_seconds(0.3);
    EXPECT_TRUE(RangeGame::scanner(again)->get_component<AAfireControl>()->ONCE);
}

TEST(Rounds, AnEmptyEffectListMakesNoEffect) {
    RangeGame g;
    g.wall(tag::Ground, "Sand", Target::None, 30.0f);
    pf::Object* r = g.fire(kSmall);
    // The list is emptied on this one round after it is spawned and before it reaches the ground
    // at 0.6 s. The effect is picked from the list at the hit, so an empty list has to be handled
    // there.
    RangeGame::scanner(r)->get_component<AAfireControl>()->HitsGround.clear();
    g.step_game_seconds(1.0);
    EXPECT_EQ(g.game.system<RoundPool>().instances(gn::DustHitGround), 0u);
    EXPECT_FALSE(r->active_self());  // the round still ends at the ground
}

}  // namespace

namespace {

// The scan's other tags: each gets its own hit, and the table says whether the scan goes on after it.
// A light bar or gas cap without its component is like any other tag (the scan goes on).
TEST(Rounds, EachTagOfTheScanGetsItsHit) {
    // The add function attaches the component and returns its stage log, so the loop can check
    // seven kinds of target without knowing their types. The pointer leads into the component and
    // is valid only while the wall exists.
    struct Row {
        const char* what;
        std::string_view tag;
        std::function<contract::StageLog*(pf::Object&)> add;  // the target's component; null: none
        const char* stage;  // the stage the hit runs; nullptr: none
        bool scan_goes_on;
    };
    const Row rows[] = {
        {"gas tank", tag::Gas, [](pf::Object& o) { return &o.add_component<GasTankexp>()->stages; }, "GasTankHit",
         false},
        {"light bar", tag::CarLight, [](pf::Object& o) { return &o.add_component<LightsControl>()->stages; },
         "DestroyCoplight", false},
        {"car light without a light bar", tag::CarLight, nullptr, nullptr, true},
        {"gas cap", tag::GasCap, [](pf::Object& o) { return &o.add_component<Typeofhit>()->stages; },
         "EnableGasLeak", false},
        {"gas cap without a hit-point object", tag::GasCap, nullptr, nullptr, true},
        {"lamp", tag::Light, [](pf::Object& o) { return &o.add_component<LightControl>()->stages; }, "NoPower", true},
        {"nature", tag::Nature, [](pf::Object& o) { return &o.add_component<FlamingoDie>()->stages; }, "NatureDie",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RangeGame g;
        pf::Object* w = g.wall(row.tag, "", Target::None);
        // A row without a component holds an empty std::function. Calling that would throw, so it
        // is tested first, and such a row then checks only whether the scan went on.
        contract::StageLog* stages = row.add ? row.add(*w) : nullptr;
        pf::Object* r = g.fire(kSmall);
        g.step_game_seconds(1.0);
        if (stages) {
            EXPECT_STREQ(stages->last_stage, row.stage);
            // The count matters most for the lamp: its scan goes on while the round rests against
            // the wall, yet the lamp may lose its power only once.
            EXPECT_EQ(stages->stages_run, 1);
        }
        if (auto* lamp = w->get_component<LightControl>()) {
            EXPECT_TRUE(lamp->PlaySound);
        }
        EXPECT_EQ(RangeGame::scanner(r)->get_component<AAfireControl>()->ONCE, row.scan_goes_on);
    }
}

// A roof: the cannon's heavy shells break it partly; every round leaves its decal there and the
// roof's material ends its scan.
TEST(Rounds, BigShellsBreakARoofPartly) {
    struct Row {
        std::string_view round;
        bool breaks;
    };
    for (const Row& row : {Row{kBig, true}, Row{kMedium, false}, Row{kSmall, false}}) {
        SCOPED_TRACE(row.round);
        RangeGame g;
        pf::Object* w = g.wall(tag::ROOF, "Roof", Target::Roof);
        auto* roof = w->get_component<RoofControl>();
        // The tag, the material and this flag are all set here. The calibre table above has the
        // same component without the flag and under another tag, and there only the decal and the
        // end of the scan are expected.
        roof->Roof = true;
        pf::Object* r = g.fire(row.round);
        g.step_game_seconds(1.0);
        // Lighter rounds may leave last_stage null, so it is tested before strcmp, which must not
        // be given a null pointer.
        EXPECT_EQ(roof->stages.last_stage != nullptr && std::strcmp(roof->stages.last_stage, "DestroySemi") == 0,
                  row.breaks);
        EXPECT_EQ(RangeGame::decals(w, "RoofDecal"), 1);
        EXPECT_FALSE(RangeGame::scanner(r)->active_self()) << "the roof's material ends the scan";
    }
}

// A round touching a vehicle part knocks it off: detached, falling, the engine dies, and a tyre
// sounds like a tyre.
TEST(Rounds, ARoundKnocksAVehiclePartOff) {
    // The two parts differ in nothing but their name, so the name alone decides which sound is
    // played.
    for (const char* part_name : {"Tyre1", "Mirror"}) {
        SCOPED_TRACE(part_name);
        RangeGame g;
        pf::Object* car = g.game.create_object("Car");
        car->set_tag(tag::CAR);
        car->set_position(kRange + pf::Vec3(0, 0, 30));
        auto* vehicle = car->add_component<VEHICLEcontrol>();
        pf::Object* part = g.game.create_object(part_name, car);
        part->set_tag(tag::CARpart);
        // The car has no collider of its own, so the round can touch only the part. The part
        // starts kinematic and without gravity, which lets the checks below show that the hit
        // itself set it free.
        part->add_component<pf::BoxCollider>(pf::Vec3(10.0f, 10.0f, 0.3f));
        auto* body = part->add_component<pf::RigidBody>();
        body->set_kinematic(true);
        body->set_use_gravity(false);
        const double t0 = g.game.time().time;
        g.fire(kSmall);
        bool tyre_sound = false, hit_sound = false;
        for (int i = 0; i < 60; ++i) {
            g.game.step_frame();
            // Sound starts are gathered over all 60 frames, 1.2 s, because the contact comes only
            // after about 0.6 s. Both flags are kept to show that the other sound was not played
            // as well.
            for (const pf::AudioEvent& e : g.game.system<pf::Audio>().events())
                if (e.kind == pf::AudioEvent::Kind::Start && e.voice.clip) {
                    tyre_sound |= e.voice.clip->name == gn::TyreHitClip;
                    hit_sound |= e.voice.clip->name == gn::PartHitClip;
                }
        }
        (void)t0;
        EXPECT_EQ(part->parent(), nullptr);
        EXPECT_FALSE(body->is_kinematic());
        EXPECT_TRUE(body->use_gravity());
        // The stage is logged on the parent vehicle, though the round touched only its child:
        // losing any of these parts stops the engine.
        EXPECT_STREQ(vehicle->stages.last_stage, "EngineDie");
        EXPECT_EQ(tyre_sound, std::string_view(part_name) == "Tyre1");
        EXPECT_EQ(hit_sound, std::string_view(part_name) != "Tyre1");
    }
}

}  // namespace
