// Trigger pairs of two boxes are answered by whether the boxes overlap instead of with contacts, heard
// or not: they must touch exactly where a new contact of the two would say so, and stop touching the
// step the boxes part (a contact kept from an earlier step must not hold them together).
#include <random>
#include <string>

#include "physics_fixture.hpp"

namespace {

using namespace phys_test;
using pf::Vec3;

// A box trigger hears a box enter exactly where a solid box of the same size and turn meets it.
TEST_F(PhysicsWorld, BoxTriggersTouchBoxesWhereTheirContactsWould) {
    expect_triggers_touch_where_contacts_would(23, [this](std::mt19937& rng) -> MakeProbe {
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f), size(0.2f, 4.0f);
        const Vec3 probe_size(size(rng), size(rng), size(rng));
        const pf::Quat probe_turn = glm::normalize(pf::Quat(unit(rng) + 1.5f, unit(rng), unit(rng), unit(rng)));
        return [this, probe_size, probe_turn](const std::string& name, const Vec3& at, float grow, bool trigger) {
            pf::Object* p = box(name, at, probe_size * grow, trigger ? Body::None : Body::Dynamic, trigger);
            p->set_rotation(probe_turn);
            return p;
        };
    });
}

// A heard box trigger (a sweep's volume) hears a crate that moves into it enter and stay, and leave the
// step it is moved a hair clear of it, though a contact of theirs would still lie within touching
// distance; a trigger moving over resting crates hears each enter and leave as it passes.
TEST_F(PhysicsWorld, HeardBoxTriggerPairsEnterStayAndLeaveTheStepTheyPart) {
    box("Zone", {0, 0, 0}, {4, 4, 4}, Body::None, true);
    pf::Object* crate = box("Crate", {2.6f, 0, 0}, {1, 1, 1}, Body::Kinematic, false, false);
    steps(2);
    EXPECT_TRUE(journal.empty());  // 0.1 apart
    crate->set_position({2.4f, 0, 0});  // 0.1 inside
    steps(2);
    EXPECT_EQ(journal, (Journal{"Zone enter Crate", "Zone stay Crate"}));
    crate->set_position({2.51f, 0, 0});  // 0.01 apart, straight out
    steps(1);
    EXPECT_EQ(journal, (Journal{"Zone enter Crate", "Zone stay Crate", "Zone exit Crate"}));
    steps(2);
    EXPECT_EQ(journal.size(), 3u);

    journal.clear();
    pf::Object* sweep = box("Sweep", {100, 0, -20.5f}, {10, 2, 10}, Body::Kinematic, true);
    for (int i = 0; i < 3; ++i) box("Part" + std::to_string(i), {100, 0, static_cast<float>(i) * 12.0f}, {2, 2, 2}, Body::None, false, false);
    // The sweep moves 1 a step along the row: it overlaps part i while its centre lies between
    // z = 12 i - 6 and 12 i + 6.
    std::vector<int> enters(3, -1), exits(3, -1);
    for (int step = 1; step <= 60; ++step) {
        sweep->set_position({100, 0, -20.5f + static_cast<float>(step)});
        steps(1);
        for (int i = 0; i < 3; ++i) {
            const std::string part = "Part" + std::to_string(i);
            if (enters[static_cast<std::size_t>(i)] < 0 && has("Sweep enter " + part)) enters[static_cast<std::size_t>(i)] = step;
            if (exits[static_cast<std::size_t>(i)] < 0 && has("Sweep exit " + part)) exits[static_cast<std::size_t>(i)] = step;
        }
    }
    for (int i = 0; i < 3; ++i) {
        // Overlapping from step 15 + 12 i (z = 12 i - 5.5) to step 26 + 12 i (z = 12 i + 5.5).
        EXPECT_EQ(enters[static_cast<std::size_t>(i)], 15 + 12 * i) << "part " << i;
        EXPECT_EQ(exits[static_cast<std::size_t>(i)], 27 + 12 * i) << "part " << i;
        EXPECT_EQ(count("Sweep stay Part" + std::to_string(i)), 11u) << "part " << i;
    }
}

}  // namespace
