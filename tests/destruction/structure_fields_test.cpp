// Content data sets the breakable parts by their settings' names: every setting a designer gives
// is a field, and a layout file builds a working roof with its pieces linked by path.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "destruction/RoofControl.hpp"
#include "destruction/WindowDoor.hpp"
#include "platform/core/game.hpp"
#include "platform/core/types.hpp"
#include "platform/scene/layout.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(StructureFields, EverySettingIsAField) {
    // The lookups below go by type name, so the types must be registered first.
    content::register_types();
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    // Names are spelled exactly as content data spells them, odd ones included; renaming a field
    // breaks the files that set it. Numbered series are sampled, mostly at their ends, such as
    // Roofbit1 and Roofbit8.
    const std::vector<Case> cases{
        {"RoofControl", {"Roof", "TileRoof", "TileRoofWH", "MeshsemiDes", "Roofbit1", "Roofbit4", "Roofbit5", "Roofbit8",
                         "Roofbitextra1", "Roofbitextra4", "RoofAddon", "DecalsType", "DentActive", "DisableMeshCollider"}},
        {"WindowDoor", {"Window", "Door", "WindowDesTex1", "WindowDesTex1semi1", "WindowDesTex2semi2", "WindowDesTex2",
                        "Debre", "playsound", "Soundlevel"}},
        {"Wallcontrol", {"WallsemiDes", "WalltotalDes"}},
        {"FenceHegWallcontrol", {"PicketFenceWhite1", "Part1", "Part2", "Part3extras", "Part4extras", "Part1Partical",
                                 "Part2Partical", "BarbWire1", "BarbWire2", "BarbWire1mangled11", "BarbWire1mangled12"}},
        {"WindscreenControl", {"BrokenScreen"}},
        {"GlassShatter", {"GlassBust"}},
        {"SegmentControl", {"UpperSegment1", "UpperSegment2", "UpperSegmentRadarOther", "RoofSegmant1", "RoofSegmant7",
                            "SegmentLower1", "SegmentLower6", "SubRoofSeg", "CapturePoint"}},
        {"SegmentEffect", {"MeshsemiDes", "MeshTotalDes"}},
        {"DestroyAllwindows", {"Window1", "Window6", "Segment1", "Segment7", "Debry1", "Debry3"}},
        {"PowerStationMain", {"BaseDustPartical", "SmokeStackParticals", "BlinkLight", "EcoAmmount", "Crane"}},
        {"PowerSegment", {"Segment1", "Segment3", "PArtBits", "PArtDust", "OtherScriptDisable", "CraneCabControl",
                          "DirectExpEffect"}},
        {"CraneCab", {"CranSectionTop1", "CranSectionTop9", "playsound", "Soundlevel"}},
        {"BigStructureBrake", {"OtherGameobject", "DisableFanRotate"}},
    };
    for (const Case& c : cases) {
        const pf::TypeInfo* t = pf::find_type(c.type);
        // A missing type must stop the test here because t is followed next. A missing field only
        // adds a failure, so one run lists them all.
        ASSERT_NE(t, nullptr) << c.type;
        for (const char* f : c.fields) EXPECT_NE(t->find_field(f), nullptr) << c.type << "." << f;
    }
}

// Links are paths that start at the root's own name, as in Shed/Half1. Only two pieces are linked,
// so the blow-off must also cope with Roofbit links left unset. The halves start inactive with
// free bodies, while the vent is visible and held by a kinematic one.
constexpr const char* kRoofLayout = R"({
  "objects": [
    { "name": "Shed", "primitive": "Cube", "tag": "ROOF", "scale": [4, 0.3, 4],
      "components": {
        "BoxCollider": {}, "RigidBody": {"kinematic": true},
        "RoofControl": {"Roof": true, "DentActive": true, "TileRoof": true, "MeshsemiDes": ["RoofDented1"],
                        "Roofbit1": "Shed/Half1", "Roofbit2": "Shed/Half2", "RoofAddon": "Shed/Vent"} },
      "children": [
        { "name": "Half1", "primitive": "Cube", "active": false, "components": {"RigidBody": {}} },
        { "name": "Half2", "primitive": "Cube", "active": false, "components": {"RigidBody": {}} },
        { "name": "Vent", "primitive": "Cube", "components": {"RigidBody": {"kinematic": true}} },
        { "name": "Pane", "primitive": "Cube", "tag": "DoorWindow",
          "components": {"WindowDoor": {"WindowDesTex2": "GlassShattered", "Debre": ["GlassShards"],
                                        "playsound": ["GlassBreak"], "Soundlevel": 0.5}} }
      ] } ] })";

TEST(StructureFields, ALayoutFileBuildsARoofThatBreaks) {
    testsupport::TempDir dir("structure-fields");
    const auto file = dir.file("Shed.json");
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before it is read below.
    std::ofstream(file) << kRoofLayout;
    // The preferences live in the temporary directory as well, so the test neither reads nor
    // changes a user's own.
    pf::Game game(dir.file("prefs.sqlite"));
    // Must come before the layout is registered, since the layout refers to component types by
    // name.
    content::register_all(game);
    ASSERT_NO_THROW(pf::register_layout_template(game, "TestShed", file));
    pf::Object* shed = game.instantiate("TestShed");
    ASSERT_NE(shed, nullptr);
    game.step_frame();
    auto* roof = shed->get_component<RoofControl>();
    ASSERT_NE(roof, nullptr);
    // Checked with ASSERT because the handles are followed from here on; an unresolved path would
    // leave one empty.
    ASSERT_TRUE(roof->Roofbit1 && roof->Roofbit2 && roof->RoofAddon) << "links set by path";
    EXPECT_EQ(roof->Roofbit1->name(), "Half1");
    auto* pane = shed->find_child("Pane")->get_component<WindowDoor>();
    // The pane is a child with its own component, so these values show that lists and numbers are
    // read below the root too.
    EXPECT_EQ(pane->Debre.size(), 1u);
    EXPECT_EQ(pane->playsound.size(), 1u);
    EXPECT_FLOAT_EQ(pane->Soundlevel, 0.5f);

    ASSERT_TRUE(roof->DestroyTotal());
    EXPECT_EQ(shed->tag_name(), "Untagged");
    EXPECT_TRUE(roof->Roofbit1->active());
    // The piece was inactive and a child of the shed in the file, so both changes come from the
    // blow-off.
    EXPECT_EQ(roof->Roofbit1->parent(), nullptr);
    EXPECT_EQ(roof->RoofAddon->parent(), nullptr);
}

TEST(StructureFields, AMisspeltSettingIsAContentError) {
    testsupport::TempDir dir("structure-fields");
    const auto file = dir.file("Bad.json");
    // The real field is WallsemiDes. Only the case of one letter differs, so this also shows that
    // setting names are matched case-sensitively.
    std::ofstream(file) << R"({"objects": [{"name": "Bad", "components": {"Wallcontrol": {"WallSemiDes": "x"}}}]})";
    pf::Game game(dir.file("prefs.sqlite"));
    content::register_all(game);
    try {
        pf::register_layout_template(game, "Bad", file);
        // Reached only when registration accepts the file. An exception of another type is not
        // caught below and fails the test as well.
        FAIL() << "no error";
    } catch (const pf::ContentError& e) {
        // The message has to contain the wrong name itself, so that whoever edits the layout can
        // find the entry.
        EXPECT_NE(std::string(e.what()).find("WallSemiDes"), std::string::npos) << e.what();
    }
}

}  // namespace
