// Helicopters in a level with the real level state: round damage by calibre, one crash start whichever
// path comes first (news only by a blast), the wreck's spin and removal, and the burst on the tags that
// burst it, with its count, the freed pieces and blades, and nothing before the wreck's first frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/RandomRotate.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/store/prefs.hpp"
#include "support/test_game.hpp"
#include "world_game.hpp"
#include "world/ChopperCrash.hpp"
#include "world/ChopperMove.hpp"
#include "world/WorldTypes.hpp"
#include "world/chopperBlades.hpp"

namespace {

using worldtest::Sky;

// A helicopter high up: trigger root, the wreck with its disabled ChopperCrash, three hidden pieces and
// one rotor with two blades (one of them spinning).
ChopperMove* helicopter(pf::Game& g, const pf::Vec3& at, const std::function<void(ChopperMove&)>& setup = {}) {
    pf::Object* root = g.create_object("Helicopter");
    root->set_tag(tag::Plane);
    root->set_position(at);
    // The root is a trigger, so hits on the helicopter come in through on_trigger_enter.
    root->add_component<pf::BoxCollider>(pf::Vec3(8.0f, 4.0f, 10.0f))->set_trigger(true);
    auto* rb = root->add_component<pf::RigidBody>();
    rb->set_kinematic(true);
    rb->set_use_gravity(false);
    auto* c = root->add_component<ChopperMove>();
    c->mySpeed = 7.0f;
    // Enough for exactly three AAbig rounds at 30 each.
    c->PlaneHealth = 90.0f;
    pf::Object* wreck = worldtest::kinematic_part(g, root, "Wreck");
    auto* crash = wreck->add_component<ChopperCrash>();
    // The wreck script waits disabled; the start of the crash enables it.
    crash->set_enabled(false);
    // The loop goes over pointers to the links, so that each new piece can be stored in the crash
    // script's own field.
    for (auto [link, name] : {std::pair{&crash->ChopperCockpit, "Cockpit"}, {&crash->ChopperBody, "Body"},
                              {&crash->ChopperTail, "TailPiece"}}) {
        pf::Object* p = worldtest::kinematic_part(g, wreck, name);
        // The pieces stay inactive until the burst frees and activates them.
        p->set_active(false);
        *link = p;
    }
    pf::Object* rotor = g.create_object("Rotor", wreck);
    auto* blades = rotor->add_component<chopperBlades>();
    for (auto* blade : {&blades->BladePart1, &blades->BladePart2}) {
        // Both blades have the same name, so the tests reach them through the links and not by a
        // lookup.
        pf::Object* b = g.create_object("Blade", rotor);
        b->set_active(false);
        *blade = b;
    }
    // Only the first blade gets the spinning component, so a burst has to cope with a blade that
    // lacks it.
    blades->BladePart1->add_component<RandomRotate>();
    crash->ChopperBlade1 = rotor;
    crash->ParticalHolder = g.create_object("Particles", wreck);
    c->PlanHolder = wreck;
    for (auto* fire : {&c->Fire1, &c->Fire2, &c->Fire3}) *fire = g.create_object("Fire", root);
    // Runs last, when the links are filled, so a test's values replace the ones set above.
    if (setup) setup(*c);
    return c;
}

// A collider with the tag as its name too, far below the helicopters so that it meets nothing by
// itself; the tests pass it to the handlers.
pf::Collider* tagged(pf::Game& g, std::string_view t) {
    pf::Object* o = g.create_object(std::string(t));
    o->set_tag(t);
    o->set_position({0, -500, 0});
    return o->add_component<pf::BoxCollider>(pf::Vec3(1.0f));
}

// Looks the script up without a null check, so call it only while the helicopter and its wreck
// exist.
ChopperCrash& wreck_of(ChopperMove& c) { return *c.PlanHolder->get_component<ChopperCrash>(); }

// From 90 hit points one round leaves 80, 70 or 60, so the calibres take 10, 20 and 30. RecordNews
// is switched on in all cases, so missing news is due to the rounds and not to the setting.
TEST(Helicopter, RoundsTakeHitPointsByCalibreAndThreeBigOnesBringItDownWithoutNews) {
    struct Case {
        std::string_view tag;
        float left;
    } cases[] = {{tag::AAsmall, 80}, {tag::AAmedium, 70}, {tag::AAbig, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag));
        ChopperMove* h = nullptr;
        pf::Collider* round = nullptr;
        Sky t([&](pf::Game& g) {
            h = helicopter(g, {0, 60, 0}, [](ChopperMove& m) { m.RecordNews = true; });
            round = tagged(g, c.tag);
        });
        h->on_trigger_enter(*round);
        EXPECT_FLOAT_EQ(h->PlaneHealth, c.left);
        EXPECT_FALSE(h->crashing);
        // Only the big calibre goes on to the crash; the smaller ones would still leave hit points
        // after three rounds.
        if (c.tag != tag::AAbig) continue;
        h->on_trigger_enter(*round);
        h->on_trigger_enter(*round);  // 90 of 90
        EXPECT_TRUE(h->crashing);
        EXPECT_EQ(::prefs::read(t.store(), keys::BRAKINGNEWSplane), "") << "rounds write no news";
        EXPECT_FALSE(h->object().get_component<pf::Collider>()->enabled()) << "rounds and blasts find it no more";
        EXPECT_TRUE(wreck_of(*h).enabled());
        EXPECT_EQ(h->CrashZone, "CrashPoint");
        // The call returns true only when it starts the crash, so with the crash already running
        // it gives false although no hit points are left.
        EXPECT_FALSE(h->CheckChopperHealth()) << "the crash starts once";
    }
}

