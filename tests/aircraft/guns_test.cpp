// The guns on "Bombdrop": aiming at touched ground spots, what stops a shot, cool-downs and costs,
// the gun channels of the level state, ammunition types, gun selection and missile launches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "aircraft/GuidedMissileControl.hpp"
#include "guns_game.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/ui.hpp"

namespace {

using gunstest::GunGame;
namespace gn = content::gun_names;

// Live (active) rounds of a template.
int live_rounds(GunGame& g, std::string_view name) {
    int n = 0;
    std::vector<pf::Object*> all;
    for (std::string_view t : {tag::AAsmall, tag::AAmedium, tag::AAbig}) g.game.find_all_with_tag(t, all);
    for (pf::Object* o : all) n += o->name() == name;
    return n;
}

TEST(Guns, TouchOnAnAimingSpotAimsAndFiresTheGatling) {
    GunGame g;
    g.store().set_float("CentreGunammo", 50);
    g.start();
    EXPECT_TRUE(g.guns().CentreGun);
    EXPECT_TRUE(g.guns().GatlingtypeStandard);
    pf::Object* spot = nullptr;
    g.touch(g.spot_pixel(&spot));
    g.step_game_seconds(1.0);

    LevelPointControl& level = g.level();
    EXPECT_GT(level.TOTALGunammoCennter, 5);
    EXPECT_EQ(level.CentreGunammo, 50 - level.TOTALGunammoCennter);
    EXPECT_EQ(g.store().get_float("CentreGunammo"), level.CentreGunammo);
    EXPECT_TRUE(g.guns().Targetobj);
    // The camera swings toward the aim, so the touched point wanders over the spot.
    const float half = content::kAimSpotSize / 2;
    EXPECT_NEAR(g.guns().myTarget.x, spot->position().x, half);
    EXPECT_NEAR(g.guns().myTarget.y, spot->position().y, 0.1f);
    EXPECT_NEAR(g.guns().myTarget.z, spot->position().z, half);
    EXPECT_GT(live_rounds(g, gn::projectileGatling), 0);
    // Once aimed, the centre muzzle points at the target (within the aiming jitter).
    const pf::Object* muzzle = g.guns().GunPosCentre.get();
    const pf::Vec3 to_target = pf::normalized(g.guns().myTarget - muzzle->position());
    EXPECT_GT(pf::dot(muzzle->forward(), to_target), 0.99f);

    // Let go: no more shots.
    g.release();
    g.game.step_frames(2);
    const float shots = level.TOTALGunammoCennter;
    g.step_game_seconds(0.5);
    EXPECT_EQ(level.TOTALGunammoCennter, shots);
}

TEST(Guns, NoShotWhileASteeringZoneOrTheUiHasTheTouch) {
    const struct {
        const char* name;
        bool halt_fire;
        bool over_ui;
    } cases[] = {{"steering zone", true, false}, {"ui button", false, true}, {"aiming spot", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GunGame g;
        g.store().set_float("CentreGunammo", 50);
        g.start();
        if (c.over_ui) {
            // A button over the whole main view: the touch begins on it.
            pf::Object* canvas = g.object(aircrafttest::names::CanvasMain);
            pf::Object* b = g.game.create_object("Cover", canvas);
            auto* rt = b->add_component<pf::RectTransform>();
            rt->anchor_min = {0, 0};
            rt->anchor_max = {1, 1};
            rt->size_delta = {0, 0};
            b->add_component<pf::Image>();
            b->add_component<pf::Button>();
        }
        // The steering sets HaltFire from the moment a zone is touched until the touch ends.
        g.flight().HaltFire = c.halt_fire;
        g.touch(g.spot_pixel());
        g.step_game_seconds(0.6);
        const bool fired = g.level().TOTALGunammoCennter > 0;
        EXPECT_EQ(fired, !c.halt_fire && !c.over_ui);
        EXPECT_EQ(g.guns().AutoAming, !c.over_ui);
    }
}

// Physics steps between two shots with coolDown 0.205 (the interval is coolDown minus the table's
// timer value plus one step, rounded up to whole steps), and the stock each shot takes.
TEST(Guns, EachGunAndTypeHasItsCoolDownAndCost) {
    const struct {
        std::size_t gun;
        int steps[4];
        float cost;
    } cases[] = {
        {BomberAAA::kGatling, {5, 5, 5, 4}, 1.0f},
        {BomberAAA::kFiftyCal, {13, 12, 11, 10}, 2.0f},
        {BomberAAA::kCannon, {18, 17, 15, 13}, 1.0f},
    };
    for (const auto& c : cases)
        for (std::size_t type = 0; type < 4; ++type) {
            SCOPED_TRACE(std::string(BomberAAA::kGuns[c.gun].name) + " type " + std::to_string(type));
            GunGame g;
            for (const char* key : {"CentreGunammo", "CentreGunammoT1", "CentreGunammoT2", "CentreGunammoT3",
                                    "Gunammo", "GunammoT1", "GunammoT2", "GunammoT3", "ValcenGunammo",
                                    "ValcenGunammoT1", "ValcenGunammoT2", "ValcenGunammoT3"})
                g.store().set_float(key, 1000);
            g.start();
            g.choose(c.gun, type);
            g.guns().coolDown = 0.205f;
            LevelPointControl& level = g.level();
            const float LevelPointControl::*total = BomberAAA::kGuns[c.gun].total;
            const float LevelPointControl::*stock = BomberAAA::kGuns[c.gun].types[type].stock;
            g.touch(g.spot_pixel());
            std::vector<std::uint64_t> shots;
            for (int f = 0; f < 150 && shots.size() < 4; ++f) {
                const float before = level.*total;
                g.game.step_frame();
                if (level.*total > before) shots.push_back(g.steps());
            }
            ASSERT_EQ(shots.size(), 4u);
            for (std::size_t i = 1; i < shots.size(); ++i)
                EXPECT_EQ(static_cast<int>(shots[i] - shots[i - 1]), c.steps[type]);
            // The interval the round pool is warmed for is the one the gun keeps.
            EXPECT_NEAR(g.guns().shot_interval(BomberAAA::kGuns[c.gun].types[type]), c.steps[type] * 0.02, 1e-9);
            EXPECT_EQ(level.*stock, 1000 - 4 * c.cost);
        }
}

TEST(Guns, TheLastRoundsOfAStockAreShotAndTheStockIsShownAndSavedAsZero) {
    GunGame g;
    g.store().set_float("Gunammo", 1);
    g.start();
    g.choose(BomberAAA::kFiftyCal, 0);
    g.touch(g.spot_pixel());
    g.step_game_seconds(1.0);
    LevelPointControl& level = g.level();
    EXPECT_EQ(level.TOTALGunammoAA, 1);  // one full shot of three rounds, then nothing
    EXPECT_EQ(level.Gunammo, 0);
    EXPECT_EQ(g.store().get_float("Gunammo"), 0);
    EXPECT_EQ(level.TextNoGunammo->text, "0");
    EXPECT_EQ(g.game.system<RoundPool>().instances(gn::projectileAAhidden), 1u);
    EXPECT_FALSE(level.firAA);
}

TEST(Guns, TheGunChannelSavesOnlyTheSelectedType) {
    GunGame g;
    for (const char* key : {"CentreGunammo", "CentreGunammoT1", "CentreGunammoT2", "CentreGunammoT3"})
        g.store().set_float(key, 10);
    g.start();
    g.choose(BomberAAA::kGatling, 2);
    LevelPointControl& level = g.level();
    level.CentreGunammo = 3;  // changed in memory only: a shot of type 2 must not save it
    level.CentreGunammoT1 = 4;
    g.touch(g.spot_pixel());
    for (int f = 0; f < 100 && level.TOTALGunammoCennter < 1; ++f) g.game.step_frame();
    ASSERT_EQ(level.TOTALGunammoCennter, 1);
    EXPECT_EQ(g.store().get_float("CentreGunammoT2"), 9);
    EXPECT_EQ(g.store().get_float("CentreGunammo"), 10);
    EXPECT_EQ(g.store().get_float("CentreGunammoT1"), 10);
    EXPECT_EQ(level.TextNoCentreGunammo->text, "9");
    EXPECT_FALSE(level.firGAT);
}

TEST(Guns, AmmunitionTypesAndGunsCycle) {
    GunGame g;
    g.start();
    BomberAAA& guns = g.guns();
    LevelPointControl& level = g.level();
    // Gatling: standard -> 1 -> 2 -> 3 -> standard, shown by one indicator, copied to the level state.
    const BomberAAA::GunSpec& gat = BomberAAA::kGuns[BomberAAA::kGatling];
    for (std::size_t expect : {1u, 2u, 3u, 0u, 1u}) {
        guns.SwithAAammoTypesGatling();
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(guns.*gat.types[i].flag, i == expect);
            EXPECT_EQ(level.*gat.types[i].level_flag, i == expect);
            EXPECT_EQ((guns.*gat.types[i].indicator)->active_self(), i == expect);
        }
    }
    // Guns: gatling -> 50 cal -> cannon -> gatling, with their models.
    for (std::size_t expect : {BomberAAA::kFiftyCal, BomberAAA::kCannon, BomberAAA::kGatling}) {
        guns.SwithAAweapons();
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(guns.*BomberAAA::kGuns[i].flag, i == expect);
            EXPECT_EQ((guns.*BomberAAA::kGuns[i].model)->active_self(), i == expect);
        }
    }
}

