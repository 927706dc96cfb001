// Cockpit-glass cracks: a random turn and one of three pictures, hidden until the damage shows them.
#include <gtest/gtest.h>

#include "aircraft/GlassRotation.hpp"
#include "platform/core/game.hpp"
#include "platform/ui/image.hpp"

namespace {

TEST(GlassRotation, TakesATurnAndAPictureByTypeThenHides) {
    // The types sit at the edges of the picture ranges: 1 and 5 both give the first picture at
    // full scale, 6 and 7 the second, 8 the third, the last two sharing one flattened scale.
    const struct {
        int turn, type;
        const char* sprite;
        pf::Vec3 scale;
    } cases[] = {
        {0, 1, "One", {1, 1, 1}},        {359, 5, "One", {1, 1, 1}},   {90, 6, "Two", {1.5f, 0.45f, 1}},
        {180, 7, "Two", {1.5f, 0.45f, 1}}, {45, 8, "Three", {1.5f, 0.45f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        pf::Game g;
        // Forced draws are used up in order, so the turn is queued before the type; swapped, the
        // third case would offer 6 as the turn and 90 as the type.
        g.random().force_int(c.turn);
        g.random().force_int(c.type);
        pf::Object* o = g.create_object("Crack");
        o->add_component<pf::Image>();
        auto* gr = o->add_component<GlassRotation>();
        gr->DamSprite1 = "One";
        gr->DamSprite2 = "Two";
        gr->DamSprite3 = "Three";
        g.step_frame();
        EXPECT_EQ(gr->TypeCrack, static_cast<float>(c.type));
        EXPECT_EQ(o->get_component<pf::Image>()->sprite, c.sprite);
        EXPECT_EQ(o->local_scale(), c.scale);
        // A turn of 359 must read back as 359, not -1.
        EXPECT_NEAR(o->local_euler().z, static_cast<float>(c.turn), 1e-3f);
        EXPECT_FALSE(o->active_self());
        // Shown later by the damage display, it keeps its look.
        o->set_active(true);
        // A set-up that ran again in this frame would hide the crack once more.
        g.step_frame();
        EXPECT_TRUE(o->active_self());
        EXPECT_EQ(o->get_component<pf::Image>()->sprite, c.sprite);
    }
}

}  // namespace
