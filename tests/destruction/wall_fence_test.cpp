// Walls crumble in two steps or are destroyed; fences break partly or totally with their halves,
// extras, particles and barbed wire; windscreens and shop glass break when a gun round enters them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "destruction/FenceHegWallcontrol.hpp"
#include "destruction/GlassShatter.hpp"
#include "destruction/Wallcontrol.hpp"
#include "platform/physics/collider.hpp"
#include "tests/destruction/structure_game.hpp"

namespace {

using namespace structtest;

// ---- walls

TEST_F(StructureScene, AWallCrumblesInTwoStepsOrIsDestroyed) {
    // The three ways a blast can damage a wall; each case applies its list in order to a new wall.
    enum Op { Semi, Total, Nuke };
    struct Case {
        const char* name;
        std::vector<Op> ops;
        std::string mesh, tag;
        float hits;
        bool can_change;
        int wood1, wood2;  // "WALLwoodp1", "WALLwoodp2" made
    };
    // Count rises with each partial hit, and the second one clears Once. From then on a heavy
    // blast is ignored, so mesh, tag and wood stay as they were. The nuclear call ignores Once: it
    // swaps the mesh even on a frozen wall, but leaves tag, counters and wood alone.
    const std::vector<Case> cases{
        {"one partial hit", {Semi}, "WallDamaged", "WALL", 1, true, 1, 0},
        {"two partial hits freeze it", {Semi, Semi}, "WallDamaged", "WALL", 2, false, 2, 0},
        {"a heavy blast after two partial hits changes nothing", {Semi, Semi, Total}, "WallDamaged", "WALL", 2, false, 2, 0},
        {"destroyed", {Total}, "WallRubble", "Untagged", 0, false, 0, 1},
        {"one partial hit, then destroyed", {Semi, Total}, "WallRubble", "Untagged", 1, false, 1, 1},
        {"nuclear: only the mesh", {Nuke}, "WallRubble", "WALL", 0, true, 0, 0},
        {"nuclear after two partial hits", {Semi, Semi, Nuke}, "WallRubble", "WALL", 2, false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Object* wall = make(content::WoodWall, {0.0f, 1.25f, 8.0f});
        auto* w = wall->get_component<Wallcontrol>();
        // Wood from earlier cases may still be in the scene, so the checks below compare against
        // these starting counts instead of fixed totals.
        const int wood1 = count(res::WALLwoodp1), wood2 = count(res::WALLwoodp2);
        // No frame is stepped between the hits or before the checks: each call has to take effect
        // at once.
        for (Op op : c.ops) (op == Semi ? w->DestroyWallsemi() : op == Total ? w->DestroyWalltotal() : w->DestroyWalltotalNuke());
        EXPECT_EQ(mesh_name(wall), c.mesh);
        EXPECT_EQ(wall->tag_name(), c.tag);
        EXPECT_EQ(w->Count, c.hits);
        EXPECT_EQ(w->Once, c.can_change);
        EXPECT_EQ(count(res::WALLwoodp1), wood1 + c.wood1);
        EXPECT_EQ(count(res::WALLwoodp2), wood2 + c.wood2);
        game.destroy(wall);
        game.step_frame();
    }
}

TEST_F(StructureScene, AWallTheBlastMarkedDoneDoesNotCrumble) {
    auto* w = make(content::WoodWall)->get_component<Wallcontrol>();
    // Set by hand, as a blast that has finished with the wall would leave it. The call must then
    // return false and keep the intact mesh, which is named "Cube".
    w->DestroyDone = true;
    EXPECT_FALSE(w->DestroyWallsemi());
    EXPECT_EQ(mesh_name(&w->object()), "Cube");
}

// ---- fences

struct FenceLook {
    // What can be seen of a broken fence, gathered in one value so that a case compares halves,
    // extras and wires in a single check.
    bool falls1, falls2, falls3, falls4;
    std::string wire1, wire2;  // meshes of the wires
    bool operator==(const FenceLook&) const = default;
};
// An unset part reads as not falling and an unset wire as "-", because the helpers accept null.
FenceLook look_of(const FenceHegWallcontrol& f) {
    return {falls(f.Part1.get()), falls(f.Part2.get()), falls(f.Part3extras.get()), falls(f.Part4extras.get()),
            mesh_name(f.BarbWire1.get()), mesh_name(f.BarbWire2.get())};
}
// gtest finds this function through the type's namespace and uses it in failure messages. The
// second partial case prints as "1000 WireMangled2/WireMangled2".
void PrintTo(const FenceLook& l, std::ostream* os) {
    *os << l.falls1 << l.falls2 << l.falls3 << l.falls4 << " " << l.wire1 << "/" << l.wire2;
}

TEST_F(StructureScene, AFenceBreaksPartlyWithItsBarbedWire) {
    struct Case {
        const char* name;
        std::vector<int> draws;  // half 1 (gives 2), half 2 (gives 4), extra 3, extra 4 (give 4)
        FenceLook want;
    };
    // The wires start from WireMangled1 and WireMangled2, and a falling half swaps its own wire to
    // the other mesh. In the third row only half 2 falls, so wire 2 becomes WireMangled1; extra 3
    // falls too but leaves wire 1 as it is. In the last row half 1 gets 4 but needs 2, and half 2
    // gets 2 but needs 4, so neither falls.
    const std::vector<Case> cases{
        {"nothing falls", {1, 1, 1, 1}, {false, false, false, false, "WireMangled1", "WireMangled2"}},
        {"half 1 falls, its wire mangled the other way", {2, 1, 1, 1},
         {true, false, false, false, "WireMangled2", "WireMangled2"}},
        {"half 2 and both extras fall", {1, 4, 4, 4}, {false, true, true, true, "WireMangled1", "WireMangled1"}},
        {"the halves' draws need their own values", {4, 2, 2, 2}, {false, false, false, false, "WireMangled1", "WireMangled2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Object* fence = make(content::BarbFence, {0.0f, 0.6f, -8.0f});
        auto* f = fence->get_component<FenceHegWallcontrol>();
        ASSERT_FALSE(f->Part1->active());
        // The values are consumed in the order they are forced, so the component has to draw for
        // half 1, half 2, extra 3 and extra 4 in that order.
        for (int v : c.draws) force({v});
        ASSERT_TRUE(f->DestroyFencesemi());
        EXPECT_TRUE(f->DestroySemiDone);
        EXPECT_FALSE(f->DestroyDone);
        EXPECT_FALSE(drawn(fence));
        // All four parts appear in place of the fence's own mesh, whether they fall or stay
        // standing.
        for (auto* part : {&f->Part1, &f->Part2, &f->Part3extras, &f->Part4extras}) EXPECT_TRUE((*part)->active());
        EXPECT_EQ(f->BarbWire1->parent(), f->Part1.get()) << "the wires go with their halves";
        EXPECT_EQ(f->BarbWire2->parent(), f->Part2.get());
        EXPECT_EQ(look_of(*f), c.want);
        EXPECT_EQ(f->Part1Partical->active(), c.want.falls1) << "a falling half shows its particles";
        EXPECT_EQ(f->Part2Partical->active(), c.want.falls2);
        game.destroy(fence);
        game.step_frame();
    }
}

TEST_F(StructureScene, AFenceBreaksTotallyAndEverythingFalls) {
    struct Case {
        const char* name;
        std::vector<int> draws;  // extra 3, extra 4 (1 in 2, give 2)
        FenceLook want;
    };
    // Both halves fall without a draw, so only the extras need forced values. Here the extras
    // decide the wires: when both fall, the pair changes from 1 and 2 to 2 and 1.
    const std::vector<Case> cases{
        {"extras stay", {1, 1}, {true, true, false, false, "WireMangled1", "WireMangled2"}},
        {"extras fall and re-mangle the wires", {2, 2}, {true, true, true, true, "WireMangled2", "WireMangled1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Object* fence = make(content::BarbFence, {0.0f, 3.0f, -8.0f});  // on a wall top, so there is room to fall
        auto* f = fence->get_component<FenceHegWallcontrol>();
        for (int v : c.draws) force({v});
        ASSERT_TRUE(f->DestroyFencetotal());
        EXPECT_TRUE(f->DestroyDone);
        EXPECT_EQ(look_of(*f), c.want);
        EXPECT_TRUE(f->Part1Partical->active());
        EXPECT_TRUE(f->Part2Partical->active());
        // A totally broken fence keeps its tag, unlike a destroyed wall, which becomes Untagged.
        EXPECT_EQ(fence->tag_name(), tag::FenceHedge);
        const float y = f->Part1->position().y;
        // Free fall at 9.81 covers about 1.2 in this half second, so the 0.3 asked for below
        // leaves a wide margin.
        game.step_seconds(0.5);
        EXPECT_LT(f->Part1->position().y, y - 0.3f) << "the halves fall under physics";
        game.destroy(fence);
        game.step_frame();
    }
}

TEST_F(StructureScene, APicketFenceSplintersInsteadOfShowingParticles) {
    struct Case {
        const char* name;
        bool total;
        std::vector<int> draws;
        int splinters;
    };
    // A partial break makes one splinter effect per falling half, and a total break makes two. The
    // extras are forced to stay in each row, so they add nothing to the counts.
    const std::vector<Case> cases{
        {"total: exactly two splinter effects", true, {1, 1}, 2},
        {"partial, both halves fall", false, {2, 4, 1, 1}, 2},
        {"partial, one half falls", false, {2, 1, 1, 1}, 1},
        {"partial, none falls", false, {1, 1, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* f = make(content::PicketFence, {6.0f, 0.6f, -8.0f})->get_component<FenceHegWallcontrol>();
        EXPECT_FALSE(f->BarbWire1) << "no wire on a picket fence";
        // Counted before the break, so effects left by an earlier case do not distort the result.
        const int before = count(res::Particals_FencePW);
        for (int v : c.draws) force({v});
        ASSERT_TRUE(c.total ? f->DestroyFencetotal() : f->DestroyFencesemi());
        EXPECT_EQ(count(res::Particals_FencePW), before + c.splinters);
        game.destroy(&f->object());
        // Steps longer than the single frame used elsewhere, so that the splinter routines end
        // before the next case counts.
        game.step_seconds(kDebrisGone);
    }
}

// ---- glass that gun rounds break

struct RoundCase {
    const char* name;
    std::string_view tag;
    bool breaks;
};
// Shared by both glass tests. The last row is the control: the same flight with another tag must
// leave the glass whole, so the tag decides and not the contact alone.
const std::vector<RoundCase> kRounds{
    {"small round", tag::AAsmall, true},
    {"medium round", tag::AAmedium, true},
    {"big round", tag::AAbig, true},
    {"anything else", tag::Untagged, false},
};

// A round flies into the glass at `at`.
void shoot(StructureScene& s, std::string_view tag_name, const pf::Vec3& at) {
    pf::Object* round = s.game.create_object("Round");
    round->set_tag(tag_name);
    // Starting 3 in front of the glass at 30 per second, the round arrives after about 0.1 s, and
    // the 0.2 s stepped below leave time to pass through.
    round->set_position(at + pf::Vec3(0.0f, 0.0f, -3.0f));
    round->add_component<pf::SphereCollider>(0.1f);
    auto* rb = round->add_component<pf::RigidBody>();
    // Without gravity the round flies straight along z and meets the glass at the height it was
    // aimed at.
    rb->set_use_gravity(false);
    rb->set_velocity({0.0f, 0.0f, 30.0f});
    s.game.step_seconds(0.2);
    s.game.destroy(round);
}

TEST_F(StructureScene, AGunRoundBreaksAWindscreen) {
    for (const RoundCase& c : kRounds) {
        SCOPED_TRACE(c.name);
        const pf::Vec3 at{10.0f, 1.0f, 0.0f};
        pf::Object* screen = make(content::Windscreen, at);
        // Confirms that the template carries the windscreen tag before the shot is fired.
        ASSERT_EQ(screen->tag_name(), tag::CarWindow);
        shoot(*this, c.tag, at);
        // Breaking swaps the mesh on the same object, so the pointer is still good after the hit.
        EXPECT_EQ(mesh_name(screen), c.breaks ? "ScreenBroken" : "Cube");
        game.destroy(screen);
        game.step_frame();
    }
}

TEST_F(StructureScene, AGunRoundShattersShopGlass) {
    for (const RoundCase& c : kRounds) {
        SCOPED_TRACE(c.name);
        const pf::Vec3 at{-10.0f, 1.0f, 0.0f};
        pf::Object* glass = make(content::ShopGlass, at);
        auto* g = glass->get_component<GlassShatter>();
        // The broken glass has to be hidden beforehand; otherwise the check after the shot could
        // pass without any hit.
        ASSERT_FALSE(g->GlassBust->active());
        shoot(*this, c.tag, at);
        EXPECT_EQ(g->GlassBust->active(), c.breaks);
        game.destroy(glass);
        game.step_frame();
    }
}

}  // namespace
