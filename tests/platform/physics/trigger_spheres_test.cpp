// Trigger pairs of a sphere and a box are answered by their distance instead of contacts: they must
// touch exactly when their contacts would have said so, heard or not, a sphere of either side inside
// the other's shape too.
#include <random>
#include <string>

#include "physics_fixture.hpp"

namespace {

using namespace phys_test;
using pf::Vec3;

// Over poses of every kind (the sphere before a face, an edge or a corner of a turned box, and inside
// it), a sphere trigger hears a box enter exactly where a solid sphere meets the same box with a
// collision. Poses where a sphere 1 % larger or smaller would meet it otherwise are left out.
TEST_F(PhysicsWorld, SphereTriggersTouchBoxesWhereTheirContactsWould) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), size(0.2f, 4.0f);
    auto turn = [&] { return glm::normalize(pf::Quat(unit(rng) + 1.5f, unit(rng), unit(rng), unit(rng))); };
    std::vector<std::string> poses;
    for (int i = 0; i < 300; ++i) {
        const Vec3 box_size(size(rng), size(rng), size(rng));
        const float radius = size(rng) * 0.5f;
        const Vec3 offset = Vec3(unit(rng), unit(rng), unit(rng)) * 3.0f;
        const pf::Quat box_turn = turn();
        const std::string id = std::to_string(i);
        // Each kind of meeting in its own place: the trigger, then solid spheres of three sizes.
        auto place = [&](const std::string& name, int slot, float grow, bool trigger) {
            const Vec3 at(static_cast<float>(i) * 30.0f, 0, static_cast<float>(slot) * 30.0f);
            pf::Object* b = box("Box" + name, at, box_size, Body::Kinematic, false, false);
            b->set_rotation(box_turn);
            pf::Object* s = sphere("Sphere" + name, at + offset, radius * grow, trigger ? Body::None : Body::Dynamic, trigger);
            if (!trigger) s->get_component<pf::RigidBody>()->set_use_gravity(false);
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
        const bool larger = has("Sphere" + p + "larger collision Box" + p + "larger");
        const bool smaller = has("Sphere" + p + "smaller collision Box" + p + "smaller");
        if (larger != smaller) continue;
        ++compared;
        const bool contact = has("Sphere" + p + "solid collision Box" + p + "solid");
        const bool heard = has("Sphere" + p + " enter Box" + p);
        EXPECT_EQ(heard, contact) << "pose " << p;
        (contact ? touching : apart) += 1;
    }
    EXPECT_GT(touching, 60);  // both kinds well represented
    EXPECT_GT(apart, 60);
    EXPECT_GT(compared, 280);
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
