// The aircraft templates: each carries every part its Planemove needs, and content that lacks one is
// refused when it loads, naming the template and the part.
#include <gtest/gtest.h>

#include <string>

#include "content/air_traffic.hpp"
#include "content/content.hpp"
#include "platform/core/game.hpp"
#include "platform/scene/layout.hpp"
#include "platform/physics/rigidbody.hpp"
#include "world/AircraftWing.hpp"
#include "world/Planemove.hpp"

namespace {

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
        EXPECT_TRUE(p->Plane1 || p->Fighter1 || p->Drone1);
    }
    // A wing without its component, then an aircraft without a tail.
    struct Case {
        const char* lack;
        std::string message;
    } cases[] = {{"wing", "template \"Broken\": Planemove needs Wing2.AircraftWing, which it lacks"},
                 {"tail", "template \"Broken\": Planemove needs Tail, which it lacks"}};
    for (const Case& c : cases) {
        const std::string lack = c.lack;
        pf::TemplateBuilder broken = [lack](pf::Game& g, pf::Object* parent) {
            pf::Object* root = g.create_object("Broken", parent);
            auto* p = root->add_component<Planemove>();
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
            p->Wing2 = piece("Wing2", lack != "wing");
            return root;
        };
        try {
            content::check_aircraft_template(broken, "Broken");
            ADD_FAILURE() << "no error for the " << lack;
        } catch (const pf::ContentError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

}  // namespace
