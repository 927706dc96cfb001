// Every damage stage of the breakable parts runs once and reports that it ran; a later call of a
// spent stage reports false and changes nothing (no object created, tag, mesh and material kept).
// The stages that may come again (a roof's dent and partial break, a power segment's break) do.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "destruction/BigStructureBrake.hpp"
#include "destruction/CraneCab.hpp"
#include "destruction/DestroyAllwindows.hpp"
#include "destruction/FenceHegWallcontrol.hpp"
#include "destruction/PowerSegment.hpp"
#include "destruction/PowerStationMain.hpp"
#include "destruction/RoofControl.hpp"
#include "destruction/SegmentControl.hpp"
#include "destruction/SegmentEffect.hpp"
#include "destruction/Wallcontrol.hpp"
#include "destruction/WindowDoor.hpp"
#include "platform/core/log.hpp"
#include "tests/destruction/structure_game.hpp"

namespace {

using namespace structtest;

// One step of a case. The std::function hides the component's class, so calls on different parts
// fit in one list.
struct Call {
    const char* what;
    std::function<bool(pf::Object&)> run;
    bool ran;  // expected result
};

// C is deduced from the member pointer, so a table row names only the method. The component is
// looked up when the step runs, not when the table is built, which lets one static table serve
// objects made later. The target must carry a C.
template <class C>
Call call(const char* what, bool (C::*op)(), bool ran) {
    return {what, [op](pf::Object& o) { return (o.get_component<C>()->*op)(); }, ran};
}

// The calls run in order on one and the same object, so each expected result depends on the calls
// before it. Reordering a row changes its meaning.
struct StageCase {
    const char* name;
    std::string_view tmpl;
    const char* part;  // the descendant that carries the component; "" for the root
    std::vector<Call> calls;
};

// The table is a local static: it is built once, on the first call, and not during program
// start-up, where the order against other files' globals is not fixed.
const std::vector<StageCase>& cases() {
    using R = RoofControl;
    using W = WindowDoor;
    using Wa = Wallcontrol;
    using F = FenceHegWallcontrol;
    using SE = SegmentEffect;
    using SC = SegmentControl;
    using PS = PowerStationMain;
    // The parts differ in what a spent partial stage blocks. A wall that has crumbled twice
    // refuses even total destruction, and a segment's second partial hit already is its collapse.
    // A building piece that has crumbled twice, or a fence broken partly, can still be destroyed
    // totally. A vaporised roof refuses a second nuclear call but accepts one DestroyTotal, after
    // which both are refused.
    static const std::vector<StageCase> all{
        {"roof blown off once", content::HouseRoof, "",
         {call("DestroyTotal", &R::DestroyTotal, true), call("DestroyTotal", &R::DestroyTotal, false),
          call("DestroyTotalNuke", &R::DestroyTotalNuke, false), call("DestroySemi", &R::DestroySemi, false)}},
        {"roof vaporised once; a later blow-off still untags it", content::HouseRoof, "",
         {call("DestroyTotalNuke", &R::DestroyTotalNuke, true), call("DestroyTotalNuke", &R::DestroyTotalNuke, false),
          call("DestroyTotal", &R::DestroyTotal, true), call("DestroyTotal", &R::DestroyTotal, false),
          call("DestroyTotalNuke", &R::DestroyTotalNuke, false)}},
        {"roof dents again and again", content::HouseRoof, "",
         {call("DestroyDent", &R::DestroyDent, true), call("DestroyDent", &R::DestroyDent, true)}},
        {"roof breaks partly until blown off", content::TileHouseRoof, "",
         {call("DestroySemi", &R::DestroySemi, true), call("DestroySemi", &R::DestroySemi, true),
          call("DestroyTotal", &R::DestroyTotal, true), call("DestroySemi", &R::DestroySemi, false)}},
        {"pane cracks on every hit, shatters once", content::WindowPane, "",
         {call("DestroySemi", &W::DestroySemi, true), call("DestroySemi", &W::DestroySemi, true),
          call("DestroySemi", &W::DestroySemi, true),
          call("DestroyTotal", &W::DestroyTotal, true), call("DestroyTotal", &W::DestroyTotal, false),
          call("DestroyTotalNuke", &W::DestroyTotalNuke, false), call("DestroySemi", &W::DestroySemi, false)}},
        {"a shattered pane does not crack", content::WindowPane, "",
         {call("DestroyTotal", &W::DestroyTotal, true), call("DestroySemi", &W::DestroySemi, false)}},
        {"pane vaporised once", content::WindowPane, "",
         {call("DestroyTotalNuke", &W::DestroyTotalNuke, true), call("DestroyTotal", &W::DestroyTotal, false)}},
        {"door falls out on a partial hit, then immune", content::HouseDoor, "",
         {call("DestroySemi", &W::DestroySemi, true), call("DestroyTotal", &W::DestroyTotal, false),
          call("DestroySemi", &W::DestroySemi, false), call("DestroyTotalNuke", &W::DestroyTotalNuke, false)}},
        {"wall crumbles twice, then frozen", content::WoodWall, "",
         {call("DestroyWallsemi", &Wa::DestroyWallsemi, true), call("DestroyWallsemi", &Wa::DestroyWallsemi, true),
          call("DestroyWallsemi", &Wa::DestroyWallsemi, false), call("DestroyWalltotal", &Wa::DestroyWalltotal, false)}},
        {"wall destroyed once", content::WoodWall, "",
         {call("DestroyWalltotal", &Wa::DestroyWalltotal, true), call("DestroyWalltotal", &Wa::DestroyWalltotal, false),
          call("DestroyWallsemi", &Wa::DestroyWallsemi, false),
          call("DestroyWalltotalNuke", &Wa::DestroyWalltotalNuke, false)}},
        {"wall destroyed by a nuclear blast once", content::WoodWall, "",
         {call("DestroyWalltotalNuke", &Wa::DestroyWalltotalNuke, true),
          call("DestroyWalltotalNuke", &Wa::DestroyWalltotalNuke, false),
          call("DestroyWalltotal", &Wa::DestroyWalltotal, false), call("DestroyWallsemi", &Wa::DestroyWallsemi, false)}},
        {"fence breaks partly once, then totally once", content::BarbFence, "",
         {call("DestroyFencesemi", &F::DestroyFencesemi, true), call("DestroyFencesemi", &F::DestroyFencesemi, false),
          call("DestroyFencetotal", &F::DestroyFencetotal, true), call("DestroyFencetotal", &F::DestroyFencetotal, false),
          call("DestroyFencesemi", &F::DestroyFencesemi, false)}},
        {"a totally broken fence ignores a partial break", content::PicketFence, "",
         {call("DestroyFencetotal", &F::DestroyFencetotal, true), call("DestroyFencesemi", &F::DestroyFencesemi, false)}},
        {"building piece crumbles twice, is destroyed once", content::BrickPiece, "",
         {call("SemiDamage", &SE::SemiDamage, true), call("SemiDamage", &SE::SemiDamage, true),
          call("SemiDamage", &SE::SemiDamage, false), call("DestroyObjtotal", &SE::DestroyObjtotal, true),
          call("DestroyObjtotal", &SE::DestroyObjtotal, false)}},
        {"a destroyed building piece does not crumble", content::BrickPiece, "",
         {call("DestroyObjtotal", &SE::DestroyObjtotal, true), call("SemiDamage", &SE::SemiDamage, false)}},
        {"segment: first hit, second hit collapses, then nothing", content::ApartmentBlock, "RoofSegment",
         {call("SegmentSemiDes", &SC::SegmentSemiDes, true), call("SegmentSemiDes", &SC::SegmentSemiDes, true),
          call("SegmentSemiDes", &SC::SegmentSemiDes, false), call("SegmentDestroy", &SC::SegmentDestroy, false)}},
        {"segment collapses once", content::ApartmentBlock, "RoofSegment",
         {call("SegmentDestroy", &SC::SegmentDestroy, true), call("SegmentDestroy", &SC::SegmentDestroy, false),
          call("SegmentSemiDes", &SC::SegmentSemiDes, false)}},
        {"power station: partial once, total once", content::PowerStation, "",
         {call("SemiDestroy", &PS::SemiDestroy, true), call("SemiDestroy", &PS::SemiDestroy, false),
          call("TotalDestroy", &PS::TotalDestroy, true), call("TotalDestroy", &PS::TotalDestroy, false)}},
        {"crane sections fall once", content::Crane, "CraneCab",
         {call("UnLinkCraneParts", &CraneCab::UnLinkCraneParts, true),
          call("UnLinkCraneParts", &CraneCab::UnLinkCraneParts, false)}},
        {"big structure falls once", content::WindTurbine, "",
         {call("DestroyTotal", &BigStructureBrake::DestroyTotal, true),
          call("DestroyTotal", &BigStructureBrake::DestroyTotal, false),
          call("DestroySemi", &BigStructureBrake::DestroySemi, false)}},
        {"floor blows out once", content::ApartmentBlock, "Floor2",
         {call("DestroySeg", &DestroyAllwindows::DestroySeg, true), call("DestroySeg", &DestroyAllwindows::DestroySeg, false)}},
        {"power segment may break again", content::PowerStation, "SmokeStack",
         {call("TotalDestroy", &PowerSegment::TotalDestroy, true), call("TotalDestroy", &PowerSegment::TotalDestroy, true)}},
    };
    return all;
}

// What must stay the same across a refused call. The object count covers the whole game, so debris
// created anywhere shows up; the other members describe only the target.
struct Look {
    std::size_t objects;
    std::string tag, mesh, material;
    bool drawn;
    // The defaulted operator compares member by member, so a member added later is included
    // without further work.
    bool operator==(const Look&) const = default;
};
// The names are stored as strings of the snapshot's own, so the earlier look keeps its values when
// the call changes the object.
Look look(const pf::Game& g, const pf::Object& o) {
    return {g.object_count(), o.tag_name(), mesh_name(&o), material_name(&o), drawn(&o)};
}

TEST_F(StructureScene, EachStageRunsOnceAndSpentStagesChangeNothing) {
    for (const StageCase& c : cases()) {
        SCOPED_TRACE(c.name);
        pf::Object* root = make(c.tmpl);
        ASSERT_NE(root, nullptr);
        // An empty part name, tested by its first character, means the component sits on the root.
        // Otherwise the named descendant is the target, while the root is still what gets
        // destroyed at the end.
        pf::Object* target = *c.part ? root->find_descendant(c.part) : root;
        ASSERT_NE(target, nullptr) << c.part;
        for (const Call& k : c.calls) {
            SCOPED_TRACE(k.what);
            // Taken anew before each call, because the calls that do run change the look and the
            // object count.
            const Look before = look(game, *target);
            EXPECT_EQ(k.run(*target), k.ran);
            if (!k.ran) {
                // Compared at once, with no frame in between, so that older debris running out
                // can't alter the object count and be blamed on this call.
                EXPECT_EQ(look(game, *target), before) << "a spent stage changed something";
            }
        }
        // Pieces that a stage released are no longer children of the root and can outlive it. The
        // check above copes with such leftovers because it compares counts around a single call
        // and expects no fixed total.
        game.destroy(root);
        game.step_frame();
    }
}

}  // namespace

