// The sweep of the level objects on a real physics world: the bomber flies its volumes over objects
// placed on the map. Entering the sweep wakes them by the wake-up table, leaving it gives their
// information, the clean-up volume behind switches off what it passes, and the map's end ends the
// level once. Also the targeting lines, spawners, map sections and delayed lines on their own.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "aircraft/AnroidMoveArrowcontrol.hpp"
#include "aircraft/CameraControl.hpp"
#include "content/sweep_objects.hpp"
#include "content/test_hooks.hpp"
#include "destruction/LEDsign.hpp"
#include "destruction/RandomRotate.hpp"
#include "level/DeleteGBJOnEnter.hpp"
#include "level/INFOcubeControl.hpp"
#include "level/LEVELtargets.hpp"
#include "level/SPAWNER.hpp"
#include "level/SpawnLine.hpp"
#include "level/SpawnObjects.hpp"
#include "level/SpawnerControl.hpp"
#include "level/StatsControl.hpp"
#include "level/TargetLineSetting.hpp"
#include "level/WaterCube.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/renderer.hpp"
#include "scene_game.hpp"
#include "world/FlamingoDie.hpp"
#include "world/NPCcontrol.hpp"
#include "world/PlaneSpawner.hpp"
#include "world/TroopTruck.hpp"
#include "world/TurretControl.hpp"
#include "world/TurretFireAA.hpp"
#include "world/VEHICLEcontrol.hpp"

namespace {

namespace sw = content::sweep_names;

constexpr float kSiteZ = 400.0f;  // where the test objects stand on the map

// A test that needs extra objects or settings assigns `extra` and fills the store before begin(),
// then looks its objects up afterwards. The volumes react as the bomber is flown, so nothing is
// woken, reported or cleaned until fly_to() or one of its two wrappers runs.
struct SweepGame : leveltest::SceneGame {
    // Empty until begin() has found the plane. It stays usable when the level's end switches the
    // plane off, which the map-end test needs to bring it back.
    pf::Handle<pf::Object> bomber;

