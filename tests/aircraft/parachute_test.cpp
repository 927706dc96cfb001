// Parachute loads: the ground scan and what each kind of load does on plain ground, landing zones and
// supply objects, bomb mode, and burning.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "aircraft/Parashootcontrol.hpp"
#include "aircraft_game.hpp"
#include "content/parachute_templates.hpp"
#include "content/weapon_templates.hpp"
#include "contract/SceneContract.hpp"
#include "level/LEVELtargets.hpp"
#include "level/TextPopUp.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/joint.hpp"
#include "platform/physics/rigidbody.hpp"

namespace {

namespace w = content::weapon_names;
namespace pn = content::parachute_names;

// A strip of ground far from the bomber, and on it the pads and supply objects each case drops onto.
constexpr float kX = 120.0f;
// Measured from a pad's centre. The pads are 1 unit thick, so a load starts 4.5 units above the
// surface, near enough for its scan to see the pad on the first frames. The blast test passes 60
// instead, to keep its loads in the air.
constexpr float kDropHeight = 5.0f;

// The name is also the key by which drop() and target() find the site. With both flags false the
// pad gets no LEVELtargets at all, so target() may only be asked for a site that has one of them
// set.
struct Site {
    std::string_view name, tag;
    float z;
    bool rescue = false, capture = false;
};
// Pads are 10 units wide and their centres 20 apart, which leaves a gap of 10: the first covers z
// -5 to 5, the next 15 to 25. A load dropped over one centre therefore meets no neighbour. The
// last two carry the same tag and the same components, so only the name can make their outcomes
// differ.
const Site kSites[] = {
    {"Field", tag::Ground, 0.0f},
    {"RescuePad", tag::ParaLandingZone, 20.0f, true, false},
    {"CapturePad", tag::ParaLandingZone, 40.0f, false, true},
    {"EmptyPad", tag::ParaLandingZone, 60.0f},
    {obj::cmp::DROPZONE, tag::Supplies, 80.0f},
    {"GoldHeap", tag::Supplies, 100.0f},
};

struct ParachuteGame : aircrafttest::AircraftGame {
    ParachuteGame() {
        // The sites are added by the scene builder, so this call has to come before load(), which
        // builds the level with them in it.
        build_level_scenes_with([](pf::Game& g) {
            for (const Site& s : kSites) {
                pf::Object* o = g.create_object(s.name);
                o->set_tag(s.tag);
                o->set_position({kX, 0.0f, s.z});
                o->add_component<pf::BoxCollider>(pf::Vec3(10.0f, 1.0f, 10.0f));
                if (s.rescue || s.capture) {
                    auto* t = o->add_component<LEVELtargets>();
                    t->TargetName = std::string(s.name) + " TARGET";
                    t->RescuePerson = s.rescue;
                    t->BuildingCapture = s.capture;
                }
            }
        });
        load();
        skip_slow_start();
        game.step_seconds(0.3);
    }