namespace {

// Every breakable template builds in a level scene with its meshes, materials, clips and links all
// found (nothing logged), stands still until hit, and carries a destructible the blast can reach.
TEST_F(StructureScene, EveryStructureTemplateBuildsCleanlyAndStands) {
    for (std::string_view name : content::kStructureTemplates) {
        SCOPED_TRACE(std::string(name));
        // Opened before the template is built, so messages logged while meshes, materials and
        // links are looked up are caught too. It is made anew for each name, which ties a message
        // to its template.
        pf::LogCapture log;
        // Placed 20 m up with nothing built beneath it here, so a part whose body is wrongly left
        // free would drop visibly instead of resting on something.
        pf::Object* o = game.instantiate(name, {0.0f, 20.0f, 100.0f}, kUpright);
        ASSERT_NE(o, nullptr);
        const pf::Vec3 at = o->position();
        game.step_seconds(0.5);
        // ADD_FAILURE does not end the test, so all logged lines of a template are reported and
        // the remaining templates are still tried.
        for (const pf::LogLine& line : log.lines()) ADD_FAILURE() << line.text;
        // The limit of 1e-3 absorbs rounding only. A free body would fall about 1.2 m in the 0.5 s
        // at 9.81 m/s².
        EXPECT_LT(glm::distance(o->position(), at), 1e-3f) << "it stands until hit";
        // One body anywhere in the tree is enough, as many structures carry them on their parts
        // and not on the root. The list is declared inside the loop, so bodies of the previous
        // template can't satisfy the check.
        std::vector<pf::RigidBody*> bodies;
        o->get_components_in_children(bodies);
        EXPECT_FALSE(bodies.empty()) << "blasts treat only objects with bodies";
        game.destroy(o);
        game.step_frame();
    }
}

}  // namespace