    // Target lines are on unless the test stored the setting itself.
    void begin(std::string_view scene_name = scene::AREA2) {
        // This has to run before start(), so that the scene begins with the setting in place. A
        // test that wants the setting absent must call start() itself, because begin() would fill
        // it in.
        if (store().type_of("TARGETSON") == pf::PrefStore::Type::None) store().set_string("TARGETSON", "TARGETSON");
        start(scene_name);
        content::hold_bomber(game);  // the tests fly it by hand
        bomber = game.find(obj::BOMBERPLANE);
        // A fatal check in a helper leaves only the helper: the test goes on with an empty bomber,
        // which fly_to() treats as nothing to move.
        ASSERT_TRUE(bomber);
    }
    // Flies the bomber to `z` in steps of 2 units per frame; the volumes move with it.
    void fly_to(float z) {
        // The loop also ends when the bomber is switched off on the way, as happens when the level
        // ends. The plane may then stand short of `z`, so a test that depends on the full distance
        // should check what the flight caused.
        pf::Object* b = bomber.get();
        while (b && b->active() && std::abs(b->position().z - z) > 1e-3f) {
            pf::Vec3 p = b->position();
            // The last step lands exactly on `z` instead of swinging around it: from 0 to 5 the
            // plane goes 2, 4, 5, and from 5 back to 0 it goes 3, 1, 0. Small steps matter, since
            // one long jump could carry a volume past a site without any contact.
            p.z = std::abs(z - p.z) <= 2.0f ? z : p.z + (z > p.z ? 2.0f : -2.0f);
            b->set_position(p);
            game.step_frame();
        }
        // This frame runs even if the plane was already at `z`, so a call steps the game at least
        // once and contacts made at the final position get a frame to take effect.
        game.step_frame();
    }
    // The sweep volume passes over a site at `z`: enters, then leaves it.
    void sweep_over(float z = kSiteZ) { fly_to(z - content::kSweepOffset.z + 40.0f); }
    // The clean-up volume passes over it.
    void clean_over(float z = kSiteZ) { fly_to(z - content::kCleanUpOffset.z + 40.0f); }
    // The targeting lines that are on, by template name.
    std::vector<TargetLineSetting*> lines(std::string_view name) const {
        // Tests count on a line that has run out or been switched off not being in this list: an
        // empty result means no line is showing, not that none was ever made.
        std::vector<TargetLineSetting*> all, out;
        game.find_all_of_type(all);
        for (TargetLineSetting* l : all)
            if (l->object().name() == name) out.push_back(l);
        return out;
    }
};

// A site on the map: a small static box, named and tagged.
pf::Object* site(pf::Game& g, std::string_view name, std::string_view tag_name = tag::Untagged, float z = kSiteZ) {
    // The optional `z` lets a test line up several sites that the volumes reach one after another.
    // The returned object is a root, so a test can add components to it or hang it under a parent.
    pf::Object* o = g.create_object(name);
    o->set_tag(tag_name);
    o->set_position({0.0f, -40.0f, z});
    // The box is what the moving volumes touch; without a collider the site would never be entered
    // or left.
    o->add_component<pf::BoxCollider>(pf::Vec3(4.0f));
    return o;
}

// A soldier holding a launcher with a ready missile.
void arm(pf::Object& o) {
    // Gives the soldier what a missile launch needs, so that waking it leaves a pending
    // FireStinger call that launch_due() can see. The launcher is a child of the soldier and is
    // created in the same game.
    auto* npc = o.add_component<NPCcontrol>();
    npc->MissileArmed2 = true;
    npc->DropObject = o.game().create_object("Launcher", &o);
}

// "1" once the soldier's missile launch is scheduled.
std::string launch_due(const NPCcontrol& npc) { return npc.is_invoking(&NPCcontrol::FireStinger) ? "1" : "0"; }

// ---------------------------------------------------------------- wake-up table

TEST(SweepWakeUp, EachKindWakesOnce) {
    // One row is one kind of object: `build` places it while the scene is set up, and `woken`
    // turns its state after the pass into a short text compared with `want`. Several facts in one
    // text, such as "shown enabled", let one comparison cover them all.
    struct Case {
        const char* what;
        std::function<void(pf::Game&)> build;
        std::function<std::string(pf::Game&)> woken;  // what happened to it, after one full pass
        std::string want;
    };
    // Shared by the three turret rows. "none" keeps a turret that was never placed apart from one
    // that is there but was not woken, so a failing row tells which of the two happened.
    auto turret_arms = [](pf::Game& g) {
        std::vector<TurretControl*> all;
        g.find_all_of_type(all, true);
        return all.empty() ? std::string("none") : std::string(all[0]->ARMED ? "armed" : "asleep");
    };
    // The turret rows reach the same result by different routes: two are recognised by object name
    // and one by tag alone, its name being "Launcher". The car without a vehicle component checks
    // that a matching tag with nothing behind it does no harm.
    const Case cases[] = {
        {"map section",
         [](pf::Game& g) {
             auto* section = site(g, "Section", tag::SECTIONHOLDER)->add_component<WaterCube>();
             section->Content = g.create_object("SectionContent");
             section->Content2 = g.create_object("SectionContent2");
             section->HideObjectHolders = g.create_object("Placeholder");
         },
         [](pf::Game& g) {
             // The two contents must be findable by name and the placeholder must not be. Both are
             // read in one go because they change at different times: the contents show first and
             // the placeholder goes later.
             return std::string(g.find("SectionContent") ? "content " : "") + (g.find("SectionContent2") ? "content2 " : "") +
                    (g.find("Placeholder") ? "placeholder" : "no placeholder");
         },
         "content content2 no placeholder"},
        {"vehicle",
         [](pf::Game& g) {
             pf::Object* car = site(g, "Car", tag::CAR);
             car->add_component<VEHICLEcontrol>()->CAR = g.create_object("Body", car);
         },
         [](pf::Game& g) {
             std::vector<VEHICLEcontrol*> v;
             g.find_all_of_type(v, true);
             return std::string(v[0]->CAR->active_self() ? "shown" : "hidden") +
                    (v[0]->enabled() ? " enabled" : " disabled");
         },
         "shown enabled"},
        {"car tag without a vehicle", [](pf::Game& g) { site(g, "Car", tag::CAR); },
         [](pf::Game& g) { return std::string(g.find("Car") ? "still there" : "gone"); }, "still there"},
        {"spawner revealing an object",
         [](pf::Game& g) {
             // Without SpawnPrefab the spawner works on objects that already exist: it reveals
             // EnableOBJ and takes the label away. The next row covers the other mode, where it
             // builds a new object from a template.
             auto* s = site(g, "Spawner", tag::SPAWNER)->add_component<SPAWNER>();
             s->EnableOBJ = g.create_object("Group");
             s->ObjectName = g.create_object("Label");
         },
         [](pf::Game& g) { return std::string(g.find("Group") ? "group" : "-") + (g.find("Label") ? " label" : " no label"); },
         "group no label"},
        {"spawner creating a template, with a soldier on it",
         [](pf::Game& g) {
             // The spawner finds the template by this name through Prefab, so the two strings must
             // match. The builder gives its object the same name, which is how the result is
             // counted later.
             g.register_template("Squad", [](pf::Game& gg, pf::Object* parent) { return gg.create_object("Squad", parent); });
             pf::Object* o = site(g, "Spawner", tag::SPAWNER);
             auto* s = o->add_component<SPAWNER>();
             s->SpawnPrefab = true;
             s->Prefab = {"Squad"};
             // The soldier sits on the same object as the spawner, so one contact has to wake
             // both. If the sweep stopped at the first match, the stinger half of the result would
             // be 0.
             arm(*o);
         },
         [](pf::Game& g) {
             std::vector<NPCcontrol*> people;
             g.find_all_of_type(people, true);
             std::vector<pf::Object*> roots;
             g.roots(roots);
             int squads = 0;
             // Counting the roots, rather than looking for one, catches a double wake-up: a second
             // creation would give "2 squad" and fail the row.
             for (const pf::Object* o : roots) squads += o->name() == "Squad";
             return std::to_string(squads) + " squad, stinger " + launch_due(*people[0]);
         },
         "1 squad, stinger 1"},
        {"missile site by name", [](pf::Game& g) { site(g, "SAMsite")->add_component<TurretControl>(); }, turret_arms, "armed"},
        {"gun site by name", [](pf::Game& g) { site(g, "AAturret")->add_component<TurretControl>(); }, turret_arms, "armed"},
        {"missile site by tag", [](pf::Game& g) { site(g, "Launcher", tag::SAMsite)->add_component<TurretControl>(); },
         turret_arms, "armed"},
        {"troop truck", [](pf::Game& g) { site(g, "Militarytruck(transport)")->add_component<TroopTruck>(); },
         [](pf::Game& g) {
             std::vector<TroopTruck*> t;
             g.find_all_of_type(t, true);
             return std::string(t[0]->Once ? "waiting" : "unloading");
         },
         "unloading"},
        {"anti-aircraft gun", [](pf::Game& g) { site(g, "TurretFireAA")->add_component<TurretFireAA>(); },
         [](pf::Game& g) {
             std::vector<TurretFireAA*> t;
             g.find_all_of_type(t, true);
             return std::string(t[0]->Armed ? "armed" : "unarmed") + (t[0]->is_invoking(&TurretFireAA::DisarmNow) ? ", disarm due" : "");
         },
         "armed, disarm due"},
        {"person", [](pf::Game& g) { arm(*site(g, "Soldier")); },
         [](pf::Game& g) {
             std::vector<NPCcontrol*> p;
             g.find_all_of_type(p, true);
             return launch_due(*p[0]);
         },
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a new game, so timers, stored settings and objects left by one kind cannot
        // influence the next.
        SweepGame g;
        g.extra = c.build;
        g.begin();
        g.sweep_over();
        g.game.step_seconds(2.5);  // the section hides its placeholders 2 s after it shows
        EXPECT_EQ(c.woken(g.game), c.want);
    }
}

// ---------------------------------------------------------------- information table

TEST(SweepInformation, DroneLinesAndTargetingLinesOnLeaving) {
    using Lines = std::set<std::string>;
    // Two wordings are accepted for a vehicle, so the tests do not depend on which one is picked.
    // The same set serves the civilian, military, cargo and fuel rows and both truck rows.
    const Lines vehicle{"ENEMY VEHICLE SPOTTED", "ENEMY VEHICLE IN RANGE"};
    struct Case {
        const char* what;
        std::function<void(pf::Game&)> build;
        Lines drone;           // the line typed on the drone view is one of these; empty: none
        std::string_view line;  // the targeting-line template created; empty: none
    };
    // The drone text and the targeting line are decided separately. A civilian car and a military
    // vehicle type from the same pair of texts but get a circle and a square; a military truck
    // with soldiers types its text and gets no line. A site named SAMsite gives nothing unless a
    // turret is on it.
    const Case cases[] = {
        {"civilian vehicle", [](pf::Game& g) { site(g, "Car", tag::CAR)->add_component<VEHICLEcontrol>(); }, vehicle,
         sw::TargetLineCircle},
        {"military vehicle",
         [](pf::Game& g) { site(g, "Tank", tag::CAR)->add_component<VEHICLEcontrol>()->MilitaryVehicle = true; },
         vehicle, sw::TargetLineSquare},
        {"cargo truck", [](pf::Game& g) { site(g, "Truck", tag::CAR)->add_component<VEHICLEcontrol>()->CargoTruck = true; },
         vehicle, sw::TargetLineSquare},
        {"fuel truck", [](pf::Game& g) { site(g, "Tanker", tag::CAR)->add_component<VEHICLEcontrol>()->FuelTruck = true; },
         vehicle, sw::TargetLineSquare},
        {"enemy missile site", [](pf::Game& g) { site(g, "SAMsite")->add_component<TurretControl>(); },
         {"ENEMY SAM SITE SPOTTED", "ENEMY SAM SITE IN RANGE"}, sw::TargetLineSquare},
        {"friendly missile site (its building is held)",
         [](pf::Game& g) { site(g, "SAMsite")->add_component<TurretControl>()->FRENDLY = true; },
         {"FRIENDLY GROUND TO AIR SITE", "FRIENDLY SAM POSITION"}, sw::TargetLineSquare},
        {"enemy gun site", [](pf::Game& g) { site(g, "AAturret")->add_component<TurretControl>(); },
         {"ENEMY GUN POSITION SPOTTED", "ENEMY GUN POSITION"}, sw::TargetLineSquare},
        {"friendly gun site", [](pf::Game& g) { site(g, "AAturret")->add_component<TurretControl>()->FRENDLY = true; },
         {"FRIENDLY GUN POSITION", "FRIENDLY GUN POST"}, sw::TargetLineSquare},
        {"site named SAMsite without a turret", [](pf::Game& g) { site(g, "SAMsite"); }, {}, ""},
        {"military truck with civilians",
         [](pf::Game& g) { site(g, "Truck", tag::Militarytruck)->add_component<NPCcontrol>()->Civl = true; }, vehicle,
         sw::TargetLineSquare},
        {"military truck with soldiers",
         [](pf::Game& g) { site(g, "Truck", tag::Militarytruck)->add_component<NPCcontrol>(); }, vehicle, ""},
        {"transformer", [](pf::Game& g) { site(g, "TransformerBoxes"); }, {"POWER TRANSFORMER", "TRANSFORMER UNIT"},
         sw::TargetLineSquare},
        {"tall oil tank", [](pf::Game& g) { site(g, "OiltankTall1"); }, {"OIL STORAGE TANK", "OIL TANK STORAGE"},
         sw::TargetLineSquareBig},
        {"big oil tank", [](pf::Game& g) { site(g, "OiltankBig"); }, {"OIL STORAGE TANK", "OIL TANK STORAGE"},
         sw::TargetLineSquareBig},
        {"shipping containers", [](pf::Game& g) { site(g, "INFOPOINT(shippingcontainer)"); }, {"Shipping Containers"},
         sw::TargetLineSquareBig},
        {"skyscraper", [](pf::Game& g) { site(g, "INFOPOINT(SkySkraper)"); }, {"Hi rise building", "SkyScraper"},
         sw::TargetLineSquareBig},
        {"something else", [](pf::Game& g) { site(g, "Barn"); }, {}, ""},
    };
    const std::string_view all_lines[] = {sw::TargetLineCircle, sw::TargetLineSquare, sw::TargetLineSquareBig};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SweepGame g;
        g.extra = c.build;
        g.begin();
        g.game.step_seconds(7.0);  // the drone view's opening line is typed and done
        // Kept for the rows that expect no drone text. An unreported object must leave the view as
        // it was, which is not necessarily empty, so the later text is compared with this one.
        const std::string opening = g.text_of(obj::Text_drone);
        g.sweep_over();
        // The text is typed letter by letter and the table holds whole lines, so reading it right
        // after the exit would find only its beginning.
        g.game.step_seconds(2.0);
        const std::string drone = g.text_of(obj::Text_drone);
        if (c.drone.empty())
            EXPECT_EQ(drone, opening);
        else
            EXPECT_TRUE(c.drone.count(drone)) << drone;
        // All three templates are checked for each row, so a line of the wrong shape fails as well
        // as a missing one. The expected count is exactly one, which also rules out a duplicate.
        for (std::string_view name : all_lines) {
            const auto made = g.lines(name);
            EXPECT_EQ(made.size(), name == c.line ? 1u : 0u) << name;
            if (name == c.line && !made.empty()) {
                // The far end has to sit at the site's own depth, which shows that the line was
                // linked to the object just passed and not left at a default position.
                EXPECT_EQ(made[0]->LinePositionEnd->position().z, kSiteZ);
            }
        }
    }
}

TEST(SweepInformation, PropsStartOnLeaving) {
    SweepGame g;
    g.extra = [](pf::Game& gg) {
        // The fan is a child of the air conditioner, and the parent carries the collider. The
        // contact is with the parent, so the sweep has to find the rotating part below it.
        pf::Object* aircon = site(gg, "AirCon1rotate", tag::Untagged, kSiteZ);
        gg.create_object("Fan", aircon)->add_component<RandomRotate>();
        site(gg, "NeonSign", tag::Untagged, kSiteZ + 10.0f)->add_component<LEDsign>();
    };
    g.begin();
    pf::Handle<RandomRotate> fan(g.game.find("Fan")->get_component<RandomRotate>());
    pf::Handle<LEDsign> sign(g.game.find("NeonSign")->get_component<LEDsign>());
    // sweep_over() adds 40 to its argument, so the volume's position stops at 370 + 40 = 410:
    // level with the sign and 10 past the fan, with both entered but not yet left. The second
    // flight takes it to 420 + 40 = 460, clear of both.
    g.sweep_over(kSiteZ - 30.0f);
    EXPECT_EQ(fan->aircon_starts, 0) << "entering starts nothing";
    g.sweep_over(kSiteZ + 20.0f);
    EXPECT_EQ(fan->aircon_starts, 1);
    EXPECT_EQ(sign->blink_starts, 1);
}

TEST(SweepInformation, AnInfoPointGivesItsInformationOnce) {
    SweepGame g;
    // Each output has its own switch: InfoText goes to the big text, while InfoTextSUB goes to the
    // small text and to the drone view when SubText and DronText are set. The renderer is there so
    // that the test can see it being hidden.
    g.extra = [](pf::Game& gg) {
        pf::Object* o = site(gg, "InfoPoint", tag::INFOcube);
        o->add_component<pf::MeshRenderer>();
        auto* info = o->add_component<INFOcubeControl>();
        info->InfoText = "BRIDGE AHEAD";
        info->InfoTextSUB = "TAKE IT OUT";
        info->SubText = true;
        info->DronText = true;
        info->AddTargetLine = true;
        info->TargetLine = {std::string(sw::TargetLineSquare)};
    };
    g.begin();
    g.game.step_seconds(7.0);
    pf::Handle<INFOcubeControl> info(g.game.find("InfoPoint")->get_component<INFOcubeControl>());
    EXPECT_FALSE(info->object().get_component<pf::MeshRenderer>()->enabled()) << "its mesh is hidden";
    g.sweep_over();  // a few frames past the exit
    // Just1 goes false at the exit itself, before the delayed line and texts appear. It therefore
    // blocks a repeat even while the first information is still waiting.
    EXPECT_FALSE(info->Just1);
    EXPECT_TRUE(g.lines(sw::TargetLineSquare).empty());
    g.game.step_seconds(1.0);
    ASSERT_EQ(g.lines(sw::TargetLineSquare).size(), 1u) << "the line after 1 s";
    EXPECT_EQ(g.lines(sw::TargetLineSquare)[0]->LinePositionEnd.get(), &info->object());
    EXPECT_EQ(g.text_of("TextPopUpBig"), "");
    g.game.step_seconds(2.5);  // 3.5 s after the exit and a little more
    // The text has just begun to type, so the first letter is the part that can be relied on: "B"
    // from InfoText on the big text and "T" from InfoTextSUB on the drone view. The full strings
    // are compared 3 s later.
    EXPECT_EQ(g.text_of("TextPopUpBig").substr(0, 1), "B");
    EXPECT_EQ(g.text_of(obj::Text_drone).substr(0, 1), "T");
    g.game.step_seconds(3.0);
    EXPECT_EQ(g.text_of("TextPopUpBig"), "BRIDGE AHEAD");
    EXPECT_EQ(g.text_of("TextPopUpSmall"), "TAKE IT OUT");
    EXPECT_EQ(g.text_of(obj::Text_drone), "TAKE IT OUT");

    // Passed a second time (the bomber turned back): nothing more.
    g.game.step_seconds(10.0);
    // The way back already carries the sweep over the site in reverse, and sweep_over() then
    // passes it forward again, so the point is tested against contacts from both directions. The
    // 10 s before this let the first line run out, leaving a count of zero to compare with.
    g.fly_to(0.0f);
    g.sweep_over();
    g.game.step_seconds(5.0);
    EXPECT_EQ(g.lines(sw::TargetLineSquare).size(), 0u) << "the first line is gone, no second one";
    EXPECT_NE(g.text_of("TextPopUpBig"), "") << "no new text";
}

TEST(SweepInformation, AnInfoPointWhoseTextComesAfterTheLevelEndedSkipsIt) {
    SweepGame g;
    g.extra = [](pf::Game& gg) {
        auto* info = site(gg, "InfoPoint", tag::INFOcube)->add_component<INFOcubeControl>();
        info->InfoText = "TOO LATE";
        info->SubText = true;
        info->DronText = true;
    };
    g.begin();
    g.sweep_over();
    // The order matters: the point has been left, so its text is already scheduled, and the level
    // ends before the 3.5 s are over. The delayed call then finds no active bomber to show the
    // text on.
    g.game.find(obj::Bombdrop)->get_component<CameraControl>()->StatsScreen();  // "BOMBERPLANE" is off now
    pf::LogCapture log;
    // Long enough for the delayed text to fall due after the level's end, so the log line comes
    // from the scheduled call and not from the exit.
    g.game.step_seconds(6.0);
    EXPECT_EQ(log.count("INFOcubeControl: TextPopUp on \"BOMBERPLANE\" is missing"), 1u) << "logged once";
}

// With SpawnPlane set, the same information point passes its aircraft list to the spawner in place
// of showing text. The list holds two entries so that the test can tell "release one" from
// "release all": one aircraft appears, yet both entries are found in InfoSpawnList.
TEST(SweepInformation, AnInfoPointCanReleaseAircraftInstead) {
    SweepGame g;
    g.extra = [](pf::Game& gg) {
        gg.register_template("TestAirliner", [](pf::Game& ggg, pf::Object* p) { return ggg.create_object("TestAirliner", p); });
        gg.create_object(obj::FlySpawnPoint)->add_component<PlaneSpawner>();
        auto* info = site(gg, "InfoPoint", tag::INFOcube)->add_component<INFOcubeControl>();
        info->SpawnPlane = true;
        info->InfoText = "NOT SHOWN";
        info->PlaneList = {{"TestAirliner"}, {"TestAirliner"}};
    };
    g.begin();
    g.sweep_over();
    g.game.step_seconds(5.0);
    auto* spawner = g.game.find(obj::FlySpawnPoint)->get_component<PlaneSpawner>();
    std::vector<pf::Object*> roots;
    g.game.roots(roots);
    int released = 0;
    for (const pf::Object* root : roots) released += root->name() == "TestAirliner" ? 1 : 0;
    EXPECT_EQ(released, 1) << "one aircraft from the list";
    EXPECT_TRUE(spawner->last_spawned);
    ASSERT_EQ(spawner->InfoSpawnList.size(), 2u);
    EXPECT_EQ(spawner->InfoSpawnList[0].name, "TestAirliner");
    EXPECT_NE(g.text_of("TextPopUpBig"), "NOT SHOWN");
}

TEST(SweepInformation, WithoutTheDroneViewLinesStillAppear) {
    SweepGame g;
    g.extra = [](pf::Game& gg) {
        // Switched off during set-up, so the drone view is already unavailable when the site is
        // left. The targeting line must not depend on the text having been typed.
        if (pf::Object* drone = gg.find(obj::Text_drone)) drone->set_active(false);
        site(gg, "TransformerBoxes");
    };
    g.begin();
    g.sweep_over();
    // No time is stepped after the flight: for an ordinary object the line is made on leaving,
    // unlike an information point, whose line comes 1 s later.
    EXPECT_EQ(g.lines(sw::TargetLineSquare).size(), 1u);
}

// ---------------------------------------------------------------- clean-up volume

TEST(CleanUpVolume, SwitchesOffWhatItPassesExceptWhatIsSpared) {
    struct Case {
        const char* name;
        std::string_view tag_name;
        bool target;  // carries LEVELtargets
        bool stays;
    };
    // The rows pair near misses. WingL, Tail and Engen1 stay although they are untagged, while
    // Engen2 and groundling, untagged too, go. AirCraftShip stays in spite of its car tag, and an
    // unremarkable object stays once it carries LEVELtargets.
    const Case cases[] = {
        {"Barn", tag::Untagged, false, false},
        {"House", tag::BuildingSegment, false, false},
        {"Ground", tag::Ground, false, true},
        {"River", tag::WaterRiver, false, true},
        {"AAtarget", tag::AAtarget, false, true},
        {"Border", tag::Boundry, false, true},
        {"Border2", tag::Boundry2, false, true},
        {"Section", tag::SECTIONHOLDER, false, true},
        {"Spawner", tag::SPAWNER, false, true},
        {"Target", tag::Untagged, true, true},
        {"ContainerShip", tag::Untagged, false, true},
        {"AirCraftShip", tag::CAR, false, true},
        {"WingL", tag::Untagged, false, true},
        {"Tail", tag::Untagged, false, true},
        {"Engen1", tag::Untagged, false, true},
        {"Engen2", tag::Untagged, false, false},
        {"groundling", tag::Untagged, false, false},
    };
    SweepGame g;
    g.extra = [&](pf::Game& gg) {
        // The 17 sites stand 8 units apart, from 400 to 528. Both flights below aim at 400 + 17 *
        // 8 = 536, one spacing beyond the last, so a new row lengthens the flight by itself.
        float z = kSiteZ;
        for (const Case& c : cases) {
            pf::Object* o = site(gg, c.name, c.tag_name, z);
            if (c.target) o->add_component<LEVELtargets>()->TargetName = "Depot";
            z += 8.0f;
        }
    };
    g.begin();
    // Collected before anything is switched off, because an object that is off may no longer be
    // found by name. The order follows the table, so objects[i] belongs to cases[i].
    std::vector<pf::Handle<pf::Object>> objects;
    for (const Case& c : cases) objects.emplace_back(g.game.find(c.name));
    g.sweep_over(kSiteZ + 8.0f * float(std::size(cases)));
    // Without this check an object switched off by the sweep would look like the clean-up volume's
    // work, and the rows that expect removal would pass for the wrong reason.
    for (auto& o : objects) ASSERT_TRUE(o->active()) << o->name() << ": the sweep switches nothing off";
    pf::Handle<pf::Object> cleaner(g.game.find(sw::CleanUpVolume));
    ASSERT_TRUE(cleaner);
    // The clean-up volume trails the bomber, so the plane has to fly on well beyond the point
    // where the sweep had finished. The volume must also survive its own pass, hence the check on
    // it afterwards.
    g.clean_over(kSiteZ + 8.0f * float(std::size(cases)));
    EXPECT_TRUE(cleaner->active()) << cleaner->position().z << " bomber " << g.bomber->position().z;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(objects[i]->active_self(), cases[i].stays) << cases[i].name;
    // The map's end (which the sweep meets first) is spared too.
    EXPECT_TRUE(DeleteGBJOnEnter::spared(*g.game.find(sw::END)));
}

TEST(CleanUpVolume, AFlamingoSwitchesOffItsFlock) {
    SweepGame g;
    // The bird and the grass share the Nature tag and each has a parent, so the tag alone cannot
    // explain a different outcome. What sets them apart is the bird's name and its FlamingoDie
    // component.
    g.extra = [](pf::Game& gg) {
        pf::Object* flock = gg.create_object("Flock");
        pf::Object* bird = site(gg, "Flamingo", tag::Nature);
        bird->set_parent(flock);
        bird->add_component<FlamingoDie>();
        pf::Object* grass = site(gg, "Grass", tag::Nature, kSiteZ + 5.0f);
        grass->set_parent(gg.create_object("Meadow"));
    };
    g.begin();
    pf::Handle<pf::Object> flock(g.game.find("Flock")), meadow(g.game.find("Meadow")), grass(g.game.find("Grass"));
    g.clean_over(kSiteZ + 5.0f);
    EXPECT_FALSE(flock->active_self());
    EXPECT_TRUE(meadow->active_self()) << "only a flamingo takes its parent along";
    EXPECT_FALSE(grass->active_self());
}

// ---------------------------------------------------------------- the map's end

TEST(MapEnd, EndsTheLevelAndRaisesDefconOnce) {
    SweepGame g;
    // Stored before the scene starts so that the level begins at 2. The end then raises it by one,
    // and 3 must show both in the running level and in the store under the area's own key.
    g.store().set_float("AREA4#DEFCONLEVEL", 2.0f);
    g.begin(scene::AREA4);
    pf::Handle<CameraControl> cams(g.game.find(obj::Bombdrop)->get_component<CameraControl>());
    pf::Handle<AnroidMoveArrowcontrol> flight(g.bomber->get_component<AnroidMoveArrowcontrol>());
    pf::Handle<SpawnerControl> sweep(g.game.find(sw::SweepVolume)->get_component<SpawnerControl>());
    LevelPointControl& level = g.level();
    // The bomber's depth at which the sweep volume's position coincides with the map's end. The
    // volume has depth and touches earlier, so the test first stops 30 units short, where the
    // level must still be running.
    const float end_z = content::kMapEndPosition.z - content::kSweepOffset.z;
    g.fly_to(end_z - 30.0f);
    EXPECT_FALSE(cams->level_ended());
    g.fly_to(end_z);
    EXPECT_TRUE(cams->level_ended());
    EXPECT_EQ(level.ReasonLevelEnd, "You reached map end, Defcon Update");
    EXPECT_EQ(level.DefconLevel, 3.0f);
    EXPECT_EQ(g.store().get_float("AREA4#DEFCONLEVEL"), 3.0f);
    EXPECT_EQ(flight->speed, 0.0f);
    std::vector<StatsControl*> stats;
    g.game.find_all_of_type(stats);
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0]->ReasonLevelEnd, "You reached map end, Defcon Update");
    // Taken after the first ending has added its kills, as the baseline for showing that a second
    // contact adds none.
    const float killed = g.store().get_float("ALLKILLS");

    // A second contact: the bomber back on and through the end again.
    g.bomber->set_active(true);
    // Gives a second statistics run something to count. Without it, running again might add
    // nothing and leave the stored total unchanged, hiding the repeat.
    level.Casulties = 9;
    g.fly_to(end_z - 60.0f);
    g.fly_to(end_z);
    EXPECT_TRUE(sweep->MapEndReached);
    EXPECT_EQ(level.DefconLevel, 3.0f);
    EXPECT_EQ(g.store().get_float("AREA4#DEFCONLEVEL"), 3.0f);
    EXPECT_EQ(g.store().get_float("ALLKILLS"), killed) << "the statistics did not run again";
    // Calls the ending directly as well, so the once-only rule is shown to hold in MapEnd() itself
    // and not just because the volume made no new contact.
    sweep->MapEnd();
    EXPECT_EQ(g.store().get_float("AREA4#DEFCONLEVEL"), 3.0f);
}

