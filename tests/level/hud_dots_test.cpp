#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Only the selected weapon's text is active, as in play; the channel pass refreshes its group's dot.
TEST(HudDots, ChannelPassesRefreshTheirGroupsDot) {
    struct Case {
        float stock;
        pf::Vec4 colour;
    };
    for (const Case& c : {Case{4, NumberChecker::kStockLeft}, Case{0, NumberChecker::kStockEmpty}}) {
        LevelGame g;
        LevelPointControl& lpc = g.start();
        for (std::string_view group : {obj::ALLBOMBS, obj::ALLGUNS}) {
            std::vector<NumberChecker*> texts;
            g.game.find(group)->get_components_in_children(texts);
            for (NumberChecker* t : texts)
                if (t->object().name() != "TextNotypeNaparmammo" && t->object().name() != "TextNoValcenGunammo")
                    t->object().set_active(false);
        }
        dot(g.game, obj::REDarmA).color = kUntouched;
        dot(g.game, obj::REDarmB).color = kUntouched;

        lpc.typeNaparmammo = c.stock;
        lpc.Bombing = true;
        lpc.UpdateStats();
        EXPECT_EQ(dot(g.game, obj::REDarmB).color, c.colour);
        EXPECT_EQ(dot(g.game, obj::REDarmA).color, kUntouched);

        lpc.ValcenGunammoT2 = c.stock;
        lpc.ValcTYPE2 = true;
        lpc.firVA = true;
        lpc.UpdateStats();
        lpc.firVA = false;
        EXPECT_EQ(dot(g.game, obj::REDarmA).color, c.colour);

        // A statistics pass leaves the dots alone.
        dot(g.game, obj::REDarmA).color = kUntouched;
        lpc.UpdateStats();
        EXPECT_EQ(dot(g.game, obj::REDarmA).color, kUntouched);
    }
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
