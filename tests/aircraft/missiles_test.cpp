// The missiles and the drone (GuidedMissileControl on the "Missile", "Missile2guided" and "Drone"
// templates): the payload by kind and choice, the arming timeline, EXIT and the explosion that follows,
// the range explosion, the distance display, speed and turn growth, the steering point under the finger,
// the impact detector and the drone camera's signal bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "aircraft/AnroidMoveArrowcontrol.hpp"
#include "aircraft/BomberAAA.hpp"
#include "aircraft/DroneCam.hpp"
#include "aircraft/GuidedMissileControl.hpp"
#include "aircraft/ImpactDetector.hpp"
#include "aircraft/MissilePayload.hpp"
#include "content/aircraft_objects.hpp"
#include "content/missile_templates.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/text.hpp"
#include "weapons_game.hpp"

namespace {

using weaponstest::WeaponsGame;
using weapons::MissileKind;
namespace m = content::missile_names;
namespace names = content::aircraft_names;

const pf::Vec3 kAway{900.0f, 500.0f, 900.0f};  // far from the map and the bomber

// Adds the launching of one weapon and questions about it to the common game. `launch` has to come
// before `weapon`, `part` and `on`, which all work on the weapon launched last.
struct MissileGame : WeaponsGame {
    // A weapon of the template `name` launched at `at`, facing `rotation`, its first frame run.
    GuidedMissileControl& launch(std::string_view name, const pf::Vec3& at = kAway,
                                 const pf::Quat& rotation = pf::kIdentity) {
        // A misspelt template name ends the test with a clear error instead of a null pointer
        // later. The frame run at the end lets the weapon do its set-up, so callers start 0.02 s
        // into the flight.
        pf::Object* o = game.instantiate(name, at, rotation);
        if (!o) throw std::runtime_error("no template " + std::string(name));
        handle = o->get_component<GuidedMissileControl>();
        game.step_frame();
        return *handle;
    }
    // Valid while the weapon exists. After it has been removed, use counts of named objects
    // instead.
    GuidedMissileControl& weapon() const { return *handle.get(); }
    // Searches below the weapon, not the whole scene, and gives null when there is no such part.
    pf::Object* part(std::string_view name) const { return weapon().object().find_descendant(name); }
    // A missing part and a switched-off part both count as not on.
    bool on(std::string_view name) const {
        pf::Object* o = part(name);
        return o && o->active();
    }
    float cruise() const { return component<AnroidMoveArrowcontrol>(obj::BOMBERPLANE).NormalizeSpeeds; }
    bool main_view() const {
        pf::Object* cam = game.find(obj::Main_Camera);
        return cam && cam->active();
    }
    // A static box tagged `tag` with its centre at `at`.
    pf::Object* wall(const pf::Vec3& at, const pf::Vec3& size, std::string_view tag) {
        // `at` is the centre, so the face towards the weapon is half the box's size nearer. Tests
        // that need an exact distance add that half.
        pf::Object* o = game.create_object("Wall");
        o->set_position(at);
        o->set_tag(tag);
        o->add_component<pf::BoxCollider>(size);
        return o;
    }
    pf::Handle<GuidedMissileControl> handle;
};

// ---------------------------------------------------------------- payloads

TEST(Missiles, ThePayloadFollowsTheKindAndTheMenusChoiceAndWaterOverridesIt) {
    // The index into by_value is the stored choice. The kinds differ at 3, where the drone has no
    // payload and the two missiles have BombV3.
    const struct {
        MissileKind kind;
        const char* by_value[5];  // for the key's values 0 ... 4 ("" none)
    } table[] = {
        {MissileKind::Drone, {"", "BombTNTground", "BombV2", "", ""}},
        {MissileKind::AirStrike, {"", "BombTNTground", "BombV2", "BombV3", ""}},
        {MissileKind::Guided, {"", "BombTNTground", "BombV2", "BombV3", ""}},
    };
    for (const auto& row : table) {
        for (int v = 0; v <= 4; ++v) {
            SCOPED_TRACE(v);
            EXPECT_EQ(weapons::missile_payload(row.kind, static_cast<float>(v), false), row.by_value[v]);
            // Water wins even for the values that have no payload of their own, such as 0 and 4.
            EXPECT_EQ(weapons::missile_payload(row.kind, static_cast<float>(v), true), "BombTNTwater");
        }
        // A value between two choices is not rounded or cut to 1; it selects nothing.
        EXPECT_EQ(weapons::missile_payload(row.kind, 1.5f, false), "");
    }
}

TEST(Missiles, EachKindReadsItsOwnKeyAndCreatesThatPayloadWhereItExplodes) {
    // The keys hold different values so that reading the wrong one shows. For "Missile",
    // NmissileSet 3 gives BombV3, while the drone's 2 would give BombV2 and the guided missile's 1
    // BombTNTground.
    const struct {
        const char* weapon;
        float drone, guided, normal;  // "DroneSet", "GmissileSet", "NmissileSet"
        const char* created;
    } cases[] = {
        {"Drone", 2, 3, 3, "BombV2"},
        {"Missile", 2, 1, 3, "BombV3"},
        {"Missile2guided", 3, 2, 3, "BombV2"},
        {"Missile", 1, 1, 0, nullptr},  // no choice made: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        MissileGame g;
        g.store().set_float("DroneSet", c.drone);
        g.store().set_float("GmissileSet", c.guided);
        g.store().set_float("NmissileSet", c.normal);
        g.start();
        GuidedMissileControl& w = g.launch(c.weapon);
        // The position is taken before exploding, as the payload has to appear at this place.
        const pf::Vec3 at = w.object().position();
        w.Explode();
        // All four payloads are counted, so an extra one created beside the right one fails as
        // well.
        for (const char* payload : {"BombTNTground", "BombV2", "BombV3", "BombTNTwater"}) {
            const auto made = g.roots_named(payload);
            const bool expected = c.created && std::string(c.created) == payload;
            ASSERT_EQ(made.size(), expected ? 1u : 0u) << payload;
            if (expected) {
                EXPECT_LT(pf::distance(made[0]->position(), at), 1e-3f);
            }
        }
        // Removal does not have to happen within Explode itself; the weapon has 0.2 s to go.
        g.game.step_seconds(0.2);
        EXPECT_EQ(g.count(c.weapon), 0) << "the weapon is removed either way";
    }
}

TEST(Missiles, ADroneOnTheWaterMakesTheWaterExplosionWhateverItsChoice) {
    MissileGame g;
    g.store().set_float("DroneSet", 2);
    g.start();
    // The box is 40 high and centred 40 below the launch point, so the drone has 20 to fall before
    // it meets the water.
    g.wall(kAway + pf::Vec3(0, -40, 0), {60, 40, 60}, tag::WaterRiver);
    g.launch("Drone");
    // run_until gives the time it ran, so a result below the limit of 8 s means the explosion came
    // and the wait did not just run out.
    ASSERT_TRUE(g.run_until([&] { return g.count("BombTNTwater") > 0; }, 8.0) < 8.0);
    EXPECT_TRUE(g.weapon().HitWater);
    EXPECT_EQ(g.count("BombV2"), 0);
}

// ---------------------------------------------------------------- arming

TEST(Missiles, ArmingRunsTheDropViewThenTheWeaponsOwnCameraPoweredAtItsTime) {
    // The drone is powered later than the missiles and has no body swap; it is checked by its own
    // flag and its drag instead.
    const struct {
        const char* weapon;
        double powered;  // s after launch
        bool body_swap;  // a missile shows its powered body and hides the plain one
    } cases[] = {{"Missile", 2.0, true}, {"Missile2guided", 2.0, true}, {"Drone", 3.15, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        MissileGame g;
        g.start();
        GuidedMissileControl& w = g.launch(c.weapon);
        // `launch` has already run one frame of 0.02 s, so the launch time is one frame back.
        const double t0 = g.game.time().time - 0.02;
        auto* box = w.object().get_component<pf::BoxCollider>();
        EXPECT_FLOAT_EQ(g.cruise(), 1.0f) << "the bomber slows while a weapon flies";
        EXPECT_FALSE(g.main_view());
        EXPECT_TRUE(g.on(m::DroneDropCam));
        EXPECT_FALSE(g.on(m::MissileCam));
        EXPECT_FALSE(box->enabled());
        EXPECT_FALSE(w.Armed);
        EXPECT_TRUE(w.TurnActive);
        EXPECT_FALSE(g.on("FlyAimPoint")) << "the aim marker hides";
        // Each step is worked out from the time since launch, so rounding to whole frames does not
        // add up. Here 0.02 s have passed and 0.99 s are run.
        g.game.step_seconds(1.01 - (g.game.time().time - t0));
        EXPECT_EQ(w.FinalTarget, w.myTarget) << "the target is fixed at 1 s";
        g.game.step_seconds(2.03 - (g.game.time().time - t0));
        EXPECT_TRUE(box->enabled()) << "the collider is on at 2 s";
        // True for the missiles, powered at 2.0 s, and false for the drone, which at 2.03 s has
        // its collider on but waits until 3.15 s.
        EXPECT_EQ(w.Armed, c.powered < 2.03);
        // For the drone this runs on to 3.18 s. The missiles are already at their time, so next to
        // nothing is added.
        g.game.step_seconds(c.powered + 0.03 - (g.game.time().time - t0));
        EXPECT_TRUE(w.Armed);
        EXPECT_TRUE(g.on(m::MissileCam));
        EXPECT_FALSE(g.on(m::DroneDropCam));
        EXPECT_FALSE(g.main_view());
        if (c.body_swap) {
            EXPECT_TRUE(g.on("MissileBodyHR"));
            EXPECT_FALSE(g.on("DroneBody"));
        } else {
            EXPECT_TRUE(w.DroneActivate);
            // The higher drag is part of the drone's powered state, along with DroneActivate.
            EXPECT_FLOAT_EQ(w.object().get_component<pf::RigidBody>()->drag(), 10.0f);
        }
        // "Detector" is the marker left behind in the scene. The impact detector checked next is a
        // part of the weapon itself and still off.
        EXPECT_EQ(g.count("Detector"), 1) << "a marker is left where it powered up";
        EXPECT_FALSE(g.on(m::ImpactDetector));
        g.game.step_seconds(12.01 - (g.game.time().time - t0));
        EXPECT_TRUE(g.on(m::ImpactDetector)) << "the impact detector switches on at 12 s";
    }
}

TEST(Missiles, EmptyClipListsSkipTheirSoundsAndArmingGoesOn) {
    MissileGame g;
    g.start();
    // Instantiated directly, not through `launch`, because the lists must be emptied before the
    // weapon's first frame runs.
    pf::Object* o = g.game.instantiate("Missile2guided", kAway, pf::kIdentity);
    auto* w = o->get_component<GuidedMissileControl>();
    w->MissileReleace.clear();
    w->MissileEngage.clear();
    w->MissileBeeps.clear();
    // Arming has to finish within 3 s although there is no clip to play; the missile is due at 2
    // s.
    g.run_until([&] { return w->Armed; }, 3.0);
    EXPECT_TRUE(w->Armed);
    EXPECT_TRUE(o->find_descendant(m::MissileCam)->active());
    // The engage list decides more than the sound: with it empty, the exhaust particles stay
    // paused and EngineStart stays off.
    EXPECT_TRUE(w->MissileParticals1->is_paused()) << "no engage clips: no exhaust";
    EXPECT_FALSE(o->find_descendant("EngineStart")->active());
}

// ---------------------------------------------------------------- the end of a flight

TEST(Missiles, TheExplosionGivesBackTheCruiseSpeedOfTheSceneTheMainViewAndTheGuns) {
    // The speed given back depends on the scene: 3.5 in the training level and 4.0 in the other.
    for (std::string_view scene : {scene::AREA2, scene::TrainingLevel}) {
        SCOPED_TRACE(scene);
        MissileGame g;
        g.store().set_float("NmissileSet", 1);
        g.start(scene);
        auto& guns = g.component<BomberAAA>(obj::Bombdrop);
        // Set by hand so that the explosion has something to clear; the check below would
        // otherwise pass with a flag that had never been on.
        guns.AirStrike = true;
        g.launch("Missile");
        g.game.step_seconds(2.5);
        // At 2.5 s the missile is powered and the view is its own, so the main view seen after the
        // explosion was really switched back.
        ASSERT_FALSE(g.main_view());
        g.weapon().Explode();
        EXPECT_FLOAT_EQ(g.cruise(), scene == scene::TrainingLevel ? 3.5f : 4.0f);
        EXPECT_TRUE(g.main_view());
        EXPECT_FALSE(guns.AirStrike);
        EXPECT_TRUE(g.on("FlyAimPoint") || g.game.find("FlyAimPoint")) << "the aim marker is back";
    }
}

TEST(Missiles, ExitGivesTheViewBackOnceAndTheWeaponFliesOnToExplodeWithoutChangingIt) {
    for (double exit_at : {0.5, 2.5}) {  // before arming ends, and in powered flight
        SCOPED_TRACE(exit_at);
        pf::LogCapture log;
        MissileGame g;
        g.store().set_float("GmissileSet", 1);
        g.start();
        GuidedMissileControl& w = g.launch("Missile2guided");
        g.game.step_seconds(exit_at);
        // Leaving the view does not end the flight. It gives back the speed and the camera at
        // once, and AlreadyExit records that this has been done.
        w.ExitView();
        EXPECT_TRUE(log.contains("DRONE EXIT"));
        EXPECT_TRUE(w.AlreadyExit);
        EXPECT_FALSE(w.UserGuided) << "steering input ends";
        EXPECT_FLOAT_EQ(g.cruise(), 4.0f);
        const bool side = g.game.find("CameraSide1") && g.game.find("CameraSide1")->active();
        // The inequality demands exactly one of the two views, neither both nor none.
        EXPECT_TRUE(g.main_view() != side) << "main or side view";
        EXPECT_FALSE(g.on(m::MissileCam));
        EXPECT_FALSE(g.on(m::DroneDropCam));
        // The player flies on in a view of their own; nothing the weapon does later changes it.
        g.cameras().SelectCameraFollowCam();
        auto& flight = g.component<AnroidMoveArrowcontrol>(obj::BOMBERPLANE);
        // 2.0 is neither the slowed speed of 1.0 nor the cruise speed of 4.0, so a later write of
        // either by the weapon would be noticed.
        flight.NormalizeSpeeds = 2.0f;
        // After an exit at 0.5 s this runs to 3.5 s, past the arming at 2 s, where the weapon
        // would otherwise switch its own camera on.
        g.game.step_seconds(3.0);
        EXPECT_FALSE(g.on(m::MissileCam)) << "arming does not switch the weapon's camera back on";
        EXPECT_TRUE(w.Armed) << "the weapon flies on";
        w.Explode();
        // The explosion normally restores speed and main view. After an exit it must leave both
        // alone and still create its payload.
        EXPECT_FLOAT_EQ(flight.NormalizeSpeeds, 2.0f);
        EXPECT_FALSE(g.main_view());
        EXPECT_TRUE(g.game.find("CameraTop")->active());
        EXPECT_EQ(g.count("BombTNTground"), 1);
    }
}

TEST(Missiles, AMissileThatFliesItsRangeExplodesInTheAirOnceAndNotAgainOnContact) {
    MissileGame g;
    g.store().set_float("NmissileSet", 1);
    g.start();
    pf::Object* o = g.game.instantiate("Missile", kAway, pf::kIdentity);
    auto* w = o->get_component<GuidedMissileControl>();
    // The range is cut to 10 while the target lies 100 ahead, so the missile runs out of range
    // long before it could arrive.
    w->myRange = 10.0f;
    w->myTarget = kAway + pf::Vec3(0, 0, 100);  // straight on
    // onoff turns false when the missile explodes, and the object is still there to be read
    // afterwards.
    g.run_until([&] { return !w->onoff; }, 6.0);
    ASSERT_FALSE(w->onoff);
    EXPECT_GE(w->myDist, 10.0f);
    // A payload at a height above 400, after a launch from 500, shows that no ground was needed.
    const auto blasts = g.roots_named("BombTNTground");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_GT(blasts[0]->position().y, 400.0f) << "in the air";
    // A contact before it is removed makes no second explosion nor a scorch mark.
    pf::Object* ground = g.wall(o->position() + pf::Vec3(0, -3, 0), {10, 1, 10}, tag::Ground);
    // The contact is built by hand and passed straight to the handler, as the missile may be
    // removed before physics could bring one about.
    pf::Collision hit;
    hit.self = o->get_component<pf::BoxCollider>();
    hit.other = ground->get_component<pf::BoxCollider>();
    w->on_collision_enter(hit);
    EXPECT_EQ(g.count("BombTNTground"), 1);
    EXPECT_EQ(g.count("ScorchMark"), 0);
}

TEST(Missiles, AMissileOnTheGroundLeavesAScorchMarkAndExplodes) {
    MissileGame g;
    g.store().set_float("NmissileSet", 2);
    g.start();
    // The box is 4 high and centred 40 below, so its top is 38 below the launch height. The target
    // and the expected height of the explosion both use that 38.
    g.wall(kAway + pf::Vec3(0, -40, 30), {60, 4, 60}, tag::Ground);
    GuidedMissileControl& w = g.launch("Missile");
    // Set right after the launch, before the target is fixed at 1 s; a later change to myTarget
    // would no longer steer the missile.
    w.myTarget = kAway + pf::Vec3(0, -38, 30);
    g.run_until([&] { return g.count("BombV2") > 0; }, 15.0);
    ASSERT_EQ(g.count("BombV2"), 1);
    EXPECT_GE(g.count("ScorchMark"), 1);
    EXPECT_NEAR(g.roots_named("BombV2")[0]->position().y, kAway.y - 38.0f, 2.0f);
}

// ---------------------------------------------------------------- flight and display

TEST(Missiles, TheDistanceShowsTwiceTheRoundedDistanceRoundedHalfToEven) {
    // The distance is rounded to one decimal and then doubled: 12.34 becomes 12.3 and shows 24.6.
    // The tie 12.25 goes to the even 12.2 and shows 24.4, where rounding half up would show 24.6;
    // 12.75 goes up to 12.8.
    const struct {
        float d, shown;
    } table[] = {{12.34f, 24.6f}, {12.25f, 24.4f}, {12.75f, 25.6f}, {0.0f, 0.0f}};
    for (const auto& r : table) EXPECT_FLOAT_EQ(GuidedMissileControl::shown_distance(r.d), r.shown) << r.d;
}

TEST(Missiles, TheDisplayUpdatesEverySixthStepWithAHitAhead) {
    MissileGame g;
    g.start();
    // A wall 12.34 ahead of the guided missile's position (the ray starts at its centre).
    g.wall(kAway + pf::Vec3(0, 0, 12.34f + 1.0f), {20, 20, 2}, tag::Untagged);
    pf::Object* o = g.game.instantiate("Missile2guided", kAway, pf::kIdentity);
    auto* w = o->get_component<GuidedMissileControl>();
    for (int step = 1; step <= 5; ++step) g.game.step_frame();
    // The first frame runs the set-up and a step: five steps with hits so far.
    EXPECT_EQ(w->Distance->text, "0");
    // The sixth step with a hit writes the display, and the number kept in `dist` changes with it.
    g.game.step_frame();
    EXPECT_EQ(w->Distance->text, "24.6");
    EXPECT_FLOAT_EQ(w->dist, 24.6f);
    // The text holds the point hit, the weapon's position and, on a second line, the difference
    // between them, each to one decimal.
    EXPECT_EQ(w->AngleOfAttack->text, "(900.0, 500.0, 912.3) (900.0, 500.0, 900.0)\n(0.0, 0.0, 12.3)");
}

TEST(Missiles, PoweredSpeedAndTurnRateGrowAndADroneFliesAtHalfSpeed) {
    for (const char* name : {"Missile", "Drone"}) {
        SCOPED_TRACE(name);
        MissileGame g;
        g.start();
        pf::Object* o = g.game.instantiate(name, kAway, pf::kIdentity);
        auto* w = o->get_component<GuidedMissileControl>();
        const float start = w->mySpeed;
        // Until the weapon is powered it hardly turns; the working rate of 0.6 is set by the first
        // powered step.
        EXPECT_FLOAT_EQ(w->myTurnSpeed, 0.0001f);
        g.run_until([&] { return w->Armed; }, 4.0);
        ASSERT_TRUE(w->Armed);
        g.game.step_frame();
        if (auto* body = o->get_component<pf::RigidBody>()) {
            // With no velocity and no gravity, the distance covered in the next frame comes from
            // the weapon's own step alone.
            body->set_velocity(pf::Vec3(0.0f));
            body->set_use_gravity(false);
        }
        // The first powered step has run: one speed step, and the turn rate at its working value.
        EXPECT_FLOAT_EQ(w->mySpeed, start + 0.05f);
        EXPECT_FLOAT_EQ(w->myTurnSpeed, 0.6f);
        EXPECT_FALSE(w->turnAdd);
        const pf::Vec3 before = o->position();
        const float dist_before = w->myDist;
        // The speed grows before the move, so the next step already uses the increased value.
        const float speed = w->mySpeed + 0.05f;
        // Turning is stopped so that the weapon moves in a straight line and the distance between
        // its two positions equals the path flown.
        w->TurnActive = false;
        g.game.step_frame();
        const float factor = std::string(name) == "Drone" ? 0.5f : 1.0f;
        EXPECT_NEAR(pf::distance(o->position(), before), 0.02f * speed * factor, 1e-3f);
        // A drone covers half the ground but uses up its range as if at full speed, so its reach
        // is half of myRange.
        EXPECT_NEAR(w->myDist - dist_before, 0.02f * speed, 1e-4f) << "the range counts the full speed";
        // 600 frames at 0.05 each could add 30, enough to pass 25 from any starting speed of zero
        // or more. The last addition is made at 25 or just below, so the speed may end up to 0.05
        // above.
        for (int i = 0; i < 600; ++i) g.game.step_frame();
        EXPECT_GT(w->mySpeed, 25.0f);
        EXPECT_LE(w->mySpeed, 25.05f + 1e-3f) << "the speed stops growing just over 25";
    }
}

TEST(Missiles, TheWeaponTurnsTowardItsTargetADroneFaster) {
    float turned[2] = {0, 0};
    int i = 0;
    for (const char* name : {"Missile", "Drone"}) {
        MissileGame g;
        g.start();
        pf::Object* o = g.game.instantiate(name, kAway, pf::kIdentity);
        auto* w = o->get_component<GuidedMissileControl>();
        w->myTarget = kAway + pf::Vec3(100, 0, 100);  // 45 degrees to the right
        // Steering input would replace the target set above, so it is turned off here, and again
        // below for the drone once it is armed.
        w->UserGuided = false;
        g.run_until([&] { return w->Armed; }, 4.0);
        w->DroneActivate = false;  // no steering input: the launcher's target
        const pf::Quat before = o->rotation();
        // One frame turns by the share 0.02 * 0.6 = 0.012 of the remaining angle, or 0.0156 for
        // the drone. Of 45 degrees that is about 0.54 and 0.70 degrees.
        const pf::Quat expected = pf::slerp(before, pf::look_rotation(w->FinalTarget - o->position()), 0.02f * 0.6f *
                                                                       (w->Drone ? 1.3f : 1.0f));
        g.game.step_frame();
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1;
        // its size is what counts.
        EXPECT_LT(std::abs(std::abs(pf::quat_dot(o->rotation(), expected)) - 1.0f), 1e-4f) << name;
        // Rounding can push the dot product slightly above 1, where acos has no result, so it is
        // capped.
        turned[i++] = std::acos(std::min(1.0f, pf::dot(pf::kForward, o->forward())));
    }
    // Checked before the division below, which needs a missile that really turned.
    EXPECT_GT(turned[0], 0.0f);
    EXPECT_NEAR(turned[1] / turned[0], 1.3f, 0.05f);
}

TEST(Missiles, TheGuidedMissileSteersAtThePointTwentyPixelsBelowTheFingerAndKeepsItWhenLetGo) {
    MissileGame g;
    g.start();
    // Ground below the missile's camera view.
    g.wall(kAway + pf::Vec3(0, -30, 80), {400, 2, 400}, tag::Ground);
    // The launch is pitched so that the camera looks at the ground, whose top is 29 below; a ray
    // through the finger then has something to hit.
    const pf::Quat down = pf::quat_from_euler({30.0f, 0.0f, 0.0f});
    GuidedMissileControl& w = g.launch("Missile2guided", kAway, down);
    auto& input = g.game.system<pf::Input>();
    const pf::Vec2 screen = input.screen_size();
    const pf::Vec2 finger{screen.x * 0.6f, screen.y * 0.4f};
    pf::InputAction a;
    a.kind = pf::InputAction::Kind::TouchDown;
    a.time = g.game.time().real_time;
    a.position = finger;
    input.script(a);
    g.game.step_frame();
    g.game.step_frame();
    auto* cam = g.part(m::MissileCam)->get_component<pf::Camera>();
    // Works out the expected point independently, by casting a ray from the missile's camera
    // through a pixel. It uses the camera as it is at the moment of the call.
    auto target_at = [&](const pf::Vec2& pixel) {
        const pf::Ray ray = cam->screen_point_to_ray(pixel);
        pf::RaycastHit hit;
        EXPECT_TRUE(g.game.system<pf::Physics>().raycast(ray.origin, ray.direction, 1e6f, pf::kAllLayers, hit));
        return hit.point;
    };
    // The 20 pixels are meant for a screen 1080 high and scale with the real height; at 540 they
    // would be 10. Screen y grows upwards, so below means subtracting.
    const pf::Vec3 expected = target_at(finger - pf::Vec2(0.0f, 20.0f * screen.y / 1080.0f));
    EXPECT_LT(pf::distance(w.FinalTarget, expected), 0.05f);
    // The two points have to lie clearly apart, or the check above could pass without the offset.
    EXPECT_GT(pf::distance(w.FinalTarget, target_at(finger)), 0.3f) << "not the point under the finger";
    a.kind = pf::InputAction::Kind::TouchUp;
    a.time = g.game.time().real_time;
    input.script(a);
    g.game.step_frames(3);
    // The expected point is computed again after the flight has gone on for three frames. What is
    // kept is therefore the place on the screen, and the target moves with the camera.
    EXPECT_LT(pf::distance(w.FinalTarget, target_at(finger - pf::Vec2(0.0f, 20.0f * screen.y / 1080.0f))), 0.05f)
        << "no touch held: the last place";
}

TEST(Missiles, OnlySteeredWeaponsBeepAndOnlyAfterFourSeconds) {
    for (const char* name : {"Missile", "Missile2guided"}) {
        SCOPED_TRACE(name);
        MissileGame g;
        g.start();
        // Something ahead to range: shown as 80 (twice 40), a beep every 80 / 70 + 0.1 s.
        g.wall(kAway + pf::Vec3(0, 0, 41), {200, 200, 2}, tag::Untagged);
        pf::Object* o = g.game.instantiate(name, kAway, pf::kIdentity);
        auto* w = o->get_component<GuidedMissileControl>();
        w->myTarget = kAway + pf::Vec3(0, 0, 41);
        // The finger on the middle of the view: the guided missile flies straight on.
        auto& input = g.game.system<pf::Input>();
        pf::InputAction a;
        a.kind = pf::InputAction::Kind::TouchDown;
        a.time = g.game.time().real_time;
        // The finger is placed 20 scaled pixels above the middle, which cancels the offset below
        // the finger and puts the steering point in the exact centre.
        a.position = input.screen_size() * 0.5f + pf::Vec2(0.0f, 20.0f * input.screen_size().y / 1080.0f);
        input.script(a);
        // Counts the beeps among the sounds started so far, by clip name, so the total never falls
        // back between the two checks.
        auto beeps = [&] {
            int n = 0;
            for (const pf::Voice& v : g.started)
                if (v.clip && v.clip->name == m::MissileBeep) ++n;
            return n;
        };
        // The condition is never met, so this simply runs the game for 3.9 s, just short of the 4
        // s from which beeps may come.
        g.run_until([] { return false; }, 3.9);
        EXPECT_EQ(beeps(), 0);
        // This leads to 5.4 s, or 1.4 s after beeping is allowed. The interval at a shown 80 is
        // about 1.24 s, so at least one beep fits in.
        g.run_until([] { return false; }, 1.5);
        if (w->UserGuided) EXPECT_GE(beeps(), 1);
        else EXPECT_EQ(beeps(), 0) << "the air strike never beeps";
    }
}

// ---------------------------------------------------------------- impact detector and drone camera

TEST(Missiles, TheImpactDetectorIgnoresTheCleanUpAndRunPointsAndFreesTheActionCamera) {
    const struct {
        const char* tag;
        bool counts;
    } entries[] = {{"PlaneDelete", false}, {"RunPoints", false}, {"Ground", true}, {"Untagged", true}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.tag);
        MissileGame g;
        g.start();
        GuidedMissileControl& w = g.launch("Missile2guided");
        // By 2.5 s the missile is powered and its own camera is on, so the ignored tags can be
        // told from the counted ones by whether that camera stays on.
        g.game.step_seconds(2.5);
        pf::Object* detector = g.part(m::ImpactDetector);
        auto* impact = detector->get_component<ImpactDetector>();
        pf::Object* action = g.part(m::ActionCam);
        // Where the box stands does not matter, as the trigger is called directly with its
        // collider; the tag alone decides.
        pf::Object* other = g.wall({0, -500, 0}, {1, 1, 1}, e.tag);
        impact->on_trigger_enter(*other->get_component<pf::BoxCollider>());
        EXPECT_EQ(w.TurnActive, !e.counts);
        EXPECT_EQ(action->active(), e.counts);
        // Without being detached, the camera would be carried along and removed together with the
        // missile.
        EXPECT_EQ(action->parent() == nullptr, e.counts) << "detached, it stays to watch";
        EXPECT_EQ(g.on(m::MissileCam), !e.counts);
        if (e.counts) {
            EXPECT_LT(action->get_component<pf::Camera>()->depth, 0.0f) << "below the bomber's cameras";
            g.game.step_seconds(5.0);
            EXPECT_FALSE(action->active()) << "it ends itself";
        }
    }
}

TEST(Missiles, TheDroneCameraLosesItsSignalBarByBarOnItsTimetable) {
    // The rows must stay in order of time, because each one runs the same game on from where the
    // row before it stopped.
    const struct {
        double at;
        const char* part;
        bool on;
    } table[] = {{3, "SignalBar0", false},  {6, "SignalBar1", false},    {9, "SignalBar2", false},
                 {12, "SignalBar3", false}, {15, "SignalBar4", false},   {16.5, "TextLowSignal", true},
                 {17.5, "ExtraGrain", true}, {18, "SignalBar5", false},  {21, "SignalBar6", false},
                 {24, "SignalBar7", false}};
    MissileGame g;
    g.start();
    // The extra height of 2000 and the huge range below keep the drone from landing or exploding
    // before the last entry at 24 s.
    pf::Object* drone = g.game.instantiate("Drone", kAway + pf::Vec3(0, 2000, 0), pf::kIdentity);
    auto* w = drone->get_component<GuidedMissileControl>();
    w->myRange = 1e6f;
    const double t0 = g.game.time().time;
    for (const auto& r : table) {
        SCOPED_TRACE(r.part);
        // Parts that are still switched off are found too, which the two rows that turn something
        // on depend on.
        pf::Object* o = drone->find_descendant(r.part);
        ASSERT_NE(o, nullptr);
        // Runs to 0.05 s before the entry, checks the old state, then runs 0.1 s further. Each
        // switch is thus pinned to within 0.05 s of its time, so one that comes too early fails as
        // well.
        g.game.step_seconds(r.at - 0.05 - (g.game.time().time - t0));
        // Reads the part's own switch, not whether its parents are active, so the state of the
        // camera above it does not disturb the result.
        EXPECT_EQ(o->active_self(), !r.on);
        g.game.step_seconds(0.1);
        EXPECT_EQ(o->active_self(), r.on);
    }
}

}  // namespace
