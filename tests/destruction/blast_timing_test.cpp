// The timed half of a blast: ragdoll pushes at 0.07 s and debris pushes at 0.1 s after its creation,
// away from the centre; its tallies reaching the level state once, at 0.1 s, or when the blast object
// ends earlier; a second blast over the same wreck counting nothing again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "destruction/FenceHegWallcontrol.hpp"
#include "platform/core/numfmt.hpp"
#include "destruction/RoofControl.hpp"
#include "destruction/SegmentEffect.hpp"
#include "destruction/Wallcontrol.hpp"
#include "destruction/WindowDoor.hpp"
#include "platform/ui/text.hpp"
#include "tests/destruction/blast_game.hpp"
#include "tests/support/crowds.hpp"
#include "world/Crowdcontrol.hpp"
#include "world/NPCcontrol.hpp"
#include "world/TrainControl.hpp"
#include "world/VEHICLEcontrol.hpp"

namespace {

using namespace blasttest;

// Steps the game in short fixed frames and checks on which frame a blast's delayed work lands.
// Tests note the creation time in t0, create the blast, queue forced draws and advance with
// until(), looking just before and just after a deadline. Pushes are read from rigid body
// velocities and layers, tallies from the blast's counters and from the level state in lpc. Later
// tests end the blast early, run two at once or change the scene, to show that its tallies are
// added once and to the right level.
constexpr double kFrame = 0.01;

// until() measures from t0, so a test sets t0 right before blast(), and again after a reload. Its
// 1e-6 margin keeps rounding in the summed frame times from costing an extra frame: until(0.1)
// runs ten frames.
struct Timing : BlastFixture {
    double t0 = 0;  // the blast's creation time
    // Steps 0.01 s frames until game time reaches t0 + t.
    void until(double t) {
        while (game.time().time < t0 + t - 1e-6) game.step_frame(kFrame);
    }
    // Needs a rigid body on the object, which loose() adds; there is no check for a missing one.
    static float speed(const pf::Object& o) { return glm::length(o.get_component<pf::RigidBody>()->velocity()); }
};

// All three bodies are at the centre's height and have no gravity, so an upward velocity can only
// come from lift in the push itself.
TEST_F(Timing, RagdollsArePushedAtSevenHundredthsAndDebrisAtATenthAwayFromTheCentre) {
    // Each body is on its push layer only during the frame of its push, so an early or late push misses it.
    pf::Object* ragdoll = loose("Ragdoll", {6.0f, 0.0f, 0.0f}, layer::Default);
    pf::Object* debris = loose("Debris", {-8.0f, 0.0f, 0.0f}, layer::Default);
    pf::Object* bystander = loose("Bystander", {0.0f, 0.0f, 5.0f}, layer::Default);
    t0 = game.time().time;
    DetonatorForce* b = blast(Kind::Bomb);
    until(0.06);
    // Set with the clock at 0.06 and taken back at 0.07, so the ragdoll is on this layer for the
    // 0.07 frame alone.
    ragdoll->set_layer(::layer_index(layer::ADFHum));
    until(0.07);
    ragdoll->set_layer(::layer_index(layer::Default));
    EXPECT_EQ(speed(*ragdoll), 0.0f) << "the force acts at the next physics step";
    until(0.09);
    debris->set_layer(::layer_index(layer::ADDforce));
    until(0.10);
    debris->set_layer(::layer_index(layer::Default));
    until(0.2);
    EXPECT_TRUE(b->tallies_added());
    const pf::Vec3 vr = ragdoll->get_component<pf::RigidBody>()->velocity();
    const pf::Vec3 vd = debris->get_component<pf::RigidBody>()->velocity();
    EXPECT_GT(vr.x, 0.0f) << "away from the centre";
    EXPECT_GT(vr.y, 0.0f) << "lifted";
    EXPECT_LT(vd.x, 0.0f) << "away from the centre";
    EXPECT_GT(vd.y, 0.0f) << "lifted";
    EXPECT_EQ(speed(*bystander), 0.0f) << "never on a push layer";
}

// Here the bodies stay on their push layers the whole time, so a push at any moment up to 0.3 s
// would show as speed.
TEST_F(Timing, NuclearBlastWithEffectsOffPushesNothingButStillCounts) {
    effects(false);
    pf::Object* ragdoll = loose("Ragdoll", {6.0f, 0.0f, 0.0f}, layer::ADFHum);
    pf::Object* debris = loose("Debris", {-8.0f, 0.0f, 0.0f}, layer::ADDforce);
    pf::Object* wall = thing(tag::WALL, {3.0f, 0.0f, 0.0f}, r / 1.5f);
    wall->add_component<Wallcontrol>();
    t0 = game.time().time;
    blast(Kind::Nuke);
    // The first draw is the casualty multiplier; at 1 the wall adds exactly one casualty.
    game.random().force_int(1);
    until(0.09);
    EXPECT_EQ(lpc->Casulties, 0);
    until(0.10);
    EXPECT_EQ(lpc->Casulties, 1);
    until(0.3);
    EXPECT_EQ(speed(*ragdoll), 0.0f);
    EXPECT_EQ(speed(*debris), 0.0f);
}

TEST_F(Timing, SmallBlastPushesRagdollsOneInThreeWithEffectsOnAndMovesThemToADDforce) {
    struct Case {
        bool effects;
        int draw;
        bool pushed;
    };
    // With effects on, a draw of 2 pushes and 1 does not.
    for (const Case& c : {Case{true, 2, true}, Case{true, 1, false}, Case{false, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.effects << " " << c.draw);
        reload();
        effects(c.effects);
        pf::Object* ragdoll = loose("Ragdoll", {6.0f, 0.0f, 0.0f}, layer::ADFHum);
        t0 = game.time().time;
        // Queued before blast(), so it is the first draw made from the blast's creation on. With
        // effects off nothing is queued, so no unused value is left for a later draw.
        if (c.effects) game.random().force_int(c.draw);
        DetonatorForce* b = blast(Kind::Small);
        until(0.1);
        EXPECT_EQ(speed(*ragdoll) > 0.0f, c.pushed);
        // The layer changes together with the push; a ragdoll that was not pushed has to keep its
        // own layer.
        EXPECT_EQ(ragdoll->layer() == ::layer_index(layer::ADDforce), c.pushed);
        until(0.3);
        EXPECT_FALSE(b->tallies_added()) << "small blasts add no tallies";
    }
}

// A level of wreckage: panes, walls, a roof, a fence, a segment, a train, a vehicle, people and a crowd.
void build_wreck(Timing& t, Kind kind) {
    // 40 for a bomb and about 26.7 for a nuclear blast. The farthest object, at 0.6 r = 24, lies
    // inside both, so one layout serves both kinds.
    const float reach = t.object_scan(kind);
    for (int i = 0; i < 3; ++i) t.thing(tag::DoorWindow, {3.0f + i, 0.0f, 0.0f}, reach)->add_component<WindowDoor>();
    t.thing(tag::DoorWindow, {0.6f * t.r, 0.0f, 0.0f}, reach)->add_component<WindowDoor>();
    t.thing(tag::WALL, {0.0f, 0.0f, 4.0f}, reach)->add_component<Wallcontrol>();
    // A wall crumbles in two partial steps: this one has taken one already, so the first blast's is its last.
    t.thing(tag::WALL, {0.0f, 0.0f, 0.6f * t.r}, reach)->add_component<Wallcontrol>()->Count = 1.0f;
    t.thing(tag::ROOF, {-4.0f, 0.0f, 0.0f}, reach)->add_component<RoofControl>();
    t.thing(tag::FenceHedge, {-5.0f, 0.0f, 0.0f}, reach)->add_component<FenceHegWallcontrol>();
    t.thing(tag::BuildingSegment, {0.0f, 0.0f, -4.0f}, reach)->add_component<SegmentEffect>();
    t.thing(tag::TrainCab, {0.0f, 0.0f, -6.0f}, reach)->add_component<TrainControl>();
    // Shares its spot with the half-crumbled wall. Both are kinematic, so they do not push each
    // other apart.
    t.thing(tag::CAR, {0.0f, 0.0f, 0.6f * t.r}, reach)->add_component<VEHICLEcontrol>();
    const float people = kind == Kind::Nuke ? 2 * t.r : 4 * t.r;
    // At 8, 12 and 20 from the centre these fall in the vaporising ring, the splat ring and the
    // kill band of a nuclear blast; a bomb has all three in its kill band.
    for (float d : {0.2f, 0.3f, 0.5f})
        t.thing(tag::NPC, {0.0f, 1.0f, d * t.r}, people, layer::NPC)->add_component<NPCcontrol>();
    add_staying_crowd(*t.thing(tag::NPC, {0.0f, 1.0f, -0.3f * t.r}, people, layer::NPC));
}

TEST_F(Timing, TalliesReachTheLevelStateOnceAtATenthAndASecondBlastOverTheWreckCountsNothing) {
    for (Kind kind : {Kind::Bomb, Kind::Nuke}) {
        SCOPED_TRACE(kind == Kind::Bomb ? "bomb" : "nuclear");
        reload();
        build_wreck(*this, kind);
        // The wreck is built once, outside this loop, so round 1 hits exactly what round 0 left
        // behind.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            // Taken again in each round, so the sums below check what this blast added and not the
            // running total.
            const float before_cost = lpc->EconomyCost, before_all = lpc->Casulties,
                        before_windows = lpc->WindowsDestroyed;
            t0 = game.time().time;
            DetonatorForce* b = blast(kind);
            // The values are all equal, so it does not matter which draw takes which, or whether
            // some carry over into the next round.
            for (int i = 0; i < 10; ++i) game.random().force_int(1);  // a = 1 and every chance hits
            until(0.09);
            EXPECT_EQ(lpc->EconomyCost, before_cost) << "nothing before 0.1 s";
            EXPECT_EQ(lpc->Casulties, before_all);
            until(0.10);
            // The counters are compared with the level state below, which makes sense only once
            // they have been added.
            ASSERT_TRUE(b->tallies_added());
            if (round == 0) {
                EXPECT_GT(b->EconomyCost, 0);
                EXPECT_GT(b->WindowsDestroyed, 0);
                EXPECT_GT(b->Casulties, 0);
                EXPECT_GT(b->CasultiescounterCIV, 0);
            } else {
                EXPECT_EQ(b->EconomyCost, 0);
                EXPECT_EQ(b->WindowsDestroyed, 0);
                EXPECT_EQ(b->Casulties, 0);
                EXPECT_EQ(b->CasultiescounterCIV, 0);
                EXPECT_EQ(b->CasultiescounterMIL, 0);
                EXPECT_EQ(b->CARtruckcounter, 0);
                EXPECT_EQ(b->OildrumsDestroyed, 0);
            }
            // Holds in both rounds; in round 1 the blast's counters are 0, so the level totals
            // must not move.
            EXPECT_EQ(lpc->EconomyCost, before_cost + b->EconomyCost);
            EXPECT_EQ(lpc->Casulties, before_all + b->Casulties);
            EXPECT_EQ(lpc->WindowsDestroyed, before_windows + b->WindowsDestroyed);
            ASSERT_NE(lpc->hud(HudText::TextNoCasulties), nullptr);
            EXPECT_EQ(lpc->hud(HudText::TextNoCasulties)->text, pf::format_number(static_cast<double>(lpc->Casulties)))
                << "UpdateStats showed the casualty count";
            until(0.5);
            EXPECT_EQ(lpc->Casulties, before_all + b->Casulties) << "added once";
        }
    }
}

// The three ways differ in when the tallies arrive: deactivating adds them inside the call,
// destroying at the end of that frame, and disabling the component leaves the 0.1 s deadline in
// force.
TEST_F(Timing, ABlastThatEndsBeforeItsTenthAddsItsTalliesOnceThen) {
    enum class When { AtOnce, FrameEnd, AtATenth };
    struct Case {
        const char* how;
        std::function<void(pf::Game&, DetonatorForce&)> end;
        When when;
    };
    const std::vector<Case> cases{
        {"deactivated", [](pf::Game&, DetonatorForce& b) { b.object().set_active(false); }, When::AtOnce},
        {"destroyed", [](pf::Game& g, DetonatorForce& b) { g.destroy(&b.object()); }, When::FrameEnd},
        {"component disabled: the routine goes on", [](pf::Game&, DetonatorForce& b) { b.set_enabled(false); },
         When::AtATenth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        reload();
        thing(tag::WALL, {3.0f, 0.0f, 0.0f}, r)->add_component<Wallcontrol>();
        t0 = game.time().time;
        DetonatorForce* b = blast(Kind::Bomb);
        game.random().force_int(1);
        // Late enough for the damage pass to have counted the wall, early enough that the timed
        // addition is still to come.
        until(0.04);
        EXPECT_EQ(lpc->Casulties, 0);
        c.end(game, *b);
        if (c.when == When::AtOnce) {
            EXPECT_EQ(lpc->Casulties, 1);
        }
        if (c.when == When::FrameEnd) {
            EXPECT_EQ(lpc->Casulties, 0) << "the object stays until the end of the frame";
            // The clock is at 0.05 after this frame, so the casualty comes from the blast's end
            // and not from its timer.
            game.step_frame(kFrame);
            EXPECT_EQ(lpc->Casulties, 1);
        }
        if (c.when == When::AtATenth) {
            until(0.09);
            EXPECT_EQ(lpc->Casulties, 0);
            until(0.10);
            EXPECT_EQ(lpc->Casulties, 1);
        }
        // Runs well past 0.1 s, so a timer that survived the early end would show up as a second
        // casualty.
        until(0.5);
        EXPECT_EQ(lpc->Casulties, 1) << "once";
    }
}

TEST_F(Timing, SeveralBlastsInOneFrameEachAddTheirOwn) {
    // A reach of 15 for a wall 15 away gives a box half size of 15 - 15 + 1 = 1.
    for (float x : {-15.0f, 15.0f}) thing(tag::WALL, {x, 0.0f, 0.0f}, 15.0f)->add_component<Wallcontrol>();
    t0 = game.time().time;
    // blast() copies r into the new blast, so it has to change before the calls below. At radius 3
    // and 30 apart, neither blast reaches the other's wall.
    r = 3.0f;
    blast(Kind::Bomb, {-15.0f, 0.0f, 0.0f});
    blast(Kind::Bomb, {15.0f, 0.0f, 0.0f});
    for (int i = 0; i < 4; ++i) game.random().force_int(1);  // each blast: a = 1, then its wall's cost
    until(0.2);
    EXPECT_EQ(lpc->Casulties, 2);
}

// The damage pass has run but the tallies are still pending when the level goes. reload() then
// steps 0.2 s, past the blast's deadline, so a late addition would be seen in the new lpc.
TEST_F(Timing, SceneChangeWithABlastPendingAddsNothingToTheNewLevel) {
    thing(tag::WALL, {3.0f, 0.0f, 0.0f}, r)->add_component<Wallcontrol>();
    t0 = game.time().time;
    blast(Kind::Bomb);
    game.random().force_int(1);
    game.step_frame(kFrame);
    game.step_frame(kFrame);
    reload();
    EXPECT_EQ(lpc->Casulties, 0);
}

}  // namespace