// ---------------------------------------------------------------- targeting lines

struct LineGame : SweepGame {
    pf::Handle<pf::Object> target;
    // The target is linked after the template has been built, so a line cannot rely on having its
    // far end while it is being created. Returns null when no template of that name can be made;
    // an empty `target` is allowed and is used by the on/off test.
    TargetLineSetting* make(std::string_view name = sw::TargetLineSquare) {
        pf::Object* o = game.instantiate(name, {0, 0, 0}, pf::Quat(1, 0, 0, 0));
        if (!o) return nullptr;
        auto* l = o->get_component<TargetLineSetting>();
        l->LinePositionEnd = target;
        return l;
    }
};

TEST(TargetLines, TheTargetingSettingOffSwitchesNewLinesOff) {
    struct Case {
        const char* stored;  // nullptr = absent (the cameras store "TARGETSOFF")
        bool always_on;
        bool shown;
    };
    // Just the exact text "TARGETSOFF" hides a line: "something" still shows it. The absent row
    // ends up hidden because the cameras store that value at the start, and InfoAlwaysOn overrides
    // the setting.
    const Case cases[] = {
        {"TARGETSON", false, true},
        {"TARGETSOFF", false, false},
        {"TARGETSOFF", true, true},
        {nullptr, false, false},
        {"something", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stored ? c.stored : "absent") << (c.always_on ? " always on" : ""));
        LineGame g;
        if (c.stored) g.store().set_string("TARGETSON", c.stored);
        if (c.stored)
            g.begin();
        else
            g.start();
        // The flag is set inside the builder, so it is already there when the line decides whether
        // to stay on. Setting it on the returned line would come too late, because the result is
        // checked without stepping a frame.
        if (c.always_on)
            g.game.register_template("AlwaysLine", [](pf::Game& gg, pf::Object* p) {
                pf::Object* o = gg.create_object("AlwaysLine", p);
                o->add_component<TargetLineSetting>()->InfoAlwaysOn = true;
                return o;
            });
        TargetLineSetting* l = g.make(c.always_on ? "AlwaysLine" : sw::TargetLineSquare);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->object().active_self(), c.shown);
    }
}