// Here the hit points are lowered directly and CheckChopperHealth is called afterwards, the path
// that writes the news, unlike the rounds' trigger handler.
TEST(Helicopter, ABlastWritesTheNewsAndTheWreckSpinsFasterThenGoesWithTheHelicopter) {
    ChopperMove* h = nullptr;
    Sky t([&](pf::Game& g) {
        h = helicopter(g, {0, 300, 0}, [](ChopperMove& m) {
            m.RecordNews = true;
            m.TypeOfplaneNews = "CHINOCK";
        });
    });
    t.skip_slow_start();
    // The turn speed is derived from mySpeed: 7 / 14 = 0.5.
    EXPECT_FLOAT_EQ(h->turnspeed, 7.0f / 14.0f);
    h->PlaneHealth = 5000;
    // 5000 - 1110 = 3890 is left, so the check must return false and leave the helicopter flying.
    h->PlaneHealth -= 1110;  // an outer band that leaves it above 0 starts nothing
    EXPECT_FALSE(h->CheckChopperHealth());
    h->PlaneHealth = 0;
    EXPECT_TRUE(h->CheckChopperHealth());
    EXPECT_EQ(::prefs::read(t.store(), keys::BRAKINGNEWSplanetype), "CHINOCK");
    EXPECT_TRUE(h->Fire2->active_self()) << "the second fire always burns";
    // The spin is compared by size, so the test holds whichever way the wreck turns.
    const float spin0 = std::abs(h->V3.y);
    t.step_game_seconds(2.0);
    auto* wreck_body = h->PlanHolder->get_component<pf::RigidBody>();
    EXPECT_FALSE(wreck_body->is_kinematic());
    EXPECT_TRUE(h->PlanHolder->get_component<pf::BoxCollider>()->is_trigger());
    EXPECT_GT(std::abs(h->V3.y), spin0) << "the spin grows every step";
    EXPECT_GT(wreck_of(*h).VELz, 5.0f) << "the measured velocity is handed over after 0.4 s";
    // Taken while the helicopter still exists. The steps then end at 9.9 s, where it must be
    // alive, and at 10.1 s, where it must be gone.
    pf::Handle<ChopperMove> alive(h);
    t.step_game_seconds(7.9);
    EXPECT_TRUE(alive);
    t.step_game_seconds(0.2);
    EXPECT_FALSE(alive) << "gone 10 s after the crash started, with the unburst wreck";
}

// Each case makes the same contact before the crash, when it must do nothing, and twice after it,
// when a bursting tag must count exactly once.
TEST(Helicopter, TheWreckBurstsOnceOnWhatBurstsItAndCountsItsCrew) {
    struct Case {
        std::string_view tag;
        bool bursts;
    } cases[] = {{tag::Ground, true},        {tag::DoorWindow, true}, {tag::BuildingSegment, true},
                 {tag::Metalsurface, true},  {tag::WaterRiver, true}, {tag::Tree, false},
                 {tag::ROOF, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag));
        ChopperMove* h = nullptr;
        pf::Collider* what = nullptr;
        Sky t([&](pf::Game& g) {
            h = helicopter(g, {0, 300, 0});
            what = tagged(g, c.tag);
        });
        ChopperCrash& w = wreck_of(*h);
        // The handler is called directly, so it runs although the component is disabled and has to
        // ignore the contact by its own state.
        w.on_trigger_enter(*what);
        EXPECT_FLOAT_EQ(t.level().AirCraftcounter, 0.0f) << "nothing before the crash armed the wreck";
        h->PlaneHealth = 0;
        h->CheckChopperHealth();
        t.game.step_frame();  // the wreck's first frame arms it
        LevelPointControl& l = t.level();
        // The cost is compared as a difference, so whatever the level had already counted does not
        // matter.
        const float cost0 = l.EconomyCost;
        // Fixes the next integer draw, which makes the casualties exact: 6 in all, 4 civilian and
        // 2 military. The cost is still checked as a range.
        t.game.random().force_int(2);  // n
        w.on_trigger_enter(*what);
        w.on_trigger_enter(*what);
        // A tag that does not burst the wreck can leave the forced value waiting, and a later draw
        // elsewhere would then take it.
        t.game.random().clear_forced();
        EXPECT_FLOAT_EQ(l.AirCraftcounterHelicopter, c.bursts ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(l.AirCraftcounter, c.bursts ? 1.0f : 0.0f);
        if (!c.bursts) continue;
        EXPECT_FLOAT_EQ(l.Casulties, 6.0f);
        EXPECT_FLOAT_EQ(l.CasultiescounterCIV, 4.0f);
        EXPECT_FLOAT_EQ(l.CasultiescounterMIL, 2.0f);
        EXPECT_GE(l.EconomyCost - cost0, 1500.0f);
        EXPECT_LE(l.EconomyCost - cost0, 2499.0f);
        // The pieces have to leave the wreck before it goes, or they would disappear together with
        // their parent.
        EXPECT_EQ(w.ChopperBody->parent(), nullptr);
        EXPECT_TRUE(w.ChopperBody->active_self());
        EXPECT_EQ(w.object().parent(), nullptr) << "the helicopter's removal no longer takes the wreck";
        auto* rotor = w.ChopperBlade1->get_component<chopperBlades>();
        EXPECT_EQ(rotor->BladePart1->parent(), nullptr);
        EXPECT_TRUE(rotor->BladePart1->active_self());
        // A freed blade has its RandomRotate told to stop.
        EXPECT_TRUE(rotor->BladePart1->get_component<RandomRotate>()->TurnStop);
        EXPECT_EQ(w.ParticalHolder->parent(), nullptr);
        t.step_game_seconds(0.2);
        EXPECT_FALSE(w.object().active_self()) << "the wreck goes 0.1 s after its burst";
        EXPECT_TRUE(rotor->BladePart1->active_self()) << "the blades outlive it";
    }
}

