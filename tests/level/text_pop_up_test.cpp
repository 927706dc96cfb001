// The main view's message channels: the busy rule, hold and fade, the clearing routine, crate icons
// and found operations, and messages that must type out intact.
#include "level/TextPopUp.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "contract/SceneContract.hpp"
#include "level/LevelTypes.hpp"
#include "level/Typewriter.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "support/step_until.hpp"

namespace {

constexpr double kFrame = 0.01;  // fine frames, so timings read close to their game-time values

// The bomber with the service, its five texts and the crate icon, linked as the level scene does.
struct Bomber {
    pf::Game game;
    TextPopUp* popup = nullptr;
    pf::Object* icon = nullptr;
    pf::Image* icon_image = nullptr;

    Bomber() {
        register_level_types();
        game.begin_batch();
        pf::Object* plane = game.create_object(obj::BOMBERPLANE);
        popup = plane->add_component<TextPopUp>();
        auto text_object = [&](const char* name) {
            pf::Object* o = game.create_object(name, plane);
            o->add_component<pf::Text>()->text = "left over";
            return o;
        };
        popup->TextPopUpSmall = text_object("TextPopUpSmall");
        popup->TextPopUpSmallside = text_object("TextPopUpSmallside");
        popup->TextPopUpBig = text_object("TextPopUpBig");
        popup->TextPopUpBigside = text_object("TextPopUpBigside");
        popup->TextPopUpTini = text_object("TextPopUpTini");
        icon = game.create_object("BOXpicUpIcon", plane);
        icon_image = icon->add_component<pf::Image>();
        popup->BOXpicUpIcon = icon;
        // Each picture is named like its field, so a test can tell which one the icon shows.
        popup->CrateGold = "CrateGold";
        popup->CrateMoney = "CrateMoney";
        popup->CrateEmpty = "CrateEmpty";
        popup->CrateRedCross = "CrateRedCross";
        popup->CrateRubberDucks = "CrateRubberDucks";
        popup->CrateSoccerBalls = "CrateSoccerBalls";
        popup->CrateWaterMelons = "CrateWaterMelons";
        popup->CrateToxicWaste = "CrateToxicWaste";
        popup->CrateCruiseMis = "CrateCruiseMis";
        popup->CrateCruiseMisG = "CrateCruiseMisG";
        popup->CrateFuelBom = "CrateFuelBom";
        popup->CrateMOAB = "CrateMOAB";
        popup->CrateTOXIC = "CrateTOXIC";
        popup->CrateGatling = "CrateGatling";
        popup->CrateVelcon = "CrateVelcon";
        popup->CrateBombs = "CrateBombs";
        popup->CrateBBuster = "CrateBBuster";
        game.end_batch();
        game.step_frame(kFrame);
    }