TEST(TargetLines, DrawnFromTheBomberToTheTargetForAFewSeconds) {
    LineGame g;
    g.store().set_string("TARGETSON", "TARGETSON");
    g.begin();
    g.target = g.game.create_object("Depot");
    g.target->set_position({30, -40, 500});
    // The two forced values are used in order when the line is made, so they must be queued before
    // make(): it appears after 4.6 s and goes at 7.5 s. At about 4.5 s it is still hidden and at
    // about 4.7 s it shows. Both times count from creation; counted from showing, the second would
    // fall at 12.1 s.
    g.game.random().force_float(4.6f);
    g.game.random().force_float(7.5f);
    TargetLineSetting* l = g.make();
    pf::Handle<pf::Object> line(&l->object());
    pf::Handle<pf::Object> marker(l->TargetCircle);
    g.game.step_frame();
    EXPECT_FALSE(l->Show);
    EXPECT_FALSE(marker->active_self());
    g.game.step_seconds(4.5);
    EXPECT_FALSE(l->Show);
    g.game.step_seconds(0.2);
    EXPECT_TRUE(l->Show);
    EXPECT_TRUE(marker->active_self());
    const pf::LineRenderer* lr = l->Line.get();
    ASSERT_EQ(lr->position_count(), 2u);
    // Point 0 follows the spawn mark on the plane and point 1 the target; the marker has to sit on
    // the target as well. Comparing positions after several seconds shows that the line is placed
    // when it appears.
    EXPECT_EQ(lr->position(0), g.game.find(obj::LINEspawn)->position());
    EXPECT_EQ(lr->position(1), g.target->position());
    EXPECT_EQ(marker->position(), g.target->position());
    g.game.step_seconds(2.6);  // 7.4 s
    EXPECT_TRUE(line->active_self());
    g.game.step_seconds(0.2);
    EXPECT_FALSE(line->active_self());
}