struct MissileFixture : GunGame {
    MissileFixture() {
        for (std::string_view name : {content::gun_object_names::MissileTemplate,
                                      content::gun_object_names::GuidedMissileTemplate})
            game.register_template(name, [name](pf::Game& gm, pf::Object* parent) {
                pf::Object* o = gm.create_object(name, parent);
                o->add_component<GuidedMissileControl>();
                return o;
            });
    }
    int missiles() {
        std::vector<GuidedMissileControl*> all;
        game.find_all_of_type(all);
        return static_cast<int>(all.size());
    }
};

TEST(Guns, AnAimedTouchInMissileModeLaunchesOneMissileAtThePoint) {
    const struct {
        const char* name;
        bool guided;
        float strikes, temp, guided_stock;
        int launched;
        float strikes_after, temp_after, guided_after;
    } cases[] = {
        {"air strike", false, 2, 0, 0, 1, 1, 0, 0},
        {"level-only air strike", false, 0, 1, 0, 1, 0, 0, 0},
        {"guided", true, 0, 0, 3, 1, 0, 0, 2},
        {"no stock", false, 0, 0, 5, 0, 0, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MissileFixture g;
        g.store().set_float("AirStrikeammo", c.strikes);
        g.store().set_float("typeMissileStrikeUserGuidedammo", c.guided_stock);
        g.store().set_float("CentreGunammo", 50);
        g.start();
        LevelPointControl& level = g.level();
        level.AirStrikeammoTemp = c.temp;
        g.guns().AirStrike = true;
        g.guns().Guidedmissile = c.guided;
        // The missile aims at the touch itself (no 100-pixel lift).
        pf::Object* spot = nullptr;
        g.touch(g.spot_pixel(&spot) + pf::Vec2(0, BomberAAA::kAimAbovePixels));
        g.step_game_seconds(0.5);
        EXPECT_EQ(g.missiles(), c.launched);
        EXPECT_EQ(level.AirStrikeammo, c.strikes_after);
        EXPECT_EQ(level.AirStrikeammoTemp, c.temp_after);
        EXPECT_EQ(level.typeMissileStrikeUserGuidedammo, c.guided_after);
        EXPECT_EQ(level.TOTALmisslies, c.launched);
        EXPECT_EQ(level.TOTALGunammoCennter, 0);  // no gun fire in missile mode, nor after a launch
        if (c.launched) {
            std::vector<GuidedMissileControl*> all;
            g.game.find_all_of_type(all);
            const pf::Vec3 aim = all[0]->myTarget;
            EXPECT_NEAR(aim.x, spot->position().x, content::kAimSpotSize / 2);
            EXPECT_NEAR(aim.y, spot->position().y, 0.1f);
            EXPECT_NEAR(aim.z, spot->position().z, content::kAimSpotSize / 2);
            EXPECT_FALSE(g.guns().AirStrike);
            EXPECT_FALSE(g.guns().CentreGun);
            EXPECT_EQ(g.store().get_float(c.guided ? "typeMissileStrikeUserGuidedammo" : "AirStrikeammo"),
                      c.guided ? c.guided_after : c.strikes_after);
        }
        // The missile's end brings the main view and the guns back (without a missile, the guns' own call).
        std::vector<GuidedMissileControl*> flying;
        g.game.find_all_of_type(flying);
        if (flying.empty()) g.guns().BackToGuns();
        for (GuidedMissileControl* m : flying) m->Explode();
        g.step_game_seconds(0.3);
        EXPECT_GT(level.TOTALGunammoCennter, 0);
    }
}

TEST(Guns, AnEmptyMissileListLaunchesNothingAndKeepsTheStock) {
    GunGame g;  // the gun objects link missile templates that are not registered here
    g.store().set_float("AirStrikeammo", 2);
    g.start();
    g.guns().Missile.clear();
    g.guns().AirStrike = true;
    g.touch(g.spot_pixel() + pf::Vec2(0, BomberAAA::kAimAbovePixels));
    g.step_game_seconds(0.3);
    EXPECT_EQ(g.level().AirStrikeammo, 2);
    EXPECT_EQ(g.level().TOTALmisslies, 0);
    EXPECT_TRUE(g.guns().AirStrike);
}

TEST(Guns, AirStrikeCallHoldsTheGunsForFourSecondsThenArmsThe50Cal) {
    GunGame g;
    g.start();
    BomberAAA& guns = g.guns();
    guns.AirStrikeCall();
    EXPECT_TRUE(guns.AirStrike);
    EXPECT_FALSE(guns.Gun);
    EXPECT_FALSE(guns.AirStrikeButton->active_self());
    g.step_game_seconds(3.9);
    EXPECT_TRUE(guns.AirStrike);
    g.step_game_seconds(0.2);
    EXPECT_FALSE(guns.AirStrike);
    EXPECT_TRUE(guns.Gun);
    EXPECT_TRUE(guns.CentreGun);  // still set too: the 50 cal fires first
    EXPECT_FALSE(guns.AirStrikeButton->active_self());
}

TEST(Guns, SpentRoundsAreUsedAgain) {
    GunGame g;
    g.store().set_float("CentreGunammo", 5000);
    g.start();
    g.touch(g.spot_pixel());
    g.step_game_seconds(4.0);
    const std::size_t made = g.game.system<RoundPool>().instances(gn::projectileGatling);
    const std::size_t objects = g.game.object_count();
    const float shots = g.level().TOTALGunammoCennter;
    g.step_game_seconds(6.0);
    EXPECT_GT(g.level().TOTALGunammoCennter, shots + 50);
    // No more rounds were made after the first few seconds, and nothing piles up.
    EXPECT_LE(g.game.system<RoundPool>().instances(gn::projectileGatling), made + 2);
    EXPECT_LE(g.game.object_count(), objects + 10);
}

}  // namespace

