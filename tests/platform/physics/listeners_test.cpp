// Pairs nobody hears: a pair with no listener on either side (no component overriding the collision
// or trigger handlers on the objects its events would go to) is simulated and tracked as any other
// but makes no events; a listener added while it lasts hears it from the next step on, as before.
#include <string>

#include "physics_fixture.hpp"

namespace {

using namespace phys_test;
using pf::Vec3;

// Which object gets the listener after the first steps: the zone, the crate (the collider's own
// object), or the crate's carrier (the body's object above it); or none.
struct Case {
    const char* listener;
    const char* heard;  // what the listener hears at the next step
};

class UnheardTriggerPairs : public PhysicsWorld, public ::testing::WithParamInterface<Case> {};

TEST_P(UnheardTriggerPairs, MakeNoEventsUntilSomethingListens) {
    pf::Object* zone = box("Zone", {0, 0, 0}, {10, 10, 10}, Body::None, true, false);
    pf::Object* carrier = game.create_object("Carrier");
    carrier->add_component<pf::RigidBody>()->set_kinematic(true);
    pf::Object* crate = game.create_object("Crate", carrier);
    crate->add_component<pf::BoxCollider>(Vec3(1.0f));
    steps(3);
    EXPECT_EQ(physics.broadphase_pairs(), 1u);  // the pair is there...
    EXPECT_EQ(physics.events_made(), 0u);       // ...but nobody hears it

    const std::string who = GetParam().listener;
    pf::Object* target = who == "Zone" ? zone : who == "Crate" ? crate : who == "Carrier" ? carrier : nullptr;
    if (target) target->add_component<EventLog>(&journal);
    steps(1);
    if (!target) {
        EXPECT_EQ(physics.events_made(), 0u);
        EXPECT_TRUE(journal.empty());
        return;
    }
    EXPECT_EQ(physics.events_made(), 1u);
    EXPECT_EQ(journal, Journal{GetParam().heard});  // the pair goes on: a stay, not an enter
    carrier->set_position({50, 0, 0});
    steps(1);
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[1], std::string(GetParam().heard).replace(journal[1].find(' ') + 1, 4, "exit"));
}

INSTANTIATE_TEST_SUITE_P(Listeners, UnheardTriggerPairs,
                         ::testing::Values(Case{"nobody", ""}, Case{"Zone", "Zone stay Crate"},
                                           Case{"Crate", "Crate stay Zone"}, Case{"Carrier", "Carrier stay Zone"}),
                         [](const auto& info) { return std::string(info.param.listener); });

// Solid pairs are simulated whoever listens; their enters reach whoever does, and a pair with no
// listener on either side makes no event.
TEST_F(PhysicsWorld, SolidPairsCollideWithoutListenersAndTellThoseThatListen) {
    box("Floor", {0, -0.5f, 0}, {100, 1, 100}, Body::None, false, false);
    pf::Object* quiet = box("Quiet", {3, 1.5f, 0}, {1, 1, 1}, Body::Dynamic, false, false);
    steps(100);
    EXPECT_NEAR(quiet->position().y, 0.5f, 0.05f);  // landed: the pair was simulated
    std::size_t events = 0;
    pf::Object* loud = box("Loud", {-3, 1.5f, 0}, {1, 1, 1}, Body::Dynamic);
    for (int i = 0; i < 100; ++i) {
        steps(1);
        events += physics.events_made();
    }
    EXPECT_NEAR(loud->position().y, 0.5f, 0.05f);
    EXPECT_EQ(journal, (Journal{"Loud collision Floor"}));
    EXPECT_EQ(events, 1u);  // the one enter heard; the quiet box's landing made none
}

}  // namespace