TEST(TargetLines, ALineWhoseTargetIsDestroyedSwitchesItselfOff) {
    LineGame g;
    g.store().set_string("TARGETSON", "TARGETSON");
    g.begin();
    g.target = g.game.create_object("Depot");
    TargetLineSetting* l = g.make();
    pf::Handle<pf::Object> line(&l->object());
    // The random times are not forced here, so 5 s has to fall after the line appears and before
    // it runs out. The check that follows stops the test if it does not, since a line already gone
    // would prove nothing.
    g.game.step_seconds(5.0);
    ASSERT_TRUE(l->Show);
    g.game.destroy(g.target.get());
    // Two frames leave room for the destruction to take effect and for the line's own update to
    // notice the empty target, whichever of them runs first.
    g.game.step_frame();
    g.game.step_frame();
    EXPECT_FALSE(line->active_self());
}

TEST(TargetLines, TheCamerasSwitchLinesOff) {
    LineGame g;
    g.store().set_string("TARGETSON", "TARGETSON");
    g.begin();
    g.target = g.game.create_object("Depot");
    TargetLineSetting* l = g.make();
    pf::Handle<pf::Object> line(&l->object());
    g.game.step_seconds(5.0);
    g.game.find(obj::Bombdrop)->get_component<CameraControl>()->SelectCameraViewSide();
    // Checked without a frame in between: changing the camera view has to switch the lines off
    // within the call itself, well before their time is up.
    EXPECT_FALSE(line->active_self());
}