// The pieces rest kinematic inside the wreck until the burst: freed, they fall, starting with the
// wreck's velocity plus what was handed over, instead of hanging where the wreck burst.
TEST(Helicopter, TheFreedPiecesFallWithTheWrecksVelocity) {
    ChopperMove* h = nullptr;
    pf::Collider* ground = nullptr;
    Sky t([&](pf::Game& g) {
        h = helicopter(g, {0, 300, 0});
        ground = tagged(g, tag::Ground);
    });
    h->PlaneHealth = 0;
    h->CheckChopperHealth();
    t.game.step_frame();
    ChopperCrash& w = wreck_of(*h);
    // These values are set by hand after the arming frame, and the burst follows without another
    // frame, so the script cannot replace them with measured ones.
    w.VELx = 4.0f;
    w.VELy = -2.0f;
    w.VELz = 6.0f;
    // Read before the burst, since the pieces must start from the velocity the wreck had at that
    // moment.
    const pf::Vec3 wreck_velocity = w.object().get_component<pf::RigidBody>()->velocity();
    w.on_trigger_enter(*ground);
    for (const ChopperCrash::Link* piece : {&w.ChopperCockpit, &w.ChopperBody, &w.ChopperTail}) {
        SCOPED_TRACE((*piece)->name());
        auto* body = (*piece)->get_component<pf::RigidBody>();
        EXPECT_FALSE(body->is_kinematic());
        EXPECT_TRUE(body->use_gravity());
        const pf::Vec3 v = body->velocity();
        // The handed-over 4 is added to the wreck's own x velocity and does not replace it; y and
        // z work the same way with -2 and 6.
        EXPECT_NEAR(v.x, wreck_velocity.x + 4.0f, 1e-3f);
        EXPECT_NEAR(v.y, wreck_velocity.y - 2.0f, 1e-3f);
        EXPECT_NEAR(v.z, wreck_velocity.z + 6.0f, 1e-3f);
    }
    const pf::Vec3 at = w.ChopperTail->position();
    t.step_game_seconds(1.0);
    const pf::Vec3 later = w.ChopperTail->position();
    // The limits leave room: at 4 per second the piece covers about 4 in x within the second, and
    // only 2 is asked for.
    EXPECT_LT(later.y, at.y - 4.0f) << "it falls";
    EXPECT_GT(later.x, at.x + 2.0f) << "and flies on along its velocity";
}

TEST(Helicopter, AGroundedOneNeverMovesButItsCrashStillSpins) {
    ChopperMove* h = nullptr;
    Sky t([&](pf::Game& g) {
        h = helicopter(g, {0, 300, 0}, [](ChopperMove& m) { m.GROUNDED = true; });
        pf::Object* exit = g.create_object("Exit");
        exit->set_tag(tag::PlaneDelete);
        // Stands 100 away in x and z at the same height, so any flight towards it would show in
        // the position.
        exit->set_position({100, 300, 100});
    });
    t.skip_slow_start();
    const pf::Vec3 at = h->object().position();
    t.step_game_seconds(2.0);
    // Compared exactly, without a tolerance, so even a tiny drift fails.
    EXPECT_EQ(h->object().position(), at);
    h->PlaneHealth = 0;
    h->CheckChopperHealth();
    const float speed0 = h->mySpeed;
    t.step_game_seconds(1.0);
    // The crash raises mySpeed also for a grounded helicopter, so the next check shows that the
    // higher speed is not turned into movement.
    EXPECT_GT(h->mySpeed, speed0 + 0.5f);
    EXPECT_EQ(h->object().position(), at) << "no movement even while crashing";
}

}  // namespace
