// Taps on the office: each tag's row, taps that must do nothing, and the panels the taps open (files,
// laptop, profiles, flag, name, scroll markers, doors and drawers, the privacy page).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "menu/ComputerControl.hpp"
#include "menu/FileControl.hpp"
#include "menu/FlagChange.hpp"
#include "menu/MissionGoals.hpp"
#include "menu/PrivacyPolicy.hpp"
#include "menu/TypeOutMenu.hpp"
#include "menu_game.hpp"
#include "platform/anim/animator.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/scrollbar.hpp"
#include "platform/ui/text.hpp"

namespace {

using menutest::MenuGame;

bool param(MenuGame& g, std::string_view object, std::string_view name) {
    return g.obj(object).get_component<pf::Animator>()->get_bool(name);
}
bool cam(MenuGame& g, std::string_view name) { return param(g, "Main Camera", name); }

// Taps a point of an object given in its own coordinates.
void tap_local(MenuGame& g, std::string_view object, const pf::Vec3& local) {
    const pf::Camera* camera = g.obj("Main Camera").get_component<pf::Camera>();
    const pf::Vec3 p = camera->world_to_screen_point(g.obj(object).transform_point(local));
    g.tap_at({p.x, p.y});
}

TEST(OfficeTaps, EachTagRunsItsRow) {
    MenuGame g([](pf::PrefStore& s) { s.set_string("INTROPLAYED", "INTROPLAYED"); });
    g.open_menu();
    pf::LogCapture log;
    // The settings rows call the settings panel (declared until the settings work fills it in).
    for (const char* settings : {"Radio", "RecordPlayer", "DeskLamp", "Globe", "PopulationCube"}) g.tap_world(settings);

    g.tap_world("AREA1folder");  // "File"
    EXPECT_EQ(g.obj("AREA1folder").get_component<FileControl>()->FilePage, 1.0f);
    EXPECT_TRUE(cam(g, "TABLEclose"));
    EXPECT_FALSE(cam(g, "Contract"));
    EXPECT_TRUE(param(g, "SideMenu", "INOUT"));
    EXPECT_TRUE(g.menu().SideMonoff);
    EXPECT_TRUE(g.obj("PlaneSelect").get_component<pf::Animator>()->is_in_state("PlaneSelectOutSlow"));

    g.run(0.7);  // the camera closes in on the table
    g.tap_world("Clipboard");  // "LEFT"
    EXPECT_TRUE(cam(g, "Contract"));
    g.run(0.7);
    tap_local(g, "Desk", {0.0f, 0.5f, -0.42f});  // "Table", in front of the file
    EXPECT_FALSE(cam(g, "TABLEclose"));
    EXPECT_FALSE(cam(g, "Contract"));
    EXPECT_FALSE(param(g, "SideMenu", "INOUT"));
    EXPECT_FALSE(g.menu().SideMonoff);

    g.run(0.7);
    g.tap_world("CodewordPad");  // "CODEWORD"
    EXPECT_TRUE(g.shown("CODEBOX"));
    g.tap_world("FuelCan");  // "Gas"
    g.tap_world("Wrench");   // "Tree"
    g.tap_world("AmmoCrate");  // "CARpart"
    EXPECT_TRUE(g.menu().ExtraONoff);
    EXPECT_TRUE(g.menu().MantananceONoff);
    EXPECT_TRUE(g.menu().WeaponsOnoff);
    EXPECT_TRUE(g.shown("TickforExFuel") && g.shown("TickforMantanance") && g.shown("TickforWeapons"));

    g.tap_world("FreeAmmoBox");  // "AAshatter": the box goes once tapped
    EXPECT_FALSE(g.shown("FreeAmmoBox"));

    g.tap_world("VaultDoor");  // "Supplies"
    g.run(0.7);
    EXPECT_TRUE(cam(g, "VAULT"));
    EXPECT_TRUE(param(g, "VaultDoor", "OPEN"));
    EXPECT_TRUE(g.obj("DrawsRedbutton").get_component<pf::Animator>()->is_in_state("DrawRedButton"));
    g.taps().tapped(g.obj("VaultDoor"));  // closing: camera and door only
    EXPECT_FALSE(cam(g, "VAULT"));
    EXPECT_FALSE(param(g, "VaultDoor", "OPEN"));

    g.taps().tapped(g.obj("Laptop"));  // "AAtarget"
    EXPECT_TRUE(cam(g, "Computer"));
    g.taps().tapped(g.obj("Stamp"));  // "MissionStart"
    EXPECT_TRUE(g.shown("ApprovedLogo"));
    g.taps().tapped(g.obj("ExitSign"));  // "FIRE"
    EXPECT_TRUE(g.game.quit_requested());
    for (const auto& line : log.lines()) EXPECT_NE(line.level, pf::LogLevel::Error) << line.text;
}

TEST(OfficeTaps, MissesUnknownTagsMaskedLayersAndUiPressesDoNothing) {
    MenuGame g;
    g.open_menu();
    // A miss (the sky above the office) and an object whose tag has no row.
    EXPECT_EQ(g.taps().tap({960.0f, 1075.0f}), nullptr);
    g.obj("Wrench").set_tag("Ground");
    g.tap_world("Wrench");
    EXPECT_FALSE(g.menu().MantananceONoff);
    // An object on a layer outside the mask is looked through.
    g.obj("FuelCan").set_layer(std::string_view("Ignore Raycast"));
    std::string why;
    auto fuel = g.game.system<pf::Input>().locate_world("FuelCan", why);
    ASSERT_TRUE(fuel);
    g.tap_at(*fuel);
    EXPECT_FALSE(g.menu().ExtraONoff);
    g.obj("FuelCan").set_layer(std::string_view("Default"));
    // A press that begins on a UI button is the button's: the fuel can right behind the tab is not tapped.
    auto tab = g.game.system<pf::EventSystem>().locate("AREA2Tab");
    ASSERT_TRUE(tab);
    const pf::Camera* camera = g.obj("Main Camera").get_component<pf::Camera>();
    const pf::Ray ray = camera->screen_point_to_ray(*tab);
    g.obj("FuelCan").set_position(ray.point(3.0f));
    g.tap_at(*tab);
    EXPECT_TRUE(g.menu().Area2);
    EXPECT_FALSE(g.menu().ExtraONoff);
    g.obj("Tabs").set_active(false);
    g.tap_at(*tab);
    EXPECT_TRUE(g.menu().ExtraONoff);  // with the tab gone the same press reaches the can
}

TEST(OfficeTaps, OneDoorStateServesEveryDoorAndOneFlagEveryDrawer) {
    MenuGame g;
    g.open_menu();
    struct Step {
        bool closed, semi;
    };
    for (const Step s : {Step{true, false}, Step{false, true}, Step{false, false}}) {
        g.tap_world("OfficeDoor");
        EXPECT_EQ(param(g, "OfficeDoor", "DoorClosed"), s.closed);
        EXPECT_EQ(param(g, "OfficeDoor", "DoorSemi"), s.semi);
    }
    g.tap_world("DrawerLeft");
    EXPECT_TRUE(param(g, "DrawerLeft", "OPEN"));
    g.tap_world("DrawerRight");  // the shared flag is now cleared
    EXPECT_FALSE(param(g, "DrawerRight", "OPEN"));
    EXPECT_TRUE(param(g, "DrawerLeft", "OPEN"));
}

TEST(OfficeFiles, AFileTurnsItsPagesUpToItsLastAndBack) {
    MenuGame g([](pf::PrefStore& s) { s.set_float("FILEselectNo", 2); });
    g.open_menu();
    auto* file = g.obj("AREA2folder").get_component<FileControl>();
    ASSERT_EQ(file->PGNO, 2.0f);
    auto open = [&](std::string_view page) { return g.obj("AREA2folder").find_child(page)->get_component<pf::Animator>()->get_bool("OPENCLOSE"); };
    g.tap_world("AREA2folder");
    EXPECT_EQ(file->FilePage, 1.0f);
    EXPECT_TRUE(open("Cover"));
    EXPECT_TRUE(g.obj("AREA2folder").find_child("Page1Content")->active());
    // A quick second tap: page 2's content at once, page 1's goes a second later, none left stale.
    g.tap_world("AREA2folder");
    EXPECT_EQ(file->FilePage, 2.0f);
    EXPECT_TRUE(open("PG1"));
    pf::Object* p1 = g.obj("AREA2folder").find_child("Page1Content");
    pf::Object* p2 = g.obj("AREA2folder").find_child("Page2Content");
    EXPECT_TRUE(p2->active());
    g.run(1.1);
    EXPECT_FALSE(p1->active());
    EXPECT_TRUE(p2->active());
    for (int i = 0; i < 2; ++i) g.tap_world("AREA2folder");
    EXPECT_EQ(file->FilePage, 2.0f);
    EXPECT_TRUE(open("PG2"));
    // Its close tab turns back one page at a time, never below the cover.
    tap_local(g, "AREA2file", {-0.75f, 0.06f, 0.8f});
    EXPECT_EQ(file->FilePage, 1.0f);
    EXPECT_EQ(g.taps().Filing.get(), &g.obj("AREA2folder"));
    for (int i = 0; i < 3; ++i) tap_local(g, "AREA2file", {-0.75f, 0.06f, 0.8f});
    EXPECT_EQ(file->FilePage, 0.0f);
    EXPECT_FALSE(open("Cover"));
    // A file put away starts again on its cover.
    g.tap_world("AREA2folder");
    g.menu().Area3select();
    g.menu().Area2select();
    EXPECT_EQ(file->FilePage, 0.0f);
    EXPECT_FALSE(p1->active());
}

TEST(OfficeFiles, ACloseTabWithoutItsFileIsSkipped) {
    MenuGame g;
    g.open_menu();
    pf::Object* tab = g.game.create_object("LooseTab");
    tab->set_tag("FileClose");
    g.taps().tapped(*tab);
    EXPECT_FALSE(g.taps().Filing);
}

TEST(OfficeLaptop, TheLaptopOpensAndOnlyTheLastExitLightsTheDisplay) {
    MenuGame g;
    g.open_menu();
    g.tap_world("Laptop");
    g.run(0.7);
    EXPECT_TRUE(g.shown("OnscreenText"));
    g.run(0.6);
    EXPECT_FALSE(g.shown("OnscreenText"));
    EXPECT_FALSE(g.shown("PlaneLights"));
    EXPECT_TRUE(g.shown("LaptopCanvas"));
    // The laptop's lights button: the first press turns both warehouse lights on.
    g.tap_ui("LightsButton");
    EXPECT_TRUE(g.shown("WarehouseLight1") && g.shown("WarehouseLight2"));
    g.tap_ui("LightsButton");
    EXPECT_FALSE(g.shown("WarehouseLight1") || g.shown("WarehouseLight2"));

    g.game.random().force_int(30);
    g.tap_ui("ExitLaptop");
    EXPECT_FALSE(g.shown("LaptopCanvas"));
    EXPECT_TRUE(g.shown("OnscreenText"));
    EXPECT_FALSE(cam(g, "Computer"));
    g.run(5.0);
    g.game.random().force_int(10);
    g.obj("Laptop").get_component<ComputerControl>()->Exitlaptop();
    g.run(9.8);
    EXPECT_FALSE(g.shown("PlaneLights"));
    g.run(0.3);
    EXPECT_TRUE(g.shown("PlaneLights"));
}

TEST(OfficeProfiles, AGoalTapTypesItsProfileWithSoundsAfterLetters1_21_41) {
    MenuGame g;
    g.open_menu();
    pf::LogCapture log(false);
    auto* profile = g.game.find("Office")->get_component<TouchObjects2>()->profiles[0].get();  // ProfileBert
    ASSERT_NE(profile, nullptr);
    auto* typing = profile->get_component<TypeOutMenu>();
    typing->OrigCopy = std::string(45, 'x');
    g.tap_world("AREA1folder");  // the cover turns; the goals show
    auto& audio = g.game.system<pf::Audio>();
    std::uint64_t seen = audio.last_event_seq();
    const double start = g.game.time().time;
    g.tap_world("Goal1");  // "MainTarget1"
    EXPECT_TRUE(log.contains("Collider Hit"));
    EXPECT_TRUE(profile->active());
    // Count the typing clips as they start, with the letters typed by then.
    std::vector<std::pair<std::string, std::size_t>> clips;
    auto* text = typing->InfoCopy.get();
    for (; g.game.time().time < start + 1.5; g.game.step_frame()) {
        for (const pf::AudioEvent& e : audio.events())
            if (e.seq > seen && e.kind == pf::AudioEvent::Kind::Start)
                clips.emplace_back(e.voice.clip->name, text->text.size());
        seen = audio.last_event_seq();
    }
    ASSERT_EQ(clips.size(), 4u);
    // A clip starts once its letter's pause is over, in the frame that types the next letter.
    EXPECT_EQ(clips[0], std::make_pair(std::string("TypeTick"), std::size_t{2}));
    EXPECT_EQ(clips[1], std::make_pair(std::string("TypeTick"), std::size_t{22}));
    EXPECT_EQ(clips[2], std::make_pair(std::string("TypeTick"), std::size_t{42}));
    EXPECT_EQ(clips[3], std::make_pair(std::string("TypeEnd"), std::size_t{45}));
    EXPECT_EQ(text->text, std::string(45, 'x'));
}

TEST(OfficeProfiles, ARetapRestartsTheTypingAndAnUnknownGoalShowsNothing) {
    MenuGame g;
    g.open_menu();
    g.tap_world("AREA1folder");
    g.tap_world("Goal1");
    g.run(0.2);
    g.tap_world("Goal1");
    g.run(2.0);
    auto* typing = g.game.find("Office")->get_component<TouchObjects2>()->profiles[0]->get_component<TypeOutMenu>();
    EXPECT_EQ(typing->InfoCopy->text, typing->OrigCopy);  // one typing, not two garbled together
    pf::LogCapture log;
    g.obj("Goal2").get_component<MissionGoals>()->MissionGoalName = "NoSuchGoal";
    const bool farmer_before = g.shown("RandomFamer1");
    g.tap_world("Goal2");
    EXPECT_TRUE(log.contains("Collider Hit"));
    EXPECT_EQ(g.shown("RandomFamer1"), farmer_before);
}

TEST(OfficeFlag, TheFlagStepsThroughThirteenAndOnlyAChangeIsStored) {
    struct Case {
        int stored;  // 0: absent
        int shown, after_tap;
    };
    for (const Case c : {Case{0, 1, 2}, Case{13, 13, 1}, Case{14, 1, 2}, Case{5, 5, 6}}) {
        SCOPED_TRACE(c.stored);
        MenuGame g([&](pf::PrefStore& s) {
            if (c.stored) s.set_int("FlagNumber", c.stored);
        });
        g.open_menu();
        auto* flag = g.obj("Flag").get_component<FlagChange>();
        EXPECT_EQ(flag->FlagNumber, c.shown);
        EXPECT_EQ(g.game.prefs().get_int("FlagNumber"), c.stored);  // nothing written back
        auto mesh = [&] { return g.obj("Flag").get_component<pf::MeshRenderer>()->mesh()->name(); };
        EXPECT_EQ(mesh(), "Flag" + std::to_string(c.shown));
        // The player's flag pictures keep the editor's flag for a stored number outside 1..13.
        const std::string picture = g.obj("PlayerFlag").get_component<pf::Image>()->sprite;
        EXPECT_EQ(picture, c.stored >= 1 && c.stored <= 13 ? "Flag" + std::to_string(c.stored) + "SP" : "Flag1SP");
        g.tap_world("Flag");
        EXPECT_EQ(g.game.prefs().get_int("FlagNumber"), c.after_tap);
        EXPECT_EQ(mesh(), "Flag" + std::to_string(c.after_tap));
        EXPECT_EQ(flag->FlagSel1->get_component<FlagChange>()->FlagNumber, c.after_tap);
    }
}

TEST(OfficeName, TheNameIsStoredAsTypedAndShownAsPlainText) {
    MenuGame g([](pf::PrefStore& s) { s.set_string("Player name", "Old Name"); });
    g.open_menu();
    auto* placeholder = g.obj("Placeholder").get_component<pf::Text>();
    EXPECT_EQ(placeholder->text, "Old Name");
    // An edit that changes nothing keeps the stored name.
    g.tap_ui("Playername35");
    g.tap_world("Desk");
    EXPECT_EQ(g.game.prefs().get_string("Player name"), "Old Name");
    // Whatever is typed is stored exactly: markup, spaces, other scripts, any length.
    const std::string typed = "  <b>Ace</b> <color=red>Zoë</color> " + std::string(300, 'n') + " ";
    g.tap_ui("Playername35");
    std::vector<pf::InputAction> actions;
    ASSERT_EQ(pf::parse_input_script(std::to_string(g.game.time().time) + " type " + typed + "X\n", actions), std::nullopt);
    g.game.system<pf::Input>().script(actions);
    g.run(0.1);
    const std::string stored = g.game.prefs().get_string("Player name");
    EXPECT_EQ(stored, typed.substr(2) + "X");  // a script line's own leading spaces are not part of the text
    auto* title = g.obj("MissionSpecialistName").get_component<pf::Text>();
    EXPECT_EQ(title->shown_text(), ": " + stored);
    EXPECT_FALSE(g.obj("PlayerName").get_component<pf::Text>()->rich_text);
}

TEST(OfficeScroll, TheMarkersFollowTheBandsOfTheScrollValue) {
    MenuGame g;
    g.open_menu();
    g.menu().SideMenu();
    g.game.step_frame();
    auto* bar = g.obj("InfoScroll").get_component<pf::Scrollbar>();
    auto marker = [&] { return std::string(g.shown("Selml") ? "l" : "") + (g.shown("Selmc") ? "c" : "") + (g.shown("Selmr") ? "r" : ""); };
    struct Case {
        float value;
        const char* shown;
    };
    for (const Case c : {Case{0.1f, "l"}, Case{0.5f, "c"}, Case{0.255f, "c"}, Case{0.9f, "r"}, Case{0.705f, "r"}, Case{0.25f, "l"}, Case{0.71f, "r"}}) {
        bar->set_value(c.value);
        g.game.step_frame();
        EXPECT_EQ(marker(), c.shown) << c.value;
    }
    g.tap_ui("ScrollCenter");
    EXPECT_EQ(bar->value(), 0.5f);
    EXPECT_EQ(marker(), "c");
}

TEST(OfficePrivacy, ThePrivacyTapOpensExactlyTheConfiguredHttpsAddress) {
    MenuGame g;
    g.open_menu();
    std::vector<std::vector<std::string>> started;
    auto& app = g.game.system<pf::Application>();
    app.set_launcher([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    g.tap_world("PrivacySign");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].back(), std::string(menu::privacy_policy_url()));
    EXPECT_EQ(started[0].back().rfind("https://", 0), 0u);
    pf::LogCapture log;
    EXPECT_FALSE(app.open_url("http://payload.example/privacy"));
    EXPECT_FALSE(app.open_url("https://x.example/a b;rm -rf"));
    EXPECT_EQ(started.size(), 1u);
    // A browser that cannot start is logged.
    app.set_launcher([](const std::vector<std::string>&) { return false; });
    g.tap_world("PrivacySign");
    EXPECT_TRUE(log.contains("privacy page could not be opened"));
}

TEST(OfficeTaps, EveryTapObjectOnTheDeskShowsFromTheTableCamera) {
    MenuGame g([](pf::PrefStore& s) { s.set_float("FILEselectNo", 2); });
    g.open_menu();
    g.obj("Main Camera").get_component<pf::Animator>()->set_bool("TABLEclose", true);
    g.run(1.0);
    std::vector<pf::Object*> tagged;
    for (const menu::TapRow& row : menu::kTaps) {
        tagged.clear();
        g.game.find_all_with_tag(row.tag, tagged);
        for (pf::Object* o : tagged) {
            std::string why;
            EXPECT_TRUE(g.game.system<pf::Input>().locate_world(o->name(), why)) << o->name() << " (" << row.tag << ") " << why;
        }
    }
}

}  // namespace