// ---------------------------------------------------------------- hidden content

TEST(HiddenContent, SpawnObjectsAndSpawnerHideUntilWoken) {
    SweepGame g;
    g.extra = [](pf::Game& gg) {
        pf::Object* holder = gg.create_object("Holder");
        holder->add_component<SpawnObjects>()->ChildObject = gg.create_object("Hidden", holder);
        pf::Object* sp = gg.create_object("Spawner");
        sp->add_component<pf::MeshRenderer>();
        sp->add_component<SPAWNER>();
    };
    g.begin();
    // Reached through its parent, since the child is hidden as soon as the scene has started and a
    // search by name from the game may not return it.
    pf::Handle<pf::Object> hidden(g.game.find("Holder")->find_child("Hidden"));
    EXPECT_FALSE(hidden->active_self());
    g.game.find("Holder")->get_component<SpawnObjects>()->ShowObject();
    EXPECT_TRUE(hidden->active_self());
    pf::Object* sp = g.game.find("Spawner");
    EXPECT_FALSE(sp->get_component<pf::MeshRenderer>()->enabled());
    pf::LogCapture log;
    sp->get_component<SPAWNER>()->SpawnObjectGroup();  // nothing linked: nothing happens
    // Turns the spawner to its creating mode while Prefab is still empty. That is reported with
    // the spawner's name, so a level with a forgotten template can be traced to the object.
    sp->get_component<SPAWNER>()->SpawnPrefab = true;
    sp->get_component<SPAWNER>()->SpawnObjectGroup();
    EXPECT_TRUE(log.contains("template to create of \"Spawner\" is missing"));
}

