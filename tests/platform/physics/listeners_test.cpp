// Pairs nobody hears: a pair with no listener on either side (no component overriding the collision
// or trigger handlers on the objects its events would go to) is simulated and tracked as any other
// but makes no events; a listener added while it lasts hears it from the next step on, as before.
#include <random>
#include <string>

#include "physics_fixture.hpp"
#include "platform/physics/box_overlap.hpp"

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
    EXPECT_EQ(physics.quiet_pairs(), 1u);       // its boxes' overlap says it touches, no contacts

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
    EXPECT_EQ(physics.quiet_pairs(), 0u);  // heard now: contacts again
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

// A quiet pair is followed by the overlap of its boxes, turned ones too: a crate that leaves the zone
// while nobody listens is not heard when a listener comes; one that comes back in is heard entering.
TEST_F(PhysicsWorld, UnheardTriggerPairsAreFollowedByTheOverlapOfTheirBoxes) {
    pf::Object* zone = box("Zone", {0, 0, 0}, {4, 4, 4}, Body::None, true, false);
    zone->set_euler({0.0f, 45.0f, 0.0f});  // a diamond seen from above: |x| + |z| <= 2.83
    pf::Object* crate = box("Crate", {1.8f, 0, 1.8f}, {1, 1, 1}, Body::Kinematic, false, false);
    steps(3);
    EXPECT_EQ(physics.quiet_pairs(), 1u);  // its nearest corner (1.3, 1.3) is inside
    crate->set_position({2.2f, 0, 2.2f});   // the boxes' bounds still overlap, the boxes do not
    steps(1);
    EXPECT_EQ(physics.broadphase_pairs(), 1u);
    EXPECT_EQ(physics.quiet_pairs(), 0u);
    zone->add_component<EventLog>(&journal);
    steps(2);
    EXPECT_TRUE(journal.empty());
    crate->set_position({1.8f, 0, 1.8f});
    steps(1);
    EXPECT_EQ(journal, Journal{"Zone enter Crate"});
}

// The overlap test agrees with the contacts of two boxes, over poses of every kind (face, edge and
// corner meetings): quiet pairs are left for a step, then the zones get listeners. A pair the overlap
// test found touching is heard staying; one it missed would be heard entering, one it wrongly found
// would be heard leaving. Poses within a hair of touching could go either way and are left out.
TEST_F(PhysicsWorld, QuietPairsTouchExactlyWhenTheirBoxesWouldMakeContacts) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), size(0.2f, 4.0f);
    auto turn = [&] { return glm::normalize(pf::Quat(unit(rng) + 1.5f, unit(rng), unit(rng), unit(rng))); };
    std::vector<pf::Object*> zones;
    int touching = 0;
    for (int i = 0; i < 400; ++i) {
        const Vec3 at(static_cast<float>(i) * 30.0f, 0, 0);
        const Vec3 zone_size(size(rng), size(rng), size(rng)), crate_size(size(rng), size(rng), size(rng));
        const Vec3 offset = Vec3(unit(rng), unit(rng), unit(rng)) * 3.0f;
        const pf::Quat zone_turn = turn(), crate_turn = turn();
        auto overlap = [&](float grow) {
            return pf::detail::boxes_overlap(zone_size * 0.5f * grow, at, glm::mat3_cast(zone_turn),
                                             crate_size * 0.5f * grow, at + offset, glm::mat3_cast(crate_turn));
        };
        if (overlap(1.01f) != overlap(0.99f)) continue;
        touching += overlap(1.0f);
        pf::Object* zone = box("Zone" + std::to_string(i), at, zone_size, Body::None, true, false);
        zone->set_rotation(zone_turn);
        pf::Object* crate = box("Crate" + std::to_string(i), at + offset, crate_size, Body::Kinematic, false, false);
        crate->set_rotation(crate_turn);
        zones.push_back(zone);
    }
    steps(1);
    EXPECT_EQ(physics.quiet_pairs(), static_cast<std::size_t>(touching));
    for (pf::Object* z : zones) z->add_component<EventLog>(&journal);
    steps(1);
    int stays = 0;
    for (const std::string& line : journal) {
        EXPECT_NE(line.find(" stay "), std::string::npos) << line;
        stays += line.find(" stay ") != std::string::npos;
    }
    EXPECT_EQ(stays, touching);
    EXPECT_GT(touching, 80);  // both kinds well represented
    EXPECT_GT(static_cast<int>(zones.size()) - touching, 80);
}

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

