// Watched objects report pose and layer changes once per take, children with their parents.
#include <gtest/gtest.h>

#include "platform/core/game.hpp"

namespace {

TEST(ChangeWatch, ReportsEachWatchedObjectOncePerTake) {
    pf::Game g;
    pf::Object* parent = g.create_object("Parent");
    pf::Object* child = g.create_object("Child", parent);
    pf::Object* quiet = g.create_object("Quiet");
    child->set_change_watched(true);
    parent->set_change_watched(true);
    std::vector<pf::Id> out;
    parent->set_position({1, 0, 0});  // moves the child too
    parent->set_position({2, 0, 0});
    quiet->set_position({1, 0, 0});   // not watched
    g.take_changed_objects(out);
    EXPECT_EQ(out, (std::vector<pf::Id>{parent->id(), child->id()}));
    g.take_changed_objects(out);
    EXPECT_TRUE(out.empty());
    child->set_layer(3);
    child->set_layer(3);  // no change, nothing more
    EXPECT_TRUE(g.has_changed_objects());
    g.take_changed_objects(out);
    EXPECT_EQ(out, (std::vector<pf::Id>{child->id()}));
    // A destroyed object's id is handed out as it was; it resolves to nothing.
    child->set_position({0, 1, 0});
    g.destroy(child);
    g.step_frame();
    g.take_changed_objects(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(g.resolve(out[0]), nullptr);
}

}  // namespace
