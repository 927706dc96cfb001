#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aircraft/BomberAAA.hpp"
#include "contract/SceneContract.hpp"
#include "level/AmmoTracker.hpp"
#include "level/LevelPointControl.hpp"
#include "level/NumberChecker.hpp"
#include "level_game.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace {

using leveltest::LevelGame;

pf::Image& dot(pf::Game& g, std::string_view name) { return *g.find(name)->get_component<pf::Image>(); }

const pf::Vec4 kUntouched{0.25f, 0.5f, 0.75f, 1.0f};

TEST(HudDots, CheckDataColoursTheDotByTheShownNumber) {
    struct Case {
        const char* text;
        pf::Vec4 colour;
        bool logged;
    };
    const Case cases[] = {
        {"12", NumberChecker::kStockLeft, false},
        {"0.5", NumberChecker::kStockLeft, false},
        {"1E+07", NumberChecker::kStockLeft, false},  // large stocks are shown in exponent form
        {"0", NumberChecker::kStockEmpty, false},
        {"-3", NumberChecker::kStockEmpty, false},
        {"abc", kUntouched, true},
        {"X5", kUntouched, true},
        {"", kUntouched, false},  // nothing shown yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LevelGame g;
        g.start();
        pf::Object* text = g.game.find("TextNoGunammo");
        text->get_component<pf::Text>()->text = c.text;
        dot(g.game, obj::REDarmA).color = kUntouched;
        pf::LogCapture cap;
        auto* checker = text->get_component<NumberChecker>();
        checker->CheckData();
        checker->CheckData();
        EXPECT_EQ(dot(g.game, obj::REDarmA).color, c.colour);
        EXPECT_EQ(cap.count("not a number"), c.logged ? 1u : 0u);
    }
}

TEST(HudDots, GroupsFindTheirOwnDot) {
    LevelGame g;
    g.start();
    EXPECT_EQ(g.game.find("TextNoGunammo")->get_component<NumberChecker>()->WeaponDot.get(),
              g.game.find(obj::REDarmA));
    EXPECT_EQ(g.game.find("TextNotypeBombTNTammo")->get_component<NumberChecker>()->WeaponDot.get(),
              g.game.find(obj::REDarmB));
    EXPECT_EQ(g.game.find(obj::ALLGUNS)->get_component<AmmoTracker>()->AmmoCountBox.size(), 3u);
    // Every bomb, missile and laser stock but the laser's second count, which sits on the satellite
    // button outside the group.
    EXPECT_EQ(g.game.find(obj::ALLBOMBS)->get_component<AmmoTracker>()->AmmoCountBox.size(), 14u);
}

// The real level: the gun dot follows the gun chosen with GUN (each gun's stock stays shown on its
// button), the bomb dot the armed kind's stock, and a statistics pass leaves both alone.
TEST(HudDots, EachDotShowsTheSelectedWeaponsStock) {
    LevelGame g;
    g.store().set_float("CentreGunammo", 0);
    g.store().set_float("Gunammo", 6);
    g.store().set_float("GunammoT1", 6);
    g.store().set_float("ValcenGunammo", 0);
    g.store().set_float("typeBombTNTammo", 3);
    LevelPointControl& lpc = g.start();
    g.game.step_seconds(0.3);  // the guns are chosen 0.3 s into the level: the gatling
    auto* guns = g.game.find(obj::Bombdrop)->get_component<BomberAAA>();
    ASSERT_TRUE(guns->CentreGun);
    pf::Image& gun_dot = dot(g.game, obj::REDarmA);
    EXPECT_EQ(gun_dot.color, NumberChecker::kStockEmpty);
    EXPECT_EQ(dot(g.game, obj::REDarmB).color, NumberChecker::kStockLeft);  // TNT, armed at the start

    // Another gun's type switch reports its own stock but does not move the dot.
    guns->SwithAAammoTypesAA();
    EXPECT_EQ(gun_dot.color, NumberChecker::kStockEmpty);

    struct Step {
        const char* gun;
        pf::Vec4 colour;
    };
    for (const Step& s : {Step{"50 cal", NumberChecker::kStockLeft}, Step{"cannon", NumberChecker::kStockEmpty},
                          Step{"gatling", NumberChecker::kStockEmpty}, Step{"50 cal", NumberChecker::kStockLeft}}) {
        SCOPED_TRACE(s.gun);
        guns->SwithAAweapons();
        EXPECT_EQ(gun_dot.color, s.colour);
        // A pass of the cannon's channel (its type switch) leaves the selected gun's colour.
        guns->SwithAAammoTypesValcan();
        EXPECT_EQ(gun_dot.color, s.colour);
    }
    for (std::string_view name : {"TextNoGunammo", "TextNoCentreGunammo", "TextNoValcenGunammo"})
        EXPECT_TRUE(g.game.find(name) != nullptr) << name << " stays in view";

    // The TNT stock runs out: the Bombing pass turns the bomb dot red; a statistics pass changes no dot.
    lpc.typeBombTNTammo = 0;
    lpc.Bombing = true;
    lpc.UpdateStats();
    EXPECT_EQ(dot(g.game, obj::REDarmB).color, NumberChecker::kStockEmpty);
    gun_dot.color = kUntouched;
    lpc.UpdateStats();
    EXPECT_EQ(gun_dot.color, kUntouched);
}

TEST(HudDots, InactiveGroupOrDotIsLeftAlone) {
    LevelGame g;
    LevelPointControl& lpc = g.start();
    dot(g.game, obj::REDarmB).color = kUntouched;
    pf::Object* bombs = g.game.find(obj::ALLBOMBS);
    pf::Image& bomb_dot = dot(g.game, obj::REDarmB);
    bombs->set_active(false);
    lpc.Bombing = true;
    lpc.UpdateStats();
    EXPECT_EQ(bomb_dot.color, kUntouched);
    bombs->set_active(true);  // re-enabled checkers colour the dot again
    EXPECT_EQ(bomb_dot.color, NumberChecker::kStockEmpty);

    pf::Image& gun_dot = dot(g.game, obj::REDarmA);
    gun_dot.color = kUntouched;
    gun_dot.object().set_active(false);
    pf::Object* gun_text = g.game.find("TextNoGunammo");
    gun_text->get_component<pf::Text>()->text = "5";
    gun_text->get_component<NumberChecker>()->CheckData();
    EXPECT_EQ(gun_dot.color, kUntouched);
}

}  // namespace