namespace {

// Listeners of one kind of trigger event each, noting as EventLog does.
struct EnterLog : pf::Component {
    Journal* journal = nullptr;
    explicit EnterLog(Journal* j) : journal(j) {}
    void on_trigger_enter(pf::Collider& o) override { journal->push_back(object().name() + " enter " + o.object().name()); }
};
struct StayLog : pf::Component {
    Journal* journal = nullptr;
    explicit StayLog(Journal* j) : journal(j) {}
    void on_trigger_stay(pf::Collider& o) override { journal->push_back(object().name() + " stay " + o.object().name()); }
};
struct ExitLog : pf::Component {
    Journal* journal = nullptr;
    explicit ExitLog(Journal* j) : journal(j) {}
    void on_trigger_exit(pf::Collider& o) override { journal->push_back(object().name() + " exit " + o.object().name()); }
};

// A range that listens for the bomber alone, through every trigger handler.
struct BomberLog : pf::Component {
    Journal* journal = nullptr;
    explicit BomberLog(Journal* j) : journal(j) {}
    static void describe(pf::TypeBuilder<BomberLog>& t) { t.hears_triggers_of("Player"); }
    void note(const char* kind, const pf::Collider& other) {
        journal->push_back(object().name() + " " + kind + " " + other.object().name());
    }
    void on_trigger_enter(pf::Collider& o) override { note("enter", o); }
    void on_trigger_stay(pf::Collider& o) override { note("stay", o); }
    void on_trigger_exit(pf::Collider& o) override { note("exit", o); }
};

struct KindCase {
    const char* name;
    void (*listen)(pf::Object& zone, Journal* j);
    Journal heard;        // over the crate's pass: in, three steps inside, out
    unsigned events[5];  // events made at each of those steps
};

class TriggerKinds : public PhysicsWorld, public ::testing::WithParamInterface<KindCase> {};

// Only the kinds of trigger event that a listener on either side overrides are made; the pair is still
// followed, so a listener of every kind that comes later hears a stay and then the exit.
TEST_P(TriggerKinds, AreMadeOnlyWhenSomethingHearsThem) {
    const KindCase& k = GetParam();
    pf::Object* zone = box("Zone", {0, 0, 0}, {4, 4, 4}, Body::None, true, false);
    pf::Object* crate = box("Crate", {20, 0, 0}, {1, 1, 1}, Body::Kinematic, false, false);
    k.listen(*zone, &journal);
    steps(2);
    unsigned made[5];
    crate->set_position({0, 0, 0});
    for (int i = 0; i < 4; ++i) {
        steps(1);
        made[i] = static_cast<unsigned>(physics.events_made());
    }
    crate->set_position({20, 0, 0});
    steps(1);
    made[4] = static_cast<unsigned>(physics.events_made());
    EXPECT_EQ(journal, k.heard);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(made[i], k.events[i]) << "step " << i;

    crate->set_position({0, 0, 0});
    steps(2);
    Journal late;
    zone->add_component<EventLog>(&late);
    steps(1);
    crate->set_position({20, 0, 0});
    steps(1);
    EXPECT_EQ(late, (Journal{"Zone stay Crate", "Zone exit Crate"}));
}

INSTANTIATE_TEST_SUITE_P(
    Listeners, TriggerKinds,
    ::testing::Values(
        KindCase{"Enters", [](pf::Object& z, Journal* j) { z.add_component<EnterLog>(j); }, {"Zone enter Crate"}, {1, 0, 0, 0, 0}},
        KindCase{"Stays", [](pf::Object& z, Journal* j) { z.add_component<StayLog>(j); },
                 {"Zone stay Crate", "Zone stay Crate", "Zone stay Crate"}, {0, 1, 1, 1, 0}},
        KindCase{"Exits", [](pf::Object& z, Journal* j) { z.add_component<ExitLog>(j); }, {"Zone exit Crate"}, {0, 0, 0, 0, 1}},
        KindCase{"EntersAndExits",
                 [](pf::Object& z, Journal* j) {
                     z.add_component<EnterLog>(j);
                     z.add_component<ExitLog>(j);
                 },
                 {"Zone enter Crate", "Zone exit Crate"}, {1, 0, 0, 0, 1}},
        KindCase{"Every", [](pf::Object& z, Journal* j) { z.add_component<EventLog>(j); },
                 {"Zone enter Crate", "Zone stay Crate", "Zone stay Crate", "Zone stay Crate", "Zone exit Crate"},
                 {1, 1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A listener for one tag (the bomber's) hears the trigger events of objects with that tag alone, the
// tag read at each step; pairs it alone would hear make no events, and where something on either side
// listens for every object the event is made and told to that one only.
TEST_F(PhysicsWorld, AListenerForATagHearsTheTriggerEventsOfObjectsWithThatTagAlone) {
    pf::Object* range = sphere("Range", {0, 0, 0}, 10.0f, Body::Kinematic, true, false);
    range->add_component<BomberLog>(&journal);
    pf::Object* crate = box("Crate", {30, 0, 0}, {1, 1, 1}, Body::Kinematic, false, false);
    pf::Object* bomber = box("Bomber", {-30, 0, 0}, {1, 1, 1}, Body::Kinematic, false, false);
    bomber->set_tag("Player");
    pf::Object* post = box("Post", {40, 0, 0}, {1, 1, 1}, Body::Kinematic, false, true);  // hears everything
    steps(2);
    crate->set_position({3, 0, 0});
    bomber->set_position({-3, 0, 0});
    post->set_position({0, 3, 0});
    steps(1);
    EXPECT_EQ(journal, (Journal{"Range enter Bomber", "Post enter Range"}));
    EXPECT_EQ(physics.events_made(), 2u);  // none for the crate
    journal.clear();
    steps(1);
    EXPECT_EQ(journal, (Journal{"Range stay Bomber", "Post stay Range"}));

    // The crate takes the bomber's tag, the bomber gives it up: the range hears the crate staying (the
    // pair went on) and nothing more of the bomber, not even its exit.
    crate->set_tag("Player");
    bomber->set_tag("Untagged");
    journal.clear();
    steps(1);
    EXPECT_EQ(journal, (Journal{"Range stay Crate", "Post stay Range"}));
    bomber->set_position({-30, 0, 0});
    crate->set_position({30, 0, 0});
    journal.clear();
    steps(1);
    EXPECT_EQ(journal, (Journal{"Post stay Range", "Range exit Crate"}));  // exits come last
    EXPECT_EQ(physics.events_made(), 2u);

    // Something on the range's side that listens for every object: the bomber's pair makes events
    // again, and the tag's listener still hears nothing of them.
    range->add_component<EnterLog>(&journal);
    bomber->set_position({-3, 0, 0});
    journal.clear();
    steps(1);
    EXPECT_EQ(journal, (Journal{"Range enter Bomber", "Post stay Range"}));
    bomber->set_tag("Player");
    journal.clear();
    steps(1);
    EXPECT_EQ(journal, (Journal{"Range stay Bomber", "Post stay Range"}));
}

}  // namespace