// ---------------------------------------------------------------- delayed lines

TEST(SpawnLineMarks, ALineWhenEnabledAndNoneOnceDisabled) {
    SweepGame g;
    g.store().set_string("TARGETSON", "TARGETSON");
    g.extra = [](pf::Game& gg) {
        pf::Object* now = gg.create_object("Marked");
        auto* a = now->add_component<SpawnLine>();
        a->LineTargeter = {std::string(sw::TargetLineCircle)};
        pf::Object* later = gg.create_object("MarkedLater");
        auto* b = later->add_component<SpawnLine>();
        b->LineTargeter = {std::string(sw::TargetLineSquare)};
        b->DelayInfo = true;
    };
    // Queued before begin() because the delayed mark draws its waiting time when it is enabled,
    // which happens during the start. Set later, it would miss that draw.
    g.game.random().force_int(5);
    g.begin();
    pf::Handle<SpawnLine> now(g.game.find("Marked")->get_component<SpawnLine>());
    pf::Handle<SpawnLine> later(g.game.find("MarkedLater")->get_component<SpawnLine>());
    ASSERT_EQ(g.lines(sw::TargetLineCircle).size(), 1u);
    EXPECT_EQ(g.lines(sw::TargetLineCircle)[0]->LinePositionEnd.get(), &now->object());
    // Once turns false when the immediate line has been made, which is why enabling the component
    // again further down brings no second one. The delayed kind keeps it true and so can schedule
    // a line at each enabling.
    EXPECT_FALSE(now->Once);
    // Enabled again: no second line.
    now->set_enabled(false);
    g.game.step_frame();
    EXPECT_TRUE(g.lines(sw::TargetLineCircle).empty()) << "disabling removes the line";
    now->set_enabled(true);
    g.game.step_frame();
    EXPECT_TRUE(g.lines(sw::TargetLineCircle).empty());

    // The delayed one: 5 s (forced) after it was enabled.
    EXPECT_TRUE(g.lines(sw::TargetLineSquare).empty());
    g.game.step_seconds(5.0);
    ASSERT_EQ(g.lines(sw::TargetLineSquare).size(), 1u);
    EXPECT_TRUE(later->Once) << "each enabling adds one delayed line";
    // A disable while a line is still waiting: it never comes.
    later->set_enabled(false);
    g.game.step_frame();
    EXPECT_TRUE(g.lines(sw::TargetLineSquare).empty());
    // Enabled and disabled with no frame between, so a line is scheduled and must be cancelled at
    // once. The 7 s that follow run past the 5 s the first delay took, so a line that had not been
    // cancelled would have time to appear.
    later->set_enabled(true);
    later->set_enabled(false);
    g.game.step_seconds(7.0);
    EXPECT_TRUE(g.lines(sw::TargetLineSquare).empty());
}

}  // namespace