    // Drops a load as the weapons bay does (turned about x), above the site.
    Parashootcontrol& drop(std::string_view load, std::string_view site, float tilt = 90.0f,
                           float height = kDropHeight) {
        // A site name that is not in the table leaves z at 0, which is the Field. A new case
        // therefore needs its site added to kSites first.
        float z = 0.0f;
        for (const Site& s : kSites)
            if (s.name == site) z = s.z;
        // A turn of 90 degrees about x points the load's forward axis, along which it scans,
        // straight down. Cargo is dropped at 102, 12 degrees past that.
        pf::Object* o = game.instantiate(load, {kX, height, z}, pf::quat_from_euler({tilt, 0.0f, 0.0f}));
        if (!o) throw std::runtime_error("no template " + std::string(load));
        return *o->get_component<Parashootcontrol>();
    }
    static bool canopy(const Parashootcontrol& p, std::string_view parameter) {
        return p.Parashoottop->get_component<pf::Animator>()->get_bool(parameter);
    }
    // The landing flag sits on the body's animator and the canopy flags on the canopy's own, so a
    // load can have a collapsed canopy without having landed.
    static bool landed(const Parashootcontrol& p) {
        return p.MainBody->get_component<pf::Animator>()->get_bool(param::Landtroop);
    }
    LEVELtargets& target(std::string_view site) { return component<LEVELtargets>(site); }
    std::string placeholder() { return component<TextPopUp>(obj::BOMBERPLANE).PlaceHolderText; }
};

TEST(Parachute, TheLoadsHangUprightUnderTheirCanopies) {
    ParachuteGame g;
    for (std::string_view load : {w::Marine, w::Cargo}) {
        Parashootcontrol& p = g.drop(load, "Field", load == w::Cargo ? 102.0f : 90.0f);
        const pf::Object& o = p.object();
        // At 90 degrees forward.y is -1. At the 102 degrees of a crate it is -sin(102), about
        // -0.978, so the limit of -0.97 admits both tilts and little more.
        EXPECT_LT(o.forward().y, -0.97f) << load;  // the scan's axis points down
        EXPECT_GT(p.Parashoottop->position().y, o.position().y + 2.5f) << load;
        // The next load appears at the same spot, so this one is taken out of the scene before it.
        p.object().set_active(false);
    }
}

// One frame is 0.02 s. The canopy collapses on the first one, the landing shows by 0.27 s, and the
// check at 0.67 s falls just after the release at 0.6 s. ONCE stays true while the load is still
// scanning.
TEST(Parachute, OnPlainGroundATrooperLandsAndIsReleasedWhileCratesAndBombModeKeepScanning) {
    ParachuteGame g;
    Parashootcontrol& trooper = g.drop(w::Marine, "Field");
    g.game.step_frame();
    EXPECT_TRUE(ParachuteGame::canopy(trooper, param::CalapsShoot));
    EXPECT_TRUE(trooper.ONCE);
    g.game.step_seconds(0.25);
    EXPECT_TRUE(ParachuteGame::landed(trooper));
    EXPECT_TRUE(trooper.ONCE);  // released only at 0.6 s
    g.game.step_seconds(0.4);
    EXPECT_FALSE(trooper.ONCE);
    EXPECT_EQ(trooper.MainBody->parent(), nullptr);
    EXPECT_EQ(trooper.Parashootbottom->parent(), nullptr);
    // At the release physics passes from the load to the detached body: the hip starts to move
    // freely under gravity, while the load's own body loses gravity and its box no longer
    // collides.
    auto* hip = trooper.HipBone->get_component<pf::RigidBody>();
    EXPECT_FALSE(hip->is_kinematic());
    EXPECT_TRUE(hip->use_gravity());
    EXPECT_FALSE(trooper.object().get_component<pf::RigidBody>()->use_gravity());
    EXPECT_FALSE(trooper.object().get_component<pf::BoxCollider>()->enabled());
    // The pairs scheduled while the ray still saw the ground run out and change nothing.
    const pf::Vec3 body_at = trooper.MainBody->position();
    // A release scheduled on the last scanning frame, near 0.6 s, comes due near 1.2 s. Waiting
    // until about 1.67 s covers it, and the body must not have been moved or attached again by
    // then.
    g.game.step_seconds(1.0);
    EXPECT_EQ(trooper.MainBody->parent(), nullptr);
    EXPECT_NEAR(pf::distance(trooper.MainBody->position(), body_at), 0.0f, 1e-4f);

    Parashootcontrol& crate = g.drop(w::Cargo, "Field", 102.0f);
    // Two seconds is more than three times the 0.6 s a trooper needs, so a crate that is still
    // scanning with its body attached is not merely late.
    g.game.step_seconds(2.0);
    EXPECT_TRUE(ParachuteGame::canopy(crate, param::CalapsShoot));
    EXPECT_TRUE(crate.ONCE);
    EXPECT_NE(crate.MainBody->parent(), nullptr);
}

TEST(Parachute, BombModeShedsTheChuteAtThreeSecondsAndNeverLandsOnGround) {
    ParachuteGame g;
    Parashootcontrol& p = g.drop(w::Engineer, "Field");
    p.BOMBmode = true;  // set before its first frame, as a template would
    auto* joint = p.Parashootbottom->get_component<pf::FixedJoint>();
    // The checks at 2.9 s and 3.1 s enclose the three-second mark. Before it the joint has
    // infinite strength and cannot part; after it force and torque are both 0, so the slightest
    // pull separates the chute.
    g.game.step_seconds(2.9);
    EXPECT_TRUE(std::isinf(joint->break_force()));
    EXPECT_FALSE(ParachuteGame::canopy(p, param::Shrink));
    EXPECT_TRUE(ParachuteGame::canopy(p, param::CalapsShoot));  // the ground is in reach
    g.game.step_seconds(0.2);
    EXPECT_EQ(joint->break_force(), 0.0f);
    EXPECT_EQ(joint->break_torque(), 0.0f);
    EXPECT_TRUE(ParachuteGame::canopy(p, param::Shrink));
    EXPECT_FALSE(ParachuteGame::landed(p));
    EXPECT_TRUE(p.ONCE);
    EXPECT_NE(p.MainBody->parent(), nullptr);
}

// A call and a completion are counted apart. A Marine on the rescue pad does call the target, but
// without the Medic flag it stays undone; a Medic sets the flag and completes it. An Engineer
// completes a capture without that flag, and Cargo calls nothing.
TEST(Parachute, LandingZonesRescueOrCaptureTheirTargetByLoad) {
    const struct {
        std::string_view load, site;
        int calls;        // of the target's completion
        bool done;        // the pad's target completed
        bool medic_flag;  // the target's Medic set
    } cases[] = {
        {w::Medic, "RescuePad", 1, true, true},      {w::Marine, "RescuePad", 1, false, false},
        {w::Engineer, "CapturePad", 1, true, false}, {w::Cargo, "CapturePad", 0, false, false},
        {w::Medic, "EmptyPad", 0, false, false},     {w::Engineer, "EmptyPad", 0, false, false},
    };
    for (const auto& c : cases) {
        // The target keeps its done flag and its call count, so each case needs a level of its
        // own.
        ParachuteGame g;
        pf::LogCapture log;
        Parashootcontrol& p = g.drop(c.load, c.site, c.load == w::Cargo ? 102.0f : 90.0f);
        g.game.step_frames(2);
        const std::string what = std::string(c.load) + " on " + std::string(c.site);
        EXPECT_FALSE(p.ONCE) << what;  // the scan stops in every case
        EXPECT_TRUE(log.contains("Landing Detected")) << what;
        // This pad has no LEVELtargets to look up; that the scan stopped and logged the landing is
        // all there is to check.
        if (c.site == "EmptyPad") continue;
        LEVELtargets& t = g.target(c.site);
        EXPECT_EQ(t.done(), c.done) << what;
        EXPECT_EQ(t.Medic, c.medic_flag) << what;
        // A load that stopped scanning calls nothing later.
        g.game.step_seconds(1.0);
        EXPECT_EQ(t.stages.stages_run, c.calls) << what;
    }
}

TEST(Parachute, SupplyObjectsPayGoldToTroopersElsewhereAndCashToCratesOnTheDropZone) {
    const struct {
        std::string_view load, site;
        int draw;
        float gold, cash;
        int supplies;  // levels the area's supply rose by
        std::string_view text;
    } cases[] = {
        {w::Marine, "GoldHeap", 4, 4.0f, 0.0f, 0, "Gold Collected"},
        {w::Marine, obj::cmp::DROPZONE, 4, 0.0f, 0.0f, 0, ""},
        {w::Cargo, obj::cmp::DROPZONE, 179, 0.0f, 179.0f, 1, "Supplies Delivered"},
        {w::Cargo, "GoldHeap", 20, 0.0f, 0.0f, 0, ""},
        {w::Medic, "GoldHeap", 1, 0.0f, 0.0f, 0, ""},  // only paratroopers pick gold up
    };
    for (const auto& c : cases) {
        ParachuteGame g;
        // Both balances start above zero to show that a payment is added and does not replace
        // them: a draw of 4 makes 14 gold, a draw of 179 makes 279 cash. The level's pickup
        // counters hold the payment alone.
        g.store().set_float("GovernmentCredits2", 10.0f);
        g.store().set_float("HARDCASH2", 100.0f);
        const float supply = g.level().SupplyLevel;
        Parashootcontrol& p = g.drop(c.load, c.site, c.load == w::Cargo ? 102.0f : 90.0f);
        // The draw is forced after the drop and before the two frames in which the scan sees the
        // supplies and pays.
        g.game.random().force_int(c.draw);
        g.game.step_frames(2);
        const std::string what = std::string(c.load) + " on " + std::string(c.site);
        EXPECT_FALSE(p.ONCE) << what;
        EXPECT_FLOAT_EQ(g.store().get_float("GovernmentCredits2"), 10.0f + c.gold) << what;
        EXPECT_FLOAT_EQ(g.store().get_float("HARDCASH2"), 100.0f + c.cash) << what;
        EXPECT_EQ(g.level().CratePickupGOLD, static_cast<int>(c.gold)) << what;
        EXPECT_EQ(g.level().CratePickupMoney, static_cast<int>(c.cash)) << what;
        EXPECT_FLOAT_EQ(g.level().SupplyLevel, supply + static_cast<float>(c.supplies)) << what;
        EXPECT_EQ(g.placeholder(), c.text) << what;
    }
}

TEST(Parachute, DrawsOfGoldAndCashIncludeBothEnds) {
    for (const int draw : {1, 4}) {
        ParachuteGame g;
        g.drop(w::Marine, "GoldHeap");
        g.game.random().force_int(draw);
        g.game.step_frames(2);
        EXPECT_FLOAT_EQ(g.store().get_float("GovernmentCredits2"), static_cast<float>(draw));
    }
    // Both constants are one past the largest draw: 5 for gold and 180 for cash.
    EXPECT_EQ(Parashootcontrol::kGoldEnd - 1, 4);
    EXPECT_EQ(Parashootcontrol::kCashEnd - 1, 179);
}

TEST(Parachute, ABlastBurnsATrooperWithShootFireAndOnlyStopsTheScanOtherwise) {
    ParachuteGame g;
    // High up: the blast catches them in the air.
    Parashootcontrol& trooper = g.drop(w::Marine, "Field", 90.0f, 60.0f);
    Parashootcontrol& crate = g.drop(w::Cargo, "Field", 102.0f, 60.0f);
    Parashootcontrol& plain = g.drop(w::Medic, "RescuePad", 90.0f, 60.0f);
    plain.ShootFire = false;
    crate.ShootFire = true;
    g.game.step_frame();
    for (Parashootcontrol* p : {&trooper, &crate, &plain}) EXPECT_FALSE(p->OnFire->active_self());
    // The result tells whether a running scan was stopped, not whether the load burns. The medic
    // with ShootFire off returns true as well, and the trooper's second call returns false because
    // its scan has already ended.
    EXPECT_TRUE(trooper.CatchFire());
    EXPECT_TRUE(crate.CatchFire());
    EXPECT_TRUE(plain.CatchFire());     // its scan stops
    EXPECT_FALSE(trooper.CatchFire());  // once a load
    for (Parashootcontrol* p : {&trooper, &crate, &plain}) EXPECT_FALSE(p->ONCE);
    EXPECT_TRUE(trooper.OnFire->active_self());
    // A burning trooper is replaced by loose parts: they are switched on and detached, so they
    // remain visible when the main body is switched off below.
    for (pf::Object* part : {trooper.Body.get(), trooper.Leg.get(), trooper.Leg2.get()}) {
        EXPECT_TRUE(part->active_self()) << part->name();
        EXPECT_EQ(part->parent(), nullptr) << part->name();
    }
    EXPECT_FALSE(trooper.MainBody->active_self());
    EXPECT_TRUE(crate.OnFire->active_self());
    EXPECT_TRUE(crate.MainBody->active_self());  // a crate stops after its fire
    EXPECT_FALSE(plain.OnFire->active_self());
    EXPECT_TRUE(plain.MainBody->active_self());
    // Without its scan the load never lands, rescues or delivers.
    g.game.step_seconds(20.0);
    // Twenty seconds bring the medic down from 60 onto the rescue pad, where a live scan would
    // have completed the target.
    EXPECT_LT(plain.object().position().y, 9.0f);  // it came down onto the pad
    EXPECT_FALSE(ParachuteGame::landed(trooper));
    EXPECT_FALSE(g.target("RescuePad").done());
}

}  // namespace