namespace {

using gunstest::GunGame;
namespace gn = content::gun_names;

// A random pick from an empty list skips that creation or sound, and nothing else.
TEST(Guns, AnEmptyListSkipsOnlyWhatItWouldHaveMade) {
    const struct {
        const char* name;
        void (*empty)(BomberAAA&);
        std::size_t side_rounds;  // 50 cal rounds from the side muzzles per shot
    } cases[] = {
        {"side round templates", [](BomberAAA& g) { g.projectileAA.clear(); }, 0},
        {"gun clips", [](BomberAAA& g) { g.playsound.clear(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GunGame g;
        g.store().set_float("Gunammo", 100);
        g.start();
        g.choose(BomberAAA::kFiftyCal, 0);
        c.empty(g.guns());
        g.touch(g.spot_pixel());
        for (int f = 0; f < 100 && g.level().TOTALGunammoAA < 1; ++f) g.game.step_frame();
        EXPECT_EQ(g.level().TOTALGunammoAA, 1);
        EXPECT_EQ(g.level().Gunammo, 98);
        // The rounds of that one shot are in flight (the pool was warmed for the stock before).
        auto& pool = g.game.system<RoundPool>();
        EXPECT_EQ(pool.in_use(gn::projectileAAhidden), 1u);
        EXPECT_EQ(pool.in_use(gn::projectileAA[0]) + pool.in_use(gn::projectileAA[1]), c.side_rounds);
    }
}

}  // namespace

namespace {

using gunstest::GunGame;
namespace gn = content::gun_names;
namespace fx = content::gun_object_names;

// Each gun's sound and the speed of its rounds: the gatling sounds on its first shot and then every
// fourth, the 50 cal and the cannon on every shot; rounds leave at the guns' speed divided by 1.1
// (gatling), 1 (50 cal) and 1.3 (cannon).
TEST(Guns, EachGunSoundsAndShootsAtItsOwnRate) {
    const struct {
        std::size_t gun;
        std::string_view clip, round;
        int every;  // shots per sound
        float divisor;
    } cases[] = {
        {BomberAAA::kGatling, fx::MinigunClip, gn::projectileGatling, 4, 1.1f},
        {BomberAAA::kFiftyCal, fx::FiftyCalClip, gn::projectileAAhidden, 1, 1.0f},
        {BomberAAA::kCannon, fx::VulcanClip, gn::projectileValcan, 1, 1.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(BomberAAA::kGuns[c.gun].name);
        GunGame g;
        for (const char* key : {"CentreGunammo", "Gunammo", "ValcenGunammo"}) g.store().set_float(key, 1000);
        g.start();
        g.choose(c.gun, 0);
        LevelPointControl& level = g.level();
        const float LevelPointControl::*total = BomberAAA::kGuns[c.gun].total;
        g.touch(g.spot_pixel());
        int sounds = 0;
        float speed = 0.0f;
        std::uint64_t seen = g.game.system<pf::Audio>().last_event_seq();
        while (level.*total < 9.0f) {
            const float before = level.*total;
            g.game.step_frame();
            for (const pf::AudioEvent& e : g.game.system<pf::Audio>().events())
                if (e.seq > seen && e.kind == pf::AudioEvent::Kind::Start && e.voice.clip && e.voice.clip->name == c.clip)
                    ++sounds;
            seen = g.game.system<pf::Audio>().last_event_seq();
            if (level.*total > before && speed == 0.0f) {
                // The round just made: the newest active one of its template.
                std::vector<pf::Object*> all;
                for (std::string_view t : {tag::AAsmall, tag::AAmedium, tag::AAbig}) g.game.find_all_with_tag(t, all);
                for (pf::Object* o : all)
                    if (o->name() == c.round) speed = pf::length(o->get_component<pf::RigidBody>()->velocity());
            }
        }
        const int shots = static_cast<int>(level.*total);
        EXPECT_EQ(sounds, (shots + c.every - 1) / c.every) << shots << " shots";
        EXPECT_NEAR(speed, content::kProjectileSpeed / c.divisor, content::kProjectileSpeed * 0.02f);
    }
}

// A finger held on a spot off to the side swings the main camera toward it and pushes the bomber
// that way; let go, the camera settles back where it rests.
TEST(Guns, AimingSwingsTheCameraAndPushesTheBomber) {
    GunGame g;
    g.store().set_float("CentreGunammo", 1000);
    g.start();
    auto* cam = g.game.find(obj::Main_Camera)->get_component<pf::Camera>();
    const pf::Quat rest = g.game.find(obj::ReferancePoint2)->rotation();
    // The spot furthest to the side between the steering zones.
    std::vector<pf::Object*> spots;
    g.game.find_all_with_tag(tag::AAtarget, spots);
    pf::Vec2 pixel{0, 0};
    float best = 0.0f;
    const float w = cam->pixel_width();
    for (pf::Object* s : spots) {
        const pf::Vec3 p = cam->world_to_screen_point(s->position());
        if (p.z <= 0 || p.x < 0.34f * w || p.x > 0.66f * w || p.y < 200 || p.y > cam->pixel_height() - 50) continue;
        if (std::abs(p.x - 0.5f * w) > best) {
            best = std::abs(p.x - 0.5f * w);
            pixel = {p.x, p.y - BomberAAA::kAimAbovePixels};
        }
    }
    ASSERT_GT(best, 0.1f * w);
    auto angle = [](const pf::Quat& a, const pf::Quat& b) {
        return glm::degrees(2.0f * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f)));
    };
    const float vx0 = g.game.find(obj::BOMBERPLANE)->get_component<pf::RigidBody>()->velocity().x;
    g.touch(pixel);
    g.step_game_seconds(1.0);
    const pf::Quat swung = cam->object().rotation();
    EXPECT_GT(angle(swung, rest), 1.0f) << "the camera swings toward the aim";
    const float k = swung.y <= BomberAAA::kPushLeftTurn ? BomberAAA::kPushLeft : swung.y * BomberAAA::kPushPerTurn;
    const float vx = g.game.find(obj::BOMBERPLANE)->get_component<pf::RigidBody>()->velocity().x;
    EXPECT_GT((vx - vx0) * k, 0.0f) << "pushed the way the camera turned (" << vx0 << " -> " << vx << ")";
    g.release();
    g.step_game_seconds(4.0);
    EXPECT_LT(angle(cam->object().rotation(), rest), angle(swung, rest) * 0.5f) << "settles back";
}

}  // namespace
