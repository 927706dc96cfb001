// The message channels in a real level scene: found by name, linked to texts that are drawn, and
// reachable by name as buttons and animation events reach them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aircraft/CameraControl.hpp"
#include "content/message_channels.hpp"
#include "contract/SceneContract.hpp"
#include "level/DronePopuptext.hpp"
#include "level/LevelTypes.hpp"
#include "level/TextPopUp.hpp"
#include "level_game.hpp"
#include "platform/core/types.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace {

// Asks the event system for a fresh draw list on each call, so the answer holds for the scene as
// it is at that moment and no step is needed after a change. Objects are compared by address, so a
// null pointer matches nothing and gives false.
bool drawn(pf::Game& game, const pf::Object* o) {
    std::vector<pf::UiDrawItem> items;
    game.system<pf::EventSystem>().draw_list(items);
    for (const pf::UiDrawItem& it : items)
        if (&it.graphic->object() == o) return true;
    return false;
}

TEST(MessageChannelsScene, TextPopUpOnTheBomberTypesIntoDrawnTexts) {
    leveltest::LevelGame lg;
    lg.load(scene::AREA2);
    pf::Object* plane = lg.game.find(obj::BOMBERPLANE);
    ASSERT_NE(plane, nullptr);
    auto* popup = plane->get_component<TextPopUp>();
    ASSERT_NE(popup, nullptr);

    // Both channels read their message from the same field. The second assignment comes before any
    // time has passed, so "SAM SITE CAPTURED" can only appear below if BuildingCaptured took its
    // text when it was called.
    popup->PlaceHolderText = "SAM SITE CAPTURED";
    ASSERT_TRUE(popup->call_method("BuildingCaptured"));
    popup->PlaceHolderText = "RED CROSS SUPPLIES";
    ASSERT_TRUE(popup->call_method("INFOammoCreateImage"));
    // The checks compare whole strings, so this step has to outlast the typing of the longer
    // message, "RED CROSS SUPPLIES" with 18 characters.
    lg.game.step_seconds(1.2);

    // Every text gets the letters; the side copies sit on the side view's canvas, off in the main view.
    const pf::Handle<pf::Object>* links[] = {&popup->TextPopUpSmall, &popup->TextPopUpSmallside};
    for (const pf::Handle<pf::Object>* link : links) {
        ASSERT_TRUE(*link);
        pf::Text* t = (*link)->get_component<pf::Text>();
        ASSERT_NE(t, nullptr) << (*link)->name();
        EXPECT_EQ(t->text, "SAM SITE CAPTURED") << (*link)->name();
    }
    EXPECT_TRUE(drawn(lg.game, popup->TextPopUpSmall.get()));
    ASSERT_TRUE(popup->TextPopUpTini);
    EXPECT_EQ(popup->TextPopUpTini->get_component<pf::Text>()->text, "RED CROSS SUPPLIES");
    EXPECT_TRUE(drawn(lg.game, popup->TextPopUpTini.get()));
    pf::Object* icon = popup->BOXpicUpIcon.get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->get_component<pf::Image>()->sprite, "CrateRedCross");
    EXPECT_TRUE(drawn(lg.game, icon));
}

TEST(MessageChannelsScene, DroneViewOpensWithAStartLine) {
    leveltest::LevelGame lg;
    lg.load(scene::AREA2);
    pf::Object* text = lg.game.find(obj::Text_drone);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->get_component<DronePopuptext>(), nullptr);
    lg.game.step_seconds(4.95);
    // Only a draw made from here on can take the forced 1. Forcing it earlier would let a draw
    // from the first 4.95 s use it up, and another line could then be typed.
    lg.game.random().clear_forced();
    lg.game.random().force_int(1);
    lg.game.step_seconds(1.0);
    EXPECT_EQ(text->get_component<pf::Text>()->text, "MISSION SCAN");
    // Typed from the start (the object stays active and found), but drawn only in a weapon's view.
    EXPECT_FALSE(drawn(lg.game, text)) << "not over the main view";
    CameraControl* cams = lg.game.find(obj::Bombdrop)->get_component<CameraControl>();
    // No step follows the view switches, so each must change what is drawn at once.
    cams->DroneViewOfplane();
    cams->DisableAllCams();
    EXPECT_TRUE(drawn(lg.game, text));
    cams->SelectCameraViewMain();
    EXPECT_FALSE(drawn(lg.game, text));
    EXPECT_EQ(lg.game.find(obj::Text_drone), text);
}

TEST(MessageChannelsScene, RegisteredByNameWithTheirOperations) {
    // No level is loaded in this test, so the types are registered by hand before they are looked
    // up.
    register_level_types();
    struct Case {
        const char* type;
        const char* method;
    };
    // These names are plain strings, so a renamed method would still compile and only fail when
    // called by name.
    const Case cases[] = {
        {"TextPopUp", "SubTextCopy"},     {"TextPopUp", "GoldFound"},      {"TextPopUp", "ClearCopy"},
        {"TextPopUp", "MissileGidedFound"}, {"DronePopuptext", "SoldierKilled"},
        {"DronePopuptext", "RandomTEXT"}, {"DronePopuptext", "StartText"},
    };
    for (const Case& c : cases) {
        const pf::TypeInfo* t = pf::find_type(c.type);
        ASSERT_NE(t, nullptr) << c.type;
        EXPECT_NE(t->find_method(c.method), nullptr) << c.type << "." << c.method;
    }
    // The results are used without a null check because the loop above has already asserted that
    // both types exist.
    EXPECT_NE(pf::find_type("TextPopUp")->find_field("TextPopUpTini"), nullptr);
    EXPECT_NE(pf::find_type("TextPopUp")->find_field("CrateGold"), nullptr);
    EXPECT_NE(pf::find_type("DronePopuptext")->find_field("PlaceHolderCopy"), nullptr);
}

}  // namespace
