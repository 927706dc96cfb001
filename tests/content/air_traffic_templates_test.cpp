// The aircraft templates: each carries every part its Planemove needs, and content that lacks one is
// refused when it loads, naming the template and the part.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/air_traffic.hpp"
#include "content/content.hpp"
#include "contract/SceneContract.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"
#include "platform/scene/layout.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "world/AircraftWing.hpp"
#include "world/ChopperCrash.hpp"
#include "world/ChopperMove.hpp"
#include "world/DeleteObjectWhileMoving.hpp"
#include "world/PlaneCrash.hpp"
#include "world/chopperBlades.hpp"
#include "support/temp_dir.hpp"
#include "world/Planemove.hpp"

namespace {

// The first two loops instantiate the registered templates and ask each mover what it still
// misses. The last loop hands deliberately incomplete aircraft to the content check and expects it
// to throw.
TEST(AirTrafficTemplates, EveryAircraftHasItsPartsAndALackingOneIsAContentError) {
    pf::Game game;
    content::register_all(game);
    for (std::string_view name : content::kAircraftTemplates) {
        SCOPED_TRACE(std::string(name));
        pf::Object* o = game.instantiate(name, {0, 200, 0}, pf::kIdentity);
        ASSERT_NE(o, nullptr);
        const auto* p = o->get_component<Planemove>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->missing_link(), "");
        EXPECT_EQ(o->tag_name(), "Plane");
        EXPECT_GT(p->PlaneHealth, 0.0f);
        // At least one kind flag has to be set; two set together would pass as well.
        EXPECT_TRUE(p->Plane1 || p->Fighter1 || p->Drone1);
    }
    for (std::string_view name : content::kHelicopterTemplates) {
        SCOPED_TRACE(std::string(name));
        pf::Object* o = game.instantiate(name, {0, 200, 0}, pf::kIdentity);
        ASSERT_NE(o, nullptr);
        const auto* c = o->get_component<ChopperMove>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->missing_link(), "");
        EXPECT_EQ(o->tag_name(), "Plane");
        EXPECT_GT(c->PlaneHealth, 0.0f);
        EXPECT_FALSE(c->PlanHolder->get_component<ChopperCrash>()->enabled()) << "the wreck waits for the crash";
    }
    // A wing without its component, then an aircraft without a tail.
    struct Case {
        // Selects the one part the builder below leaves out: "wing" drops a component from a piece
        // that exists, "tail" drops the whole piece.
        const char* lack;
        std::string message;
    } cases[] = {{"wing", "template \"Broken\": Planemove needs Wing2.AircraftWing, which it lacks"},
                 {"tail", "template \"Broken\": Planemove needs Tail, which it lacks"}};
    for (const Case& c : cases) {
        // As a std::string, the comparisons in the builder go by content and not by pointer, and
        // the lambda captures its own copy, so it does not depend on the loop variable.
        const std::string lack = c.lack;
        pf::TemplateBuilder broken = [lack](pf::Game& g, pf::Object* parent) {
            pf::Object* root = g.create_object("Broken", parent);
            auto* p = root->add_component<Planemove>();
            // Each piece is a child of the root with a rigid body; the flag decides whether it
            // also gets AircraftWing.
            auto piece = [&](const char* name, bool wing) {
                pf::Object* o = g.create_object(name, root);
                o->add_component<pf::RigidBody>();
                if (wing) o->add_component<AircraftWing>();
                return o;
            };
            p->PlanHolder = g.create_object("PlanHolder", root);
            p->PlaneBody = piece("PlaneBody", false);
            p->Cockpit = piece("Cockpit", false);
            if (lack != "tail") p->Tail = piece("Tail", false);
            p->Wing1 = piece("Wing1", true);
            // For "wing", Wing2 is still created and linked with its rigid body and lacks only
            // AircraftWing, hence the expected message names Wing2.AircraftWing and not Wing2.
            p->Wing2 = piece("Wing2", lack != "wing");
            return root;
        };
        try {
            content::check_aircraft_template(broken, "Broken");
            // Reached only when the check returns without throwing, so an accepted broken template
            // fails the test instead of passing silently.
            ADD_FAILURE() << "no error for the " << lack;
        } catch (const pf::ContentError& e) {
            // The whole message is compared, so rewording the error means changing the cases above
            // too.
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

}  // namespace

namespace {

// The business helicopter over AREA2, downed by a blast: its wreck falls, spins, bursts on the ground
// with its blades flying, and the helicopter is counted.
TEST(AirTrafficTemplates, ADownedHelicopterBurstsOnTheGroundAndIsCounted) {
    testsupport::TempDir dir{"air_traffic_heli"};
    pf::Game game{dir.file("prefs.sqlite")};
    pf::set_content_root(std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content");
    content::register_all(game);
    ASSERT_TRUE(game.load_scene_now(scene::AREA2));
    game.step_frame();
    pf::Object* h = game.instantiate(content::air_names::BusinessHelicopter, {150, 25, 100}, pf::kIdentity);
    ASSERT_NE(h, nullptr);
    auto* c = h->get_component<ChopperMove>();
    pf::Object* wreck = c->PlanHolder.get();
    auto* rotor = wreck->get_component<ChopperCrash>()->ChopperBlade1->get_component<chopperBlades>();
    // A handle, not a raw pointer, because the blade has to outlive the burst: it tests false once
    // its object is destroyed, which is checked before the blade is dereferenced below.
    pf::Handle<pf::Object> blade(rotor->BladePart1.get());
    game.step_frame();
    // The helicopter is downed without a weapon: its health is set to zero and the health check is
    // called directly, which must report the loss at once.
    c->PlaneHealth = 0;
    EXPECT_TRUE(c->CheckChopperHealth());
    auto* level = game.find(obj::LevelControl)->get_component<LevelPointControl>();
    // The wreck has 8 seconds of game time to burst. The loop stops as soon as the helicopter is
    // counted; on a timeout the counter is still below 1 and the next check fails.
    const double end = game.time().time + 8.0;
    while (game.time().time < end && level->AirCraftcounterHelicopter < 1.0f) game.step_frame();
    EXPECT_FLOAT_EQ(level->AirCraftcounterHelicopter, 1.0f) << "the wreck burst on the ground";
    EXPECT_GE(level->Casulties, 3.0f);
    ASSERT_TRUE(blade);
    EXPECT_EQ(blade->parent(), nullptr) << "the blades fly free of the wreck";
    game.step_seconds(0.5);
    // The wreck is switched off rather than destroyed, so this pointer and the ChopperCrash read
    // from it further down stay usable.
    EXPECT_FALSE(wreck->active_self()) << "the wreck is gone after its debris";
    // The burst threw burning pieces that can break the tail.
    pf::Object* debris = game.find(content::air_names::HeliDebris);
    ASSERT_NE(debris, nullptr);
    std::vector<PlaneCrash*> pieces;
    debris->get_components_in_children(pieces);
    EXPECT_EQ(pieces.size(), 4u);
    for (PlaneCrash* p : pieces) EXPECT_EQ(p->object().tag_name(), "AAplane");
    // A nuclear volume reaching the freed tail breaks it into shrapnel at once.
    auto* crash = wreck->get_component<ChopperCrash>();
    pf::Object* tail = crash->ChopperTail.get();
    ASSERT_NE(tail, nullptr);
    ASSERT_NE(tail->get_component<DeleteObjectWhileMoving>(), nullptr);
    pf::Object* nuke = game.create_object("NukeVolume");
    nuke->set_tag(tag::Nukedamage);
    nuke->set_position(tail->position());
    nuke->add_component<pf::SphereCollider>(6.0f)->set_trigger(true);
    // Taken before the frames that destroy the tail, since the raw pointer must not be used after
    // them.
    const pf::Handle<pf::Object> tail_handle(tail);
    game.step_frame();
    game.step_frame();
    EXPECT_FALSE(tail_handle) << "the tail broke";
    std::vector<pf::Object*> roots;
    game.roots(roots);
    int shrapnel = 0;
    // Each matching name adds 1. Only top-level objects are listed, so shrapnel parented to
    // something else would not be counted.
    for (pf::Object* r : roots) shrapnel += r->name() == content::air_names::HeliShrapnel;
    EXPECT_EQ(shrapnel, 3) << "two bits of shrapnel and the explosion piece";
}

}  // namespace
