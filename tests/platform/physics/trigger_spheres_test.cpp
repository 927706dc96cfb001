// Trigger pairs of a sphere and a box are answered by their distance instead of contacts: they must
// touch exactly when their contacts would have said so, heard or not, a sphere of either side inside
// the other's shape too.
#include <random>
#include <string>

#include "physics_fixture.hpp"

namespace {

using namespace phys_test;
using pf::Vec3;

// A sphere trigger hears a box enter exactly where a solid sphere of the same size meets it.
TEST_F(PhysicsWorld, SphereTriggersTouchBoxesWhereTheirContactsWould) {
    expect_triggers_touch_where_contacts_would(11, [this](std::mt19937& rng) -> MakeProbe {
        const float radius = std::uniform_real_distribution<float>(0.1f, 2.0f)(rng);
        return [this, radius](const std::string& name, const Vec3& at, float grow, bool trigger) {
            return sphere(name, at, radius * grow, trigger ? Body::None : Body::Dynamic, trigger);
        };
    });
}

// A heard sphere trigger hears a box that moves through it enter, stay and leave; a big box trigger
// holding a moving sphere trigger whole (a gun site's range inside a ground-wide zone) touches it
// each step, tracked without events while nobody hears it, then heard staying by a late listener.
TEST_F(PhysicsWorld, SphereTriggerPairsEnterStayAndLeave) {
    sphere("Range", {0, 0, 0}, 2.0f, Body::None, true);
    pf::Object* crate = box("Crate", {3.6f, 0, 0}, {1, 1, 1}, Body::Kinematic, false, false);
    steps(2);
    EXPECT_TRUE(journal.empty());  // 1.1 apart
    crate->set_position({2.3f, 0, 0});
    steps(2);
    EXPECT_EQ(journal, (Journal{"Range enter Crate", "Range stay Crate"}));
    crate->set_position({0.0f, 0, 0});
    steps(1);
    crate->set_position({2.6f, 0, 0});  // 0.1 apart
    steps(1);
    EXPECT_EQ(journal, (Journal{"Range enter Crate", "Range stay Crate", "Range stay Crate", "Range exit Crate"}));

    journal.clear();
    pf::Object* zone = box("Zone", {100, 0, 0}, {50, 10, 50}, Body::None, true, false);
    pf::Object* gun = sphere("Gun", {100, 0, 0}, 6.0f, Body::Kinematic, true, false);
    steps(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(physics.quiet_pairs(), 1u);  // touching, nobody hears
    gun->set_position({110, 2, 5});
    steps(1);
    EXPECT_EQ(physics.quiet_pairs(), 1u);
    zone->add_component<EventLog>(&journal);
    steps(1);
    EXPECT_EQ(physics.quiet_pairs(), 0u);
    EXPECT_EQ(journal, Journal{"Zone stay Gun"});
    gun->set_position({200, 0, 0});
    steps(1);
    EXPECT_EQ(journal, (Journal{"Zone stay Gun", "Zone exit Gun"}));
}

}  // namespace
