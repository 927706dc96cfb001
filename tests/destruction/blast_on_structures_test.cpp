// Real blasts from the content's explosion templates over the grey-box buildings: what a blast
// destroys is counted once; pieces retagged "Untagged" are left alone by later blasts, and pieces that
// keep their tag report a spent stage, so a second blast over the wreck counts nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/weapon_templates.hpp"
#include "destruction/DetonatorForce.hpp"
#include "destruction/FenceHegWallcontrol.hpp"
#include "destruction/RoofControl.hpp"
#include "destruction/SegmentControl.hpp"
#include "destruction/SegmentEffect.hpp"
#include "destruction/Wallcontrol.hpp"
#include "destruction/WindowDoor.hpp"
#include "tests/destruction/structure_game.hpp"

namespace {

using namespace structtest;

// Far from the level's own objects, and ahead of the bomber (its clean-up volume follows behind it).
const pf::Vec3 kSite{150.0f, 0.0f, 300.0f};

struct Blasted {
    float cost, windows, casualties;
};

struct BlastOnStructures : StructureScene {
    Blasted blast(std::string_view explosion, const pf::Vec3& at) {
        pf::Object* o = game.instantiate(explosion, at, kUpright);
        EXPECT_NE(o, nullptr);
        pf::Handle<DetonatorForce> b(o->get_component<DetonatorForce>());
        game.step_seconds(0.2);  // damage pass, pushes and tallies
        EXPECT_TRUE(b && b->tallies_added());
        return b ? Blasted{b->EconomyCost, b->WindowsDestroyed, b->Casulties} : Blasted{};
    }
};

// The stages run so far on the damage component of each piece.
template <class C>
int stages_of(const pf::Object* o) {
    return o->get_component<C>()->stages.stages_run;
}

struct Piece {
    const char* what;
    std::string_view tmpl;
    pf::Vec3 offset;
    std::string bomb_tag;  // after a bomb
    std::string nuke_tag;  // after a nuclear blast
    std::function<int(const pf::Object&)> stages;
};

const std::vector<Piece> kPieces{
    {"roof", content::HouseRoof, {3, 0, 0}, "Untagged", "ROOF", [](const pf::Object& o) { return stages_of<RoofControl>(&o); }},
    {"wall", content::WoodWall, {-3, 0, 0}, "Untagged", "WALL", [](const pf::Object& o) { return stages_of<Wallcontrol>(&o); }},
    {"pane", content::WindowPane, {0, 0, 3}, "DoorWindow", "DoorWindow",
     [](const pf::Object& o) { return stages_of<WindowDoor>(&o); }},
    {"fence", content::BarbFence, {0, 0, -3}, "FenceHedge", "FenceHedge",
     [](const pf::Object& o) { return stages_of<FenceHegWallcontrol>(&o); }},
    {"building piece", content::BrickPiece, {2, 0, 2}, "Untagged", "Untagged",
     [](const pf::Object& o) { return stages_of<SegmentEffect>(&o); }},
};

TEST_F(BlastOnStructures, ASecondBlastOverTheWreckLeavesItAlone) {
    struct Case {
        const char* name;
        std::string_view explosion;
        float spread;  // distance factor: nuclear yield rings would hide what stands too close
        bool nuclear;
    };
    const std::vector<Case> cases{
        {"bomb", content::weapon_names::BombTNTground, 1.0f, false},
        {"nuclear", content::weapon_names::ExplosionNuke2kt, 8.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<pf::Handle<pf::Object>> pieces;
        for (const Piece& p : kPieces) pieces.emplace_back(make(p.tmpl, kSite + p.offset * c.spread + pf::Vec3(0, 1, 0)));
        const Blasted first = blast(c.explosion, kSite);
        EXPECT_GT(first.cost, 0.0f);
        std::vector<int> ran;
        for (std::size_t i = 0; i < kPieces.size(); ++i) {
            SCOPED_TRACE(kPieces[i].what);
            ASSERT_TRUE(pieces[i]);
            EXPECT_EQ(pieces[i]->tag_name(), c.nuclear ? kPieces[i].nuke_tag : kPieces[i].bomb_tag);
            ran.push_back(kPieces[i].stages(*pieces[i]));
            EXPECT_EQ(ran.back(), 1) << "one stage ran";
        }
        const Blasted second = blast(c.explosion, kSite);
        EXPECT_EQ(second.cost, 0.0f);
        EXPECT_EQ(second.windows, 0.0f);
        EXPECT_EQ(second.casualties, 0.0f);
        for (std::size_t i = 0; i < kPieces.size(); ++i) {
            SCOPED_TRACE(kPieces[i].what);
            EXPECT_EQ(kPieces[i].stages(*pieces[i]), ran[i]) << "left alone";
        }
        for (auto& p : pieces) game.destroy(p.get());
        game.step_seconds(5.0);  // the explosions end
    }
}

TEST_F(BlastOnStructures, TwoBombsCollapseABuildingAThirdLeavesItAlone) {
    pf::Object* block = make(content::ApartmentBlock, kSite);
    auto* s = block->find_descendant("RoofSegment")->get_component<SegmentControl>();
    const pf::Vec3 roof = s->object().position() + pf::Vec3(3.0f, 0.0f, 0.0f);
    EXPECT_GT(blast(content::weapon_names::BombTNTground, roof).cost, 0.0f);
    EXPECT_TRUE(s->SecondHit);
    EXPECT_FALSE(s->collapsing());
    EXPECT_GT(blast(content::weapon_names::BombTNTground, roof).cost, 0.0f) << "the second hit is a stage of its own";
    EXPECT_TRUE(s->collapsing());
    EXPECT_EQ(s->object().tag_name(), "Untagged");
    const int ran = s->stages.stages_run;
    blast(content::weapon_names::BombTNTground, s->object().position());
    EXPECT_EQ(s->stages.stages_run, ran);
}

}  // namespace
