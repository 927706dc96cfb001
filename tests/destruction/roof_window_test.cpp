// Panes crack and shatter with their looks, sounds, pooled glass, blue glass and shards; doors fall
// out; roofs dent, throw their kind of debris, break partly, blow off with their pieces and add-on, or
// are vaporised. Real templates from the content in a level scene with physics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "destruction/RoofControl.hpp"
#include "destruction/WindowDoor.hpp"
#include "platform/physics/collider.hpp"
#include "tests/destruction/structure_game.hpp"

namespace {

using namespace structtest;

constexpr std::string_view kOneShot = "One shot audio";

// ---- panes

TEST_F(StructureScene, APaneCracksWithTheLookItsDrawsPick) {
    // Each row gives the pane three look draws in call order; 2 hits and 1 misses. A later hit
    // overwrites an earlier one, so {2, 2, 1} passes through GlassCracked1 and ends at
    // GlassCracked2.
    struct Case {
        const char* name;
        bool sound;
        std::vector<int> draws;  // after the sound's pick: WindowDesTex1, ...semi1, ...semi2
        std::string look;
    };
    const std::vector<Case> cases{
        {"every draw hits: the last look wins", true, {2, 2, 2}, "GlassCracked3"},
        {"first and second", false, {2, 2, 1}, "GlassCracked2"},
        {"first only", false, {2, 1, 1}, "GlassCracked1"},
        {"none hits: the pane keeps its look", true, {1, 1, 1}, "Glass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Object* pane = make(content::WindowPane, {4.0f, 3.0f, 0.0f});
        auto* w = pane->get_component<WindowDoor>();
        EXPECT_FALSE(w->AudioTF) << "cleared before the first frame";
        w->AudioTF = c.sound;
        // The panes and debris of earlier rows are still in the scene, so the checks compare with
        // counts taken just before the hit, not with fixed totals.
        const int sounds = count(kOneShot);
        const int glass = in_use(pool().objectPoolwindow);
        // The sound's pick must be queued first because the pane draws it before the looks. The
        // first row thus queues 0, 2, 2, 2. A silent pane makes no such draw, and an extra value
        // would shift every look by one.
        if (c.sound) force({0});
        for (int v : c.draws) force({v});
        ASSERT_TRUE(w->DestroySemi());
        EXPECT_FALSE(w->DestroyTotal1);
        EXPECT_EQ(material_name(pane), c.look);
        // The collider goes off with the first crack, even in the row where no look is drawn and
        // the pane seems untouched.
        EXPECT_FALSE(pane->get_component<pf::BoxCollider>()->enabled());
        EXPECT_EQ(count(kOneShot), sounds + (c.sound ? 1 : 0));
        EXPECT_EQ(in_use(pool().objectPoolwindow), glass + 1) << "one pooled window debris";
        // Forced values that were not used up would be drawn by the next row's pane and change its
        // look.
        game.random().clear_forced();
    }
}

TEST_F(StructureScene, APaneCracksOnEveryHitUntilItShatters) {
    pf::Object* pane = make(content::WindowPane, {4.0f, 3.0f, 0.0f});
    auto* w = pane->get_component<WindowDoor>();
    const int glass = in_use(pool().objectPoolwindow);
    // No frame is stepped between hits, so no glass has time to return to the pool and the sum
    // stays exact: glass + 1, + 2, + 3.
    for (int hit = 1; hit <= 3; ++hit) {
        SCOPED_TRACE(hit);
        force({2, 1, 1});  // the first look each time
        ASSERT_TRUE(w->DestroySemi());
        EXPECT_EQ(material_name(pane), "GlassCracked1");
        EXPECT_EQ(in_use(pool().objectPoolwindow), glass + hit) << "glass on every crack";
        game.random().clear_forced();
    }
    ASSERT_TRUE(w->DestroyTotal());
    // Read again after the shatter, because shattering takes a pooled debris of its own; only the
    // refused crack lies between this count and the next.
    const int after = in_use(pool().objectPoolwindow);
    EXPECT_FALSE(w->DestroySemi()) << "a shattered pane cracks no more";
    EXPECT_EQ(in_use(pool().objectPoolwindow), after);
}

TEST_F(StructureScene, APaneShattersAndThrowsItsGlass) {
    struct Case {
        const char* name;
        bool nuclear, sound, active;
        std::vector<int> draws;  // the sound's pick (when it sounds), then the shard draw
        int shards, blue, sounds;
    };
    // A shard draw of 2 hits for both kinds of blast; only the odds differ. The first row queues 0
    // for the clip and 2 for the shards. The third has sound switched on, yet queues only the
    // shard draw, since a nuclear shatter makes no sound pick.
    const std::vector<Case> cases{
        {"bomb, shards 1 in 3 hit", false, true, true, {0, 2}, 1, 1, 1},
        {"bomb, shard draw misses", false, false, true, {3}, 0, 1, 0},
        {"nuclear: no sound, no blue glass, shards 1 in 2", true, true, true, {2}, 1, 0, 0},
        {"nuclear, shard draw misses", true, false, true, {1}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Object* pane = make(content::WindowPane, {-4.0f, 3.0f, 0.0f});
        auto* w = pane->get_component<WindowDoor>();
        w->AudioTF = c.sound;
        const int sounds = count(kOneShot), blue = count(res::WindowBlueP2), shards = count(content::GlassShards);
        const int glass = in_use(pool().objectPoolwindow);
        for (int v : c.draws) force({v});
        ASSERT_TRUE(c.nuclear ? w->DestroyTotalNuke() : w->DestroyTotal());
        EXPECT_TRUE(w->DestroyTotal1);
        EXPECT_EQ(material_name(pane), "GlassShattered");
        EXPECT_EQ(in_use(pool().objectPoolwindow), glass + 1);
        EXPECT_EQ(count(kOneShot), sounds + c.sounds);
        EXPECT_EQ(count(res::WindowBlueP2), blue + c.blue);
        EXPECT_EQ(count(content::GlassShards), shards) << "the shards come a moment later";
        // Shards are created with a delay, so they are counted twice: none new right after the
        // call, the expected number 0.1 s later.
        game.step_seconds(0.1);
        EXPECT_EQ(count(content::GlassShards), shards + c.shards);
        game.random().clear_forced();
        // Lets this row's glass and shards disappear first. Old shards expiring during the next
        // row's 0.1 s step would lower its count and hide a new one.
        game.step_seconds(kDebrisGone);
    }
}

TEST_F(StructureScene, AnInactivePaneThrowsNoShards) {
    // The pane is made inactive through its parent, after one frame in which it was still active.
    pf::Object* holder = game.create_object("Holder");
    pf::Object* pane = game.instantiate(content::WindowPane, holder);
    game.step_frame();
    holder->set_active(false);
    // With a hit forced, a count of zero can't come from an unlucky draw. The shatter itself still
    // runs and reports true.
    force({2});  // the shard draw hits
    EXPECT_TRUE(pane->get_component<WindowDoor>()->DestroyTotal());
    // Activating the holder again and waiting as long as shards normally need shows that they were
    // dropped, not merely put off.
    holder->set_active(true);
    game.step_seconds(0.1);
    EXPECT_EQ(count(content::GlassShards), 0);
}

TEST_F(StructureScene, ADoorFallsOutAndIsThenImmune) {
    // Both kinds of hit must end the same way: a door has no cracked state, so even a partial hit
    // blows it out and sets DestroyTotal1.
    for (bool partial : {true, false}) {
        SCOPED_TRACE(partial ? "partial hit" : "total hit");
        pf::Object* door = make(content::HouseDoor, {0.0f, 4.0f, 6.0f});
        auto* w = door->get_component<WindowDoor>();
        ASSERT_TRUE(door->get_component<pf::BoxCollider>()->is_trigger());
        EXPECT_TRUE(partial ? w->DestroySemi() : w->DestroyTotal());
        EXPECT_TRUE(w->DestroyTotal1) << "blown out";
        EXPECT_TRUE(falls(door));
        EXPECT_FALSE(door->get_component<pf::BoxCollider>()->is_trigger()) << "solid now";
        EXPECT_EQ(material_name(door), "DoorWood");
        EXPECT_FALSE(w->DestroyTotal());
        EXPECT_FALSE(w->DestroyTotalNuke());
        const float y = door->position().y;
        game.step_seconds(0.5);
        // Free fall at 9.81 m/s² covers about 1.2 m in 0.5 s, so a limit of 0.5 leaves room for
        // drag or a slow start.
        EXPECT_LT(door->position().y, y - 0.5f) << "it falls under physics";
        // The next door is made at the same spot and would otherwise share the scene with this
        // one, now solid.
        game.destroy(door);
    }
}

// ---- roofs

TEST_F(StructureScene, ARoofDentsIntoAShapeFromItsList) {
    pf::Object* roof = make(content::HouseRoof);
    auto* rc = roof->get_component<RoofControl>();
    const int debris = in_use(pool().objectPoolwrof);
    // The draw works as a zero-based index into the roof's dented meshes: 1 gives RoofDented2.
    force({1});
    ASSERT_TRUE(rc->DestroyDent());
    EXPECT_EQ(mesh_name(roof), "RoofDented2");
    EXPECT_EQ(in_use(pool().objectPoolwrof), debris + 1);
    EXPECT_EQ(roof->tag_name(), tag::ROOF);
    // The flag is read on each call, so switching it off stops a roof that has been dented before.
    rc->DentActive = false;
    EXPECT_FALSE(rc->DestroyDent()) << "a roof that cannot be dented";
}

TEST_F(StructureScene, EachRoofThrowsItsKindOfDebris) {
    struct Case {
        const char* name;
        std::string_view tmpl;
        bool also_tiles;  // TileRoof set too
        // Expected amounts for a single dent; the blow-off checks below multiply the same numbers.
        int pooled, tiles, white;
    };
    const std::vector<Case> cases{
        {"pooled roof debris", content::HouseRoof, false, 1, 0, 0},
        {"tile particles", content::TileHouseRoof, false, 0, 1, 0},
        {"white particles", content::WhiteHouseRoof, false, 0, 0, 1},
        {"white wins over tiles", content::WhiteHouseRoof, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rc = make(c.tmpl)->get_component<RoofControl>();
        if (c.also_tiles) rc->TileRoof = true;
        // Taken once, before both the dent and the blow-off, so the second set of checks sees the
        // sum of the two.
        const int pooled = in_use(pool().objectPoolwrof), tiles = count(res::ParticalsRooftile),
                  white = count(res::ParticalsRoofWhiteWH);
        ASSERT_TRUE(rc->DestroyDent());
        EXPECT_EQ(in_use(pool().objectPoolwrof), pooled + c.pooled);
        EXPECT_EQ(count(res::ParticalsRooftile), tiles + c.tiles);
        EXPECT_EQ(count(res::ParticalsRoofWhiteWH), white + c.white);
        ASSERT_TRUE(rc->DestroyTotal());
        // One from the dent plus two from the blow-off makes three. For the kinds a roof does not
        // throw, 3 * 0 also proves that nothing of the wrong kind appeared.
        EXPECT_EQ(in_use(pool().objectPoolwrof), pooled + 3 * c.pooled) << "two more on the blow-off";
        EXPECT_EQ(count(res::ParticalsRooftile), tiles + 3 * c.tiles);
        EXPECT_EQ(count(res::ParticalsRoofWhiteWH), white + 3 * c.white);
        game.step_seconds(kDebrisGone);
    }
}

// The handle is tested first, so a link that is unset or whose object is gone gives false instead
// of being followed. Released means detached from the roof, without which a piece could not fall
// on its own.
bool shown_and_released(const pf::Handle<pf::Object>& o) { return o && o->active() && !o->parent(); }

TEST_F(StructureScene, ARoofBlowsOffWithItsPiecesAndItsAddon) {
    pf::Object* roof = make(content::HouseRoof);
    auto* rc = roof->get_component<RoofControl>();
    // The loop takes the addresses of the handles, so it reads the roof's own links. The pieces
    // wait hidden under the roof until it breaks.
    for (auto* bit : {&rc->Roofbit1, &rc->Roofbit2, &rc->Roofbit3, &rc->Roofbit4}) ASSERT_FALSE((*bit)->active());
    const float y = rc->Roofbit1->position().y;
    const int debris = in_use(pool().objectPoolwrof);
    // Three draws in this order: the colliders, ridge cap 5, ridge cap 6. Here 2 releases a cap
    // and 1 leaves it attached.
    force({2, 2, 1});  // all box colliders off; ridge cap 5 released, 6 not
    ASSERT_TRUE(rc->DestroyTotal());
    EXPECT_TRUE(rc->DestroyDone);
    EXPECT_TRUE(rc->blown_off());
    EXPECT_EQ(roof->tag_name(), "Untagged") << "later blasts and rounds leave it alone";
    EXPECT_FALSE(drawn(roof));
    EXPECT_FALSE(roof->get_component<pf::BoxCollider>()->enabled());
    for (auto* bit : {&rc->Roofbit1, &rc->Roofbit2, &rc->Roofbit3, &rc->Roofbit4}) EXPECT_TRUE(shown_and_released(*bit));
    EXPECT_EQ(in_use(pool().objectPoolwrof), debris + 2);
    EXPECT_TRUE(shown_and_released(rc->RoofAddon));
    EXPECT_TRUE(falls(rc->RoofAddon.get()));
    EXPECT_EQ(rc->Roofbit5->parent(), nullptr);
    EXPECT_EQ(rc->Roofbit6->parent(), roof);
    game.step_seconds(0.5);
    EXPECT_LT(rc->Roofbit1->position().y, y - 0.5f) << "the pieces fall";
}

TEST_F(StructureScene, ARoofBreaksPartlyAndStaysARoof) {
    pf::Object* roof = make(content::TileHouseRoof);
    auto* rc = roof->get_component<RoofControl>();
    // Only the ridge caps draw here. The roof's collider goes off without a draw of its own,
    // unlike the blow-off, where one is forced for the colliders.
    force({2, 7});  // ridge cap 5 released (1 in 7), 6 not
    ASSERT_TRUE(rc->DestroySemi());
    EXPECT_EQ(roof->tag_name(), tag::ROOF);
    EXPECT_FALSE(rc->DestroyDone);
    EXPECT_FALSE(drawn(roof));
    EXPECT_FALSE(roof->get_component<pf::BoxCollider>()->enabled());
    for (auto* bit : {&rc->Roofbit1, &rc->Roofbit2, &rc->Roofbit3, &rc->Roofbit4}) EXPECT_TRUE(shown_and_released(*bit));
    EXPECT_EQ(rc->Roofbit5->parent(), nullptr);
    EXPECT_EQ(rc->Roofbit6->parent(), roof);
    EXPECT_EQ(rc->RoofAddon->parent(), roof) << "the add-on goes only with a blow-off";
    // A partial break throws one tile effect where a blow-off throws two.
    EXPECT_EQ(count(res::ParticalsRooftile), 1);
}

// The nuclear stage only hides the roof and frees its pieces. Tag, DestroyDone, debris and add-on
// stay as they were, which is what lets a later DestroyTotal still run.
TEST_F(StructureScene, ANuclearBlastVaporisesARoofWithoutDebrisOrRetag) {
    pf::Object* roof = make(content::WhiteHouseRoof);
    auto* rc = roof->get_component<RoofControl>();
    ASSERT_TRUE(rc->DestroyTotalNuke());
    EXPECT_EQ(roof->tag_name(), tag::ROOF);
    EXPECT_FALSE(rc->DestroyDone) << "the blast sets it";
    EXPECT_FALSE(drawn(roof));
    for (auto* bit : {&rc->Roofbit1, &rc->Roofbit2, &rc->Roofbit3, &rc->Roofbit4}) EXPECT_TRUE(shown_and_released(*bit));
    EXPECT_EQ(count(res::ParticalsRoofWhiteWH), 0);
    EXPECT_EQ(rc->RoofAddon->parent(), roof);

    // A later blow-off (another blast) still does its part: untagged, debris, the add-on falls.
    ASSERT_TRUE(rc->DestroyTotal());
    EXPECT_EQ(roof->tag_name(), "Untagged");
    EXPECT_TRUE(rc->DestroyDone);
    // Both effects come from the blow-off, since the count was zero after the nuclear stage.
    EXPECT_EQ(count(res::ParticalsRoofWhiteWH), 2);
    EXPECT_TRUE(shown_and_released(rc->RoofAddon));
}

// The part is made without a template and only DentActive is set, so there is nothing to break
// off. DestroySemi therefore refuses, while DestroyTotal still has to mark the roof as done and
// remove its tag.
TEST_F(StructureScene, AnUnbreakableRoofOnlyDentsAndIsRetaggedWhenDestroyed) {
    auto* rc = bare<RoofControl>(tag::ROOF);
    rc->DentActive = true;
    EXPECT_TRUE(rc->DestroyDent());
    EXPECT_FALSE(rc->DestroySemi());
    EXPECT_TRUE(rc->DestroyTotal());
    EXPECT_TRUE(rc->DestroyDone);
    EXPECT_EQ(rc->object().tag_name(), "Untagged");
}

}  // namespace
