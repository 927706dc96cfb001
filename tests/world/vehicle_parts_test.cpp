// Vehicle parts and placeholders: tyres that burst under rounds, the random car placeholder's draw
// table, and a sinking piece of a ship.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "contract/SceneContract.hpp"
#include "destruction/LightsControl.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "support/test_game.hpp"
#include "world/RandomCar.hpp"
#include "world/ShipPartSink.hpp"
#include "world/TyresPop.hpp"

namespace {

// Fixture for parts and placeholders. The smoke template creates its object under the parent it is
// given, which lets the blast test find the smoke among the tyre's children.
struct Parts : testsupport::TestGame {
    explicit Parts(std::function<void(pf::Game&)> place) {
        game.register_template(std::string(res::TyreSmoke),
                               [](pf::Game& g, pf::Object* parent) { return g.create_object("TyreSmoke", parent); });
        build_level_scenes_with(std::move(place));
        load();
    }
};

// A tyre on a kinematic body, with a round (or a stone) dropped onto it.
struct Tyre {
    TyresPop* pop = nullptr;
    LightsControl* lights = nullptr;
};
// The tyre's box has its top at y = 1.5 and the round starts with its centre at 2.2, so it needs a
// short fall before it touches. The tyre is kinematic, so the impact does not push it away.
Tyre tyre(pf::Game& g, bool coplight, std::string_view falling_tag) {
    Tyre t;
    pf::Object* o = g.create_object("Tyre1");
    o->set_tag(tag::CARpart);
    o->set_position({0, 1, 0});
    o->add_component<pf::BoxCollider>(pf::Vec3(1.0f, 1.0f, 1.0f));
    o->add_component<pf::RigidBody>()->set_kinematic(true);
    t.pop = o->add_component<TyresPop>();
    t.pop->Coplight = coplight;
    pf::Object* bar = g.create_object("CarLight");
    t.lights = bar->add_component<LightsControl>();
    t.pop->CoplightControl = bar;
    pf::Object* round = g.create_object("Round");
    round->set_tag(falling_tag);
    round->set_position({0, 2.2f, 0});
    round->add_component<pf::SphereCollider>(0.2f);
    round->add_component<pf::RigidBody>();
    return t;
}

TEST(VehicleParts, ATyreBurstsOnlyWhenArmedAndHitByARoundAndAPoliceTyreKillsTheLightInstead) {
    // A burst needs both an armed tyre and a round's tag. The stone row shows that any first
    // collision uses up the arming, even one that bursts nothing.
    struct Case {
        const char* what;
        bool coplight;
        std::string_view falling;
        bool armed;
        float blown;
        bool light_out;
    } cases[] = {
        {"armed, a round", false, tag::AAsmall, true, 1, false},
        {"armed, a big round", false, tag::AAbig, true, 1, false},
        {"unarmed (5 in 6)", false, tag::AAmedium, false, 0, false},
        {"armed, a stone: spent without a burst", false, tag::Untagged, true, 0, false},
        {"police tyre, a round: the light bar goes, no tyre counted", true, tag::AAsmall, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tyre t;
        Parts p([&](pf::Game& g) { t = tyre(g, c.coplight, c.falling); });
        // One frame lets the tyre make its own draw, which would overwrite an earlier value of
        // once. The round falls far less than its gap in that time, so the collision still lies
        // ahead.
        p.game.step_frame();
        t.pop->once = c.armed;  // in place of the 1-in-6 draw of the first frame
        p.step_game_seconds(2.0);
        EXPECT_FALSE(t.pop->once) << "the first collision spends it";
        EXPECT_FLOAT_EQ(p.level().TyresBlownOut, c.blown);
        EXPECT_EQ(t.lights->broken, c.light_out);
    }
}

TEST(VehicleParts, EveryBlastOnATyreAddsTyreSmokeOnIt) {
    Tyre t;
    Parts p([&](pf::Game& g) { t = tyre(g, false, tag::Untagged); });
    // Blasts have no once-only guard: the second call must also return true and add a second smoke
    // object.
    EXPECT_TRUE(t.pop->RunExtraOptions());
    EXPECT_TRUE(t.pop->RunExtraOptions());
    int smoke = 0;
    for (pf::Object* c : t.pop->object().children()) smoke += c->name() == "TyreSmoke";
    EXPECT_EQ(smoke, 2);
}

TEST(VehicleParts, TheRandomCarDrawTable) {
    // Draws 1 to 5 share type 1, and the rows from 6 to 21 follow draw minus 4, so 7 gives 3 and
    // 21 gives 17. Draw 22 gives type 18 only when the extra draw is 1. From 23 on, and outside
    // the range, the result is 0, which means no car.
    struct Case {
        int draw, extra, type;
    } cases[] = {{1, 0, 1},   {5, 0, 1},   {6, 0, 2},   {7, 0, 3},  {21, 0, 17}, {22, 1, 18},
                 {22, 2, 0},  {22, 4, 0},  {23, 0, 0},  {54, 0, 0}, {0, 0, 0},   {55, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(RandomCar::type_for(c.draw, c.extra), c.type) << c.draw << "/" << c.extra;
    int none = 0;
    // The extra draw is fixed at 2, so 22 fails as well and joins the 32 empty draws from 23 to
    // 54.
    for (int d = 1; d <= RandomCar::kDraws; ++d) none += RandomCar::type_for(d, 2) == 0;
    EXPECT_EQ(none, 33) << "32 draws make nothing, and 22 without its 1 in 4";
}

TEST(VehicleParts, ARandomCarPutsItsDrawnTemplateInItsPlaceAndGoes) {
    // A second number is given only for 22, the one draw that needs the extra 1 in 4.
    struct Case {
        std::vector<int> draws;
        const char* made;  // nullptr: nothing
    } cases[] = {{{3}, "Hatchback"}, {{8}, "Van"}, {{22, 1}, "Bus"}, {{22, 3}, nullptr}, {{40}, nullptr},
                 {{9}, nullptr}};  // 9: CarType5 left empty
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draws[0]);
        Parts p([](pf::Game& g) {
            for (const char* name : {"Hatchback", "Van", "Bus"})
                g.register_template(name, [name](pf::Game& gg, pf::Object* parent) { return gg.create_object(name, parent); });
        });
        p.game.step_frame();
        pf::Object* o = p.game.create_object("Placeholder");
        // Kept inactive while its fields are filled and the draws are queued; activating it
        // earlier would let it choose with empty lists and unforced numbers.
        o->set_active(false);
        o->set_position({5, 0, 7});
        auto* r = o->add_component<RandomCar>();
        r->CarType1X5 = {"Hatchback"};
        r->CarType4 = {"Van"};
        r->CarType18 = {"Bus"};
        // Queued only after the level's first frame, so the level's own set-up cannot use them up.
        for (int d : c.draws) p.game.random().force_int(d);
        o->set_active(true);  // created now, with its draws
        p.game.step_frame();
        EXPECT_EQ(p.game.find("Placeholder"), nullptr) << "removes itself";
        int made = 0;
        for (const char* name : {"Hatchback", "Van", "Bus"})
            if (pf::Object* o = p.game.find(name)) {
                ++made;
                EXPECT_STREQ(name, c.made);
                EXPECT_EQ(o->position(), pf::Vec3(5, 0, 7));
            }
        EXPECT_EQ(made, c.made ? 1 : 0);
    }
}

TEST(VehicleParts, AShipPieceSinksAndTiltsSteadily) {
    ShipPartSink* s = nullptr;
    Parts p([&](pf::Game& g) {
        pf::Object* o = g.create_object("Container");
        s = o->add_component<ShipPartSink>();
        s->SinkSpeed = 10.0f;
    });
    p.game.step_frame();
    p.game.random().force_float(8.0f);
    p.game.random().force_float(-4.0f);
    // The first frame has already started the piece with random tilts. Starting it again takes the
    // two forced values in order, first x and then z.
    s->on_start();  // again, with known draws
    EXPECT_FLOAT_EQ(s->tilt_x(), 8.0f);
    EXPECT_FLOAT_EQ(s->tilt_z(), -4.0f);
    const double t0 = p.game.time().time;
    const float y0 = s->object().position().y;
    p.step_game_seconds(5.0);
    const float down = y0 - s->object().position().y;
    // Uses the game time that really passed, since the stepping may run slightly beyond 5 s.
    const float seconds = float(p.game.time().time - t0);
    // Down along its own tilting axis: a little less than 0.14 a second in the world.
    EXPECT_GT(down, 0.8f * 0.14f * seconds);
    // The piece sinks along its own axis, which leans to roughly 45 degrees in 5 s. The vertical
    // part then averages about 0.9 of the full path, between the two limits of 0.8 and 1.
    EXPECT_LT(down, 0.14f * seconds + 1e-3f);
    const pf::Vec3 up = s->object().up();
    // After 5 s the tilts are about 40 and 20 degrees, which puts up.y near 0.72, clearly below
    // the cosine of 30 degrees, 0.87.
    EXPECT_LT(up.y, std::cos(30.0f * 3.14159265f / 180.0f)) << "tilted by 8 and 4 degrees a second";
}

}  // namespace