    // Sets the message and calls the operation by its registered name, as other components' data do.
    void call(std::string_view op, std::string message) {
        popup->PlaceHolderText = std::move(message);
        ASSERT_TRUE(popup->call_method(op)) << op;
    }
    pf::Text& ui(PopupText t) const { return *popup->text(t); }
    const std::string& text(PopupText t) const { return ui(t).text; }
    const std::string& icon_picture() const { return icon_image->sprite; }
    double now() const { return game.time().time; }
    void step(double real_seconds) { game.step_seconds(real_seconds, kFrame); }
    // Steps fine frames until `done` holds; false if it never did within 30 s.
    bool step_until(const std::function<bool()>& done) { return testsupport::step_until(game, done, 30.0, kFrame); }
};

const std::string kTwenty = "TWENTY LETTER TEXT!!";  // 20 characters

TEST(TextPopUp, SetUpHidesTheIconAndEmptiesTheTexts) {
    Bomber b;
    EXPECT_FALSE(b.icon->active_self());
    for (PopupText t : {PopupText::Small, PopupText::Smallside, PopupText::Big, PopupText::Bigside,
                        PopupText::Tini})
        EXPECT_EQ(b.text(t), "");
    EXPECT_TRUE(b.popup->ShowText);
    EXPECT_TRUE(b.popup->ShowText1);
}

// A channel that types ignores calls; once typing ends it takes the next call although the message
// is still on screen.
TEST(TextPopUp, BusyChannelDropsCallsUntilTypingEnds) {
    struct Case {
        const char* first;
        PopupText first_text;
        const char* second;
        PopupText second_text;
        bool TextPopUp::*flag;
    };
    const Case cases[] = {
        {"SubTextCopy", PopupText::Small, "SubTextCopy", PopupText::Small, &TextPopUp::ShowText},
        {"RandomSubtext", PopupText::Small, "BuildingCaptured", PopupText::Small, &TextPopUp::ShowText},
        {"BuildingCaptured", PopupText::Smallside, "RandomSubtext", PopupText::Smallside, &TextPopUp::ShowText},
        {"TargetDestroyed", PopupText::Big, "INFOcubeDisplay", PopupText::Big, &TextPopUp::ShowText1},
        {"INFOcubeDisplay", PopupText::Bigside, "TargetDestroyed", PopupText::Bigside, &TextPopUp::ShowText1},
        {"INFOammoCreate", PopupText::Tini, "INFOammoCreate", PopupText::Tini, &TextPopUp::ShowText1},
        // A crate message holds the big channel while it types.
        {"INFOammoCreate", PopupText::Tini, "TargetDestroyed", PopupText::Big, &TextPopUp::ShowText1},
        {"INFOammoCreate", PopupText::Tini, "INFOcubeDisplay", PopupText::Big, &TextPopUp::ShowText1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        Bomber b;
        pf::LogCapture cap;
        const double start = b.now();
        b.call(c.first, kTwenty);
        EXPECT_FALSE(b.popup->*c.flag);
        b.step(0.2);
        b.call(c.second, "SECOND");
        ASSERT_TRUE(b.step_until([&] { return b.popup->*c.flag; }));
        // 20 characters at 0.05 s each.
        EXPECT_NEAR(b.now() - start, 1.0, 0.015);
        EXPECT_EQ(b.text(c.first_text), kTwenty);
        EXPECT_EQ(b.text(c.second_text), c.first_text == c.second_text ? kTwenty : "");

        b.call(c.second, "SECOND");
        EXPECT_EQ(b.text(c.second_text), "S") << "the next call is taken at once";
        EXPECT_FALSE(b.popup->*c.flag);
        ASSERT_TRUE(b.step_until([&] { return b.popup->*c.flag; }));
        EXPECT_EQ(b.text(c.second_text), "SECOND");
    }
}

TEST(TextPopUp, BothTextsOfAChannelGetTheSameLettersAndOnlyTargetDestroyedLogs) {
    Bomber b;
    pf::LogCapture cap;
    b.call("SubTextCopy", "SMALL");
    b.call("INFOcubeDisplay", "INFO");
    EXPECT_FALSE(cap.contains("RUN TEXT"));
    b.step(0.12);
    EXPECT_EQ(b.text(PopupText::Small), "SMA");
    EXPECT_EQ(b.text(PopupText::Smallside), "SMA");
    EXPECT_EQ(b.text(PopupText::Big), "INF");
    EXPECT_EQ(b.text(PopupText::Bigside), "INF");
    EXPECT_EQ(b.text(PopupText::Tini), "");

    Bomber c;
    pf::LogCapture cap2;
    c.call("TargetDestroyed", "TARGET DESTROYED");
    EXPECT_EQ(cap2.count("RUN TEXT"), 1u);
    c.call("TargetDestroyed", "AGAIN");  // dropped: no second line
    EXPECT_EQ(cap2.count("RUN TEXT"), 1u);
}

// Typing, then 1 s + 2 s of full view, then a 1 s fade to nothing; all in game time, so at half time
// scale every step takes twice as long in real time.
TEST(TextPopUp, HoldAndFadeRunInGameTime) {
    struct Case {
        const char* op;
        PopupText texts[2];
        int text_count;
        double scale;
    };
    const Case cases[] = {
        {"SubTextCopy", {PopupText::Small, PopupText::Smallside}, 2, 1.0},
        {"SubTextCopy", {PopupText::Small, PopupText::Smallside}, 2, 0.5},
        {"TargetDestroyed", {PopupText::Big, PopupText::Bigside}, 2, 1.0},
        {"TargetDestroyed", {PopupText::Big, PopupText::Bigside}, 2, 0.5},
        {"INFOammoCreateImage", {PopupText::Tini}, 1, 1.0},
        {"INFOammoCreateImage", {PopupText::Tini}, 1, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " at time scale " + std::to_string(c.scale));
        Bomber b;
        pf::LogCapture cap;
        b.game.set_time_scale(c.scale);
        const double start = b.now();
        const double real_start = b.game.time().real_time;
        b.call(c.op, "WATERMELONS");  // 11 characters; the tiny channel shows its icon for it
        auto each = [&](const std::function<void(pf::Text&)>& f) {
            for (int i = 0; i < c.text_count; ++i) f(b.ui(c.texts[i]));
        };
        // Typing starts from nothing and fades in to 0.8 over 0.1 s.
        each([](pf::Text& t) {
            EXPECT_FLOAT_EQ(t.alpha(), 0.0f);
            EXPECT_TRUE(t.fading());
            EXPECT_FALSE(t.rich_text);
        });
        ASSERT_TRUE(b.step_until([&] { return !b.ui(c.texts[0]).fading(); }));
        EXPECT_NEAR(b.now() - start, 0.1, 0.011);
        each([](pf::Text& t) { EXPECT_FLOAT_EQ(t.alpha(), 0.8f); });

        const bool TextPopUp::*flag = c.texts[0] == PopupText::Small ? &TextPopUp::ShowText : &TextPopUp::ShowText1;
        ASSERT_TRUE(b.step_until([&] { return b.popup->*flag; }));
        const double typed = b.now();
        EXPECT_NEAR(typed - start, 11 * 0.05, 0.011);

        // Full view for 1 s + 2 s, then a 1 s fade to nothing.
        ASSERT_TRUE(b.step_until([&] { return b.ui(c.texts[0]).fading(); }));
        const double fade_start = b.now();
        EXPECT_NEAR(fade_start - typed, 3.0, 0.011);
        each([](pf::Text& t) {
            EXPECT_TRUE(t.fading());
            EXPECT_FLOAT_EQ(t.alpha(), 0.8f);
        });
        b.step(0.5 / c.scale);
        each([](pf::Text& t) { EXPECT_NEAR(t.alpha(), 0.4f, 0.01f); });
        ASSERT_TRUE(b.step_until([&] { return !b.ui(c.texts[0]).fading(); }));
        EXPECT_NEAR(b.now() - fade_start, 1.0, 0.011);
        each([](pf::Text& t) {
            EXPECT_FLOAT_EQ(t.alpha(), 0.0f);
            EXPECT_EQ(t.text, "WATERMELONS");
        });
        EXPECT_NEAR(b.game.time().real_time - real_start, (b.now() - start) / c.scale, 0.011);

        // The tiny channel hides its icon 3 s after the fade began.
        if (c.texts[0] == PopupText::Tini) {
            EXPECT_TRUE(b.icon->active_self());
            ASSERT_TRUE(b.step_until([&] { return !b.icon->active_self(); }));
            EXPECT_NEAR(b.now() - fade_start, 3.0, 0.011);
        }
    }
}

TEST(TextPopUp, EmptyMessageFreesTheChannelAtOnceAndStillFades) {
    Bomber b;
    const double start = b.now();
    b.call("SubTextCopy", "");
    EXPECT_TRUE(b.popup->ShowText);
    b.step(0.2);
    ASSERT_TRUE(b.step_until([&] { return b.ui(PopupText::Small).fading(); }));
    EXPECT_NEAR(b.now() - start, 3.0, 0.011);
}

TEST(TextPopUp, ClearCopyWipesEveryChannelAndLeavesTheIcon) {
    Bomber b;
    b.call("INFOammoCreateImage", "WATERMELONS");
    b.call("SubTextCopy", kTwenty);
    b.step(0.2);
    ASSERT_FALSE(b.popup->ShowText);
    ASSERT_FALSE(b.popup->ShowText1);
    ASSERT_TRUE(b.icon->active_self());

    const double cleared = b.now();
    ASSERT_TRUE(b.popup->call_method("ClearCopy"));
    const PopupText all[] = {PopupText::Small, PopupText::Smallside, PopupText::Big, PopupText::Bigside,
                             PopupText::Tini};
    for (PopupText t : all) {
        EXPECT_EQ(b.text(t), " ");
        EXPECT_FLOAT_EQ(b.ui(t).alpha(), 0.0f);
        EXPECT_TRUE(b.ui(t).fading());
    }
    // The clearing routine holds both flags while it types its blank.
    EXPECT_FALSE(b.popup->ShowText);
    EXPECT_FALSE(b.popup->ShowText1);
    b.step(kFrame);
    EXPECT_TRUE(b.popup->ShowText);
    EXPECT_TRUE(b.popup->ShowText1);

    // Faded in over 0.1 s; 0.1 s after the blank, the fade out over 1 s.
    ASSERT_TRUE(b.step_until([&] { return !b.ui(PopupText::Big).fading(); }));
    for (PopupText t : all) EXPECT_FLOAT_EQ(b.ui(t).alpha(), 0.8f);
    ASSERT_TRUE(b.step_until([&] { return b.ui(PopupText::Big).fading(); }));
    EXPECT_NEAR(b.now() - cleared, 0.1 + kFrame, 0.011);
    ASSERT_TRUE(b.step_until([&] { return !b.ui(PopupText::Big).fading(); }));
    EXPECT_NEAR(b.now() - cleared, 1.1 + kFrame, 0.011);
    for (PopupText t : all) EXPECT_FLOAT_EQ(b.ui(t).alpha(), 0.0f);

    // The stopped messages never come back, and the icon is left as it was.
    b.step(8.0);
    for (PopupText t : all) EXPECT_EQ(b.text(t), " ");
    EXPECT_TRUE(b.icon->active_self());
    EXPECT_EQ(b.icon_picture(), "CrateWaterMelons");

    b.call("SubTextCopy", "NEXT");
    EXPECT_EQ(b.text(PopupText::Small), "N");
}

TEST(TextPopUp, CrateTextChoosesItsIcon) {
    struct Case {
        const char* text;
        const char* picture;  // nullptr: no icon
    };
    const Case cases[] = {
        {"CRATE EMPTY", "CrateEmpty"},
        {"EMPTY CRATE", "CrateEmpty"},
        {"NOTHING IN CRATE", "CrateEmpty"},
        {"EMPTY CRATE SIR", "CrateEmpty"},
        {"SIR! CRATE EMPTY", "CrateEmpty"},
        {"NOTHING OF USE IN CRATE", "CrateEmpty"},
        {"RED CROSS SUPPLIES", "CrateRedCross"},
        {"RUBBER DUCKS IN CRATE", "CrateRubberDucks"},
        {"SOCCER BALLS IN CRATE", "CrateSoccerBalls"},
        {"WATERMELONS", "CrateWaterMelons"},
        {"TOXIC WASTE IN CRATE", "CrateToxicWaste"},
        {"Watermelons", nullptr},  // exact letter case only
        {"WATERMELONS ", nullptr},
        {"GOLD BARS", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Bomber b;
        pf::LogCapture cap;
        b.call("INFOammoCreateImage", c.text);
        EXPECT_EQ(b.icon->active_self(), c.picture != nullptr);
        if (c.picture) {
            EXPECT_EQ(b.icon_picture(), c.picture);
        }
        ASSERT_TRUE(b.step_until([&] { return b.popup->ShowText1; }));
        EXPECT_EQ(b.text(PopupText::Tini), c.text);
    }
}

TEST(TextPopUp, CrateTextIsNeverDroppedAndHidesAStaleIcon) {
    Bomber b;
    b.call("INFOammoCreateImage", "WATERMELONS");
    b.step(0.1);
    ASSERT_FALSE(b.popup->ShowText1);
    b.call("INFOammoCreateImage", "GOLD BARS");  // taken while the first still types
    EXPECT_FALSE(b.icon->active_self());
    EXPECT_EQ(b.text(PopupText::Tini), "G");
}

TEST(TextPopUp, FoundOperationsShowTheirIcon) {
    struct Case {
        const char* op;
        const char* picture;
    };
    const Case cases[] = {
        {"GoldFound", "CrateGold"},         {"MoneyFound", "CrateMoney"},
        {"MOABFound", "CrateMOAB"},         {"BBusterFound", "CrateBBuster"},
        {"FuelBFound", "CrateFuelBom"},     {"BombTNTFound", "CrateBombs"},
        {"ToxicFound", "CrateTOXIC"},       {"GatlingFound", "CrateGatling"},
        {"VelconFound", "CrateVelcon"},     {"MissileFound", "CrateCruiseMis"},
        {"MissileGidedFound", "CrateCruiseMisG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        Bomber b;
        b.call(c.op, "1000 CASH FOUND");
        EXPECT_TRUE(b.icon->active_self());
        EXPECT_EQ(b.icon_picture(), c.picture);
        EXPECT_FALSE(b.popup->ShowText1) << "the tiny channel types";
        ASSERT_TRUE(b.step_until([&] { return b.popup->ShowText1; }));
        EXPECT_EQ(b.text(PopupText::Tini), "1000 CASH FOUND");
        ASSERT_TRUE(b.step_until([&] { return !b.icon->active_self(); }));
    }
}

// Gold found while a small message is half typed: the small message stops where it is, the gold
// text types on the tiny channel, and the small channel takes the next call.
TEST(TextPopUp, FoundStopsRunningMessagesAndFreesTheChannels) {
    Bomber b;
    b.call("SubTextCopy", kTwenty);
    b.call("INFOcubeDisplay", kTwenty);
    b.step(0.2);
    const std::string small_half = b.text(PopupText::Small);
    const std::string big_half = b.text(PopupText::Big);
    ASSERT_LT(small_half.size(), kTwenty.size());

    b.call("GoldFound", "GOLD FOUND");
    EXPECT_TRUE(b.popup->ShowText);
    EXPECT_FALSE(b.popup->ShowText1) << "held by the tiny channel while it types";
    EXPECT_EQ(b.icon_picture(), "CrateGold");
    b.step(0.3);
    EXPECT_EQ(b.text(PopupText::Small), small_half);
    EXPECT_EQ(b.text(PopupText::Big), big_half);

    b.call("SubTextCopy", "NEXT");
    EXPECT_EQ(b.text(PopupText::Small), "N");
    ASSERT_TRUE(b.step_until([&] { return b.popup->ShowText1; }));
    EXPECT_EQ(b.text(PopupText::Tini), "GOLD FOUND");
}

// A player's name may hold any script and any markup; the channels type it character by character
// and show it exactly as typed.
TEST(TextPopUp, NonAsciiAndMarkupTextsTypeOutIntact) {
    const std::string messages[] = {
        "J\xC3\xBCrgen \xE5\x90\x8D\xE5\x89\x8D \xF0\x9F\x9A\x80 CAPTURED",  // Jürgen 名前 🚀 CAPTURED
        "<b>ACE</b> <color=red>BASE</color> <size=40>TAKEN</size>",
    };
    for (const std::string& m : messages) {
        SCOPED_TRACE(m);
        Bomber b;
        const auto chars = typewriter::chars(m);
        // Even a text that was set up to read markup shows a message as typed.
        b.ui(PopupText::Small).rich_text = true;
        b.call("BuildingCaptured", m);
        // Every state on screen is a whole number of characters of the message.
        std::size_t states = 0;
        std::string last;
        while (!b.popup->ShowText) {
            const std::string& now = b.text(PopupText::Small);
            if (now != last) {
                ++states;
                std::string expect;
                for (std::size_t i = 0; i < states; ++i) expect += chars[i];
                ASSERT_EQ(now, expect);
                last = now;
            }
            b.step(kFrame);
        }
        EXPECT_EQ(states, chars.size());
        EXPECT_EQ(b.text(PopupText::Small), m);
        EXPECT_EQ(b.text(PopupText::Smallside), m);
        for (PopupText t : {PopupText::Small, PopupText::Smallside}) {
            EXPECT_FALSE(b.ui(t).rich_text);
            EXPECT_EQ(b.ui(t).shown_text(), m);
        }
    }
}

TEST(TextPopUp, MissingLinksAreSkippedAndLoggedOnce) {
    pf::LogCapture cap;
    pf::log_once_reset();
    pf::Game game;
    register_level_types();
    game.begin_batch();
    pf::Object* plane = game.create_object(obj::BOMBERPLANE);
    auto* popup = plane->add_component<TextPopUp>();
    pf::Object* tiny = game.create_object("TextPopUpTini", plane);
    auto* tiny_text = tiny->add_component<pf::Text>();
    popup->TextPopUpTini = tiny;
    game.end_batch();
    popup->PlaceHolderText = "GOLD";
    popup->GoldFound();
    popup->MoneyFound();
    game.step_seconds(1.0, kFrame);
    EXPECT_EQ(cap.count("BOXpicUpIcon"), 1u);
    EXPECT_EQ(cap.count("TextPopUpSmall is missing"), 1u);
    EXPECT_EQ(tiny_text->text, "GOLD");
}

}  // namespace
