// Trigger pairs of two boxes are answered by whether the boxes overlap instead of with contacts, heard
// or not: they must touch exactly where a new contact of the two would say so, and stop touching the
// step the boxes part (a contact kept from an earlier step must not hold them together).
#include <random>
#include <string>

#include "physics_fixture.hpp"

namespace {

using namespace phys_test;
using pf::Vec3;

// Over poses of every kind (a box before a face, an edge or a corner of a turned box, and inside it),
// a heard box trigger hears a box enter exactly where a solid box of the same size and pose meets it
// with a collision. Poses where a box 1 % larger or smaller would meet it otherwise are left out.
TEST_F(PhysicsWorld, BoxTriggersTouchBoxesWhereTheirContactsWould) {
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), size(0.2f, 4.0f);
    auto turn = [&] { return glm::normalize(pf::Quat(unit(rng) + 1.5f, unit(rng), unit(rng), unit(rng))); };
    std::vector<std::string> poses;
    for (int i = 0; i < 300; ++i) {
        const Vec3 box_size(size(rng), size(rng), size(rng));
        const Vec3 probe_size(size(rng), size(rng), size(rng));
        const Vec3 offset = Vec3(unit(rng), unit(rng), unit(rng)) * 3.0f;
        const pf::Quat box_turn = turn(), probe_turn = turn();
        const std::string id = std::to_string(i);
        // Each kind of meeting in its own place: the trigger, then solid boxes of three sizes.
        auto place = [&](const std::string& name, int slot, float grow, bool trigger) {
            const Vec3 at(static_cast<float>(i) * 30.0f, 0, static_cast<float>(slot) * 30.0f);
            pf::Object* b = box("Box" + name, at, box_size, Body::Kinematic, false, false);
            b->set_rotation(box_turn);
            pf::Object* p = box("Probe" + name, at + offset, probe_size * grow, trigger ? Body::None : Body::Dynamic, trigger);
            p->set_rotation(probe_turn);
            if (!trigger) p->get_component<pf::RigidBody>()->set_use_gravity(false);
        };
        place(id, 0, 1.0f, true);
        place(id + "solid", 1, 1.0f, false);
        place(id + "larger", 2, 1.01f, false);
        place(id + "smaller", 3, 0.99f, false);
        poses.push_back(id);
    }
    steps(1);
    int touching = 0, apart = 0, compared = 0;
    for (const std::string& p : poses) {
        const bool larger = has("Probe" + p + "larger collision Box" + p + "larger");
        const bool smaller = has("Probe" + p + "smaller collision Box" + p + "smaller");
        if (larger != smaller) continue;
        ++compared;
        const bool contact = has("Probe" + p + "solid collision Box" + p + "solid");
        const bool heard = has("Probe" + p + " enter Box" + p);
        EXPECT_EQ(heard, contact) << "pose " << p;
        (contact ? touching : apart) += 1;
    }
    EXPECT_GT(touching, 60);  // both kinds well represented
    EXPECT_GT(apart, 60);
    EXPECT_GT(compared, 280);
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
