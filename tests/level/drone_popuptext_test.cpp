// The drone view's line service: each operation's lines, drawn with the engine generator; the busy
// rule; the drone view test; the opening line; hold and fade.
#include "level/DronePopuptext.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "contract/SceneContract.hpp"
#include "level/LevelTypes.hpp"
#include "level/Typewriter.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/ui/text.hpp"
#include "support/step_until.hpp"

namespace {

// Game time moves by at most this much per frame in these tests, so the 0.011 tolerances below
// allow one frame plus rounding.
constexpr double kFrame = 0.01;

// A game with only the drone text in it. The raw pointers refer to things owned by the game and
// are valid as long as this struct lives.
struct DroneView {
    pf::Game game;
    pf::Object* object = nullptr;
    DronePopuptext* drone = nullptr;
    pf::Text* ui = nullptr;

    DroneView() {
        register_level_types();
        object = game.create_object(obj::Text_drone);
        ui = object->add_component<pf::Text>();
        drone = object->add_component<DronePopuptext>();
        // Runs the component's first frame, from which the 5 s until the opening line are counted.
        game.step_frame(kFrame);
    }
    const std::string& text() const { return ui->text; }
    double now() const { return game.time().time; }
    // Takes real seconds: at a time scale of 0.5, step(1.0) advances game time by only 0.5 s.
    void step(double real_seconds) { game.step_seconds(real_seconds, kFrame); }
    // Steps fine frames until `done` holds; false if it never did within 30 s.
    bool step_until(const std::function<bool()>& done) { return testsupport::step_until(game, done, 30.0, kFrame); }
    // ShowText is false while a line types and true otherwise, also before any line was shown.
    // Call this only after a line has begun, or there is nothing to wait for.
    bool typed() { return step_until([&] { return drone->ShowText; }); }
};

// Every operation with its lines, letter for letter, in list order.
struct Lines {
    const char* op;
    std::vector<std::string> lines;
};
// The order inside each row matters, because a forced draw of i must type lines[i].
const Lines kExpected[] = {
    {"OILtanks", {"OIL STORAGE TANK", "OIL TANK STORAGE"}},
    {"PowerTransformer", {"POWER TRANSFORMER", "TRANSFORMER UNIT"}},
    {"EnemieVehicle", {"ENEMY VEHICLE SPOTTED", "ENEMY VEHICLE IN RANGE"}},
    {"EnemieSAMsite", {"ENEMY SAM SITE SPOTTED", "ENEMY SAM SITE IN RANGE"}},
    {"FriendlySAMsite", {"FRIENDLY GROUND TO AIR SITE", "FRIENDLY SAM POSITION"}},
    {"EnemieGUNsite", {"ENEMY GUN POSITION SPOTTED", "ENEMY GUN POSITION"}},
    {"FriendlyGUNsite", {"FRIENDLY GUN POSITION", "FRIENDLY GUN POST"}},
    {"CivilianKilled", {"CIVILIAN KILLED", "TARGET KILLED"}},
    {"SoldierKilled", {"SOLDIER KILLED", "TARGET KILLED", "SPECAIL FORCES KILLED", "MISSION SPECILEST KILLED"}},
    {"LiveStockKilled", {"LIVESTOCK KILLED", "TARGET KILLED"}},
    {"Tank", {"TANK TARGETED", "M2 TANK SCANNED", "TANK IN VIEW", "TANK IN TARGET AREA"}},
    {"SAMsitetext", {"WARNING TURRET DETECTED", "DESTROY TURRET!", "SAM / AA TARGET"}},
    {"Hitlistargetext",
     {"TOP PRIORITY TARGET IN AREA", "HIT-LIST TARGET IN AREA", "INTEL IS PICKING UP A MAIN TARGET"}},
    {"SOStext", {"DEPLOY MILITARY MEDICS, SOS SIGNAL DETECTED!"}},
    {"DropSiteText", {"DROP MARINES AT RED SMOKE TO COLLECT AMMO", "AMMO SITE IN VIEW"}},
    {"FuelTrucktext", {"DESTROY FUEL TRUCK WITH AA GUNS", "DESTROY FUEL TRUCK FOR MORE FUEL - USE AA GUNS"}},
    {"ShippingContainers", {"Shipping Containers", "Shipping Containers"}},
    {"SkySkraperBuilding", {"Hi rise building", "SkyScraper"}},
};

// A forced draw picks the line with that index; the previous line, already typed and holding, is
// replaced.
TEST(DronePopuptext, EachOperationTypesTheLineItsDrawPicks) {
    DroneView v;
    for (const Lines& row : kExpected) {
        for (std::size_t i = 0; i < row.lines.size(); ++i) {
            SCOPED_TRACE(std::string(row.op) + " line " + std::to_string(i));
            // Forced before the call, since the operation draws its line as it starts.
            v.game.random().force_int(static_cast<int>(i));
            ASSERT_TRUE(v.drone->call_method(row.op));
            // The call marks the service busy at once, without a frame, so typed() below waits for
            // this line and not for the previous one.
            EXPECT_FALSE(v.drone->ShowText);
            ASSERT_TRUE(v.typed());
            EXPECT_EQ(v.text(), row.lines[i]);
        }
    }
}

// Unforced draws stay inside each list: every list's lines come up over enough draws.
TEST(DronePopuptext, UnforcedDrawsCoverEachList) {
    DroneView v;
    // A fixed seed makes the draws the same on each run, so the test cannot fail now and then.
    v.game.random().seed(7);
    for (const Lines& row : kExpected) {
        SCOPED_TRACE(row.op);
        std::vector<bool> seen(row.lines.size(), false);
        // For a list of four, even draws would miss a given line in 40 tries with a chance of 0.75
        // to the 40th power, about 1 in 100,000.
        for (int n = 0; n < 40; ++n) {
            ASSERT_TRUE(v.drone->call_method(row.op));
            ASSERT_TRUE(v.typed());
            bool known = false;
            // Goes on after a match so that equal lines are all marked. The two ShippingContainers
            // entries have the same text, and stopping at the first would leave the second unseen.
            for (std::size_t i = 0; i < row.lines.size(); ++i)
                if (v.text() == row.lines[i]) known = seen[i] = true;
            ASSERT_TRUE(known) << v.text();
        }
        for (std::size_t i = 0; i < row.lines.size(); ++i) EXPECT_TRUE(seen[i]) << row.lines[i];
    }
}

TEST(DronePopuptext, CallsWhileTypingAreDropped) {
    DroneView v;
    v.game.random().force_int(0);
    v.drone->CivilianKilled();
    // The line has 15 characters at about 0.05 s each, roughly 0.75 s in all, so the calls below
    // arrive while it is still typing.
    v.step(0.2);
    v.game.random().force_int(1);
    v.drone->Tank();
    // Changing the placeholder now must not affect the running line either: the finished text is
    // the first call's.
    v.drone->PlaceHolderCopy = "OTHER";
    v.drone->RandomTEXT();
    ASSERT_TRUE(v.typed());
    EXPECT_EQ(v.text(), "CIVILIAN KILLED");
}

TEST(DronePopuptext, RandomTextTypesThePlaceholder) {
    DroneView v;
    v.drone->PlaceHolderCopy = "CARGO PLANE INBOUND";
    ASSERT_TRUE(v.drone->call_method("RandomTEXT"));
    ASSERT_TRUE(v.typed());
    EXPECT_EQ(v.text(), "CARGO PLANE INBOUND");
}

// With the drone view off its lines are dropped.
TEST(DronePopuptext, NothingShowsWhileTheDroneViewIsOff) {
    DroneView v;
    // The component sits on this object, so deactivating it turns the drone view off.
    v.object->set_active(false);
    v.drone->SoldierKilled();
    v.drone->PlaceHolderCopy = "HIDDEN";
    v.drone->RandomTEXT();
    v.step(1.0);
    EXPECT_EQ(v.text(), "");
    // A dropped call must not leave the service marked busy, or later lines would be dropped as
    // well.
    EXPECT_TRUE(v.drone->ShowText);
}

TEST(DronePopuptext, OpeningLineFiveSecondsAfterTheFirstFrame) {
    const std::string starts[] = {"UPDATING MISSION PLAN", "MISSION SCAN", "UPDATING AREA INTEL",
                                  "MAP INTEL UPDATED"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(starts[i]);
        // Each opening line needs a new view, because it comes only once, 5 s after the first
        // frame.
        DroneView v;
        v.game.random().force_int(i);
        // The steps bracket the 5 s: nothing is shown after 4.9 s, and at 5.1 s the line is
        // typing. Even the shortest, "MISSION SCAN" with 12 characters, takes about 0.6 s, so it
        // cannot be finished yet.
        v.step(4.9);
        EXPECT_EQ(v.text(), "");
        v.step(0.2);
        EXPECT_FALSE(v.drone->ShowText);
        ASSERT_TRUE(v.typed());
        EXPECT_EQ(v.text(), starts[i]);
    }
}

TEST(DronePopuptext, OpeningLineIsDroppedWhileAnotherTypes) {
    DroneView v;
    v.step(4.5);
    v.game.random().force_int(3);
    v.drone->SoldierKilled();  // 24 characters: still typing at 5 s
    // 24 characters take about 1.2 s, from 4.5 s to 5.7 s. This step stops at 5.2 s, after the
    // opening line was due and before the current one ends.
    v.step(0.7);
    ASSERT_FALSE(v.drone->ShowText);
    ASSERT_TRUE(v.typed());
    EXPECT_EQ(v.text(), "MISSION SPECILEST KILLED");
}

// Typing, then 8 s of full view, then a 1.6 s fade; all in game time.
TEST(DronePopuptext, HoldAndFadeRunInGameTime) {
    // At half speed the game times must come out the same while twice the real time passes.
    for (double scale : {1.0, 0.5}) {
        SCOPED_TRACE(scale);
        DroneView v;
        // Due at 5 s, it would fall into the 8 s hold, when the service is no longer busy and
        // accepts a new line.
        v.drone->cancel_invoke(&DronePopuptext::StartText);  // its opening line would restart the text
        v.game.set_time_scale(scale);
        const double start = v.now();
        const double real_start = v.game.time().real_time;
        v.drone->PlaceHolderCopy = "HELICOPTER";  // 10 characters
        v.drone->RandomTEXT();
        // From nothing to 0.9 over 0.2 s.
        EXPECT_FLOAT_EQ(v.ui->alpha(), 0.0f);
        EXPECT_FALSE(v.ui->rich_text);
        // The first fade is the fade-in, which runs while the characters are being typed.
        ASSERT_TRUE(v.step_until([&] { return !v.ui->fading(); }));
        EXPECT_NEAR(v.now() - start, 0.2, 0.011);
        EXPECT_FLOAT_EQ(v.ui->alpha(), 0.9f);
        ASSERT_TRUE(v.typed());
        const double typed = v.now();
        // Ten characters in 0.5 s, so 0.05 s of game time each.
        EXPECT_NEAR(typed - start, 0.5, 0.011);
        // The zero hold delay still waits for the next frame, then 8 s; then a 1.6 s fade.
        ASSERT_TRUE(v.step_until([&] { return v.ui->fading(); }));
        const double fade_start = v.now();
        // The extra frame is 0.01 s of game time at full speed and 0.005 s at half speed.
        EXPECT_NEAR(fade_start - typed, 8.0 + kFrame * scale, 0.011);
        // Dividing by the scale gives 0.8 s of game time at either speed, half of the 1.6 s fade,
        // so the alpha is half of 0.9.
        v.step(0.8 / scale);
        EXPECT_NEAR(v.ui->alpha(), 0.45f, 0.01f);
        ASSERT_TRUE(v.step_until([&] { return !v.ui->fading(); }));
        EXPECT_NEAR(v.now() - fade_start, 1.6, 0.011);
        EXPECT_FLOAT_EQ(v.ui->alpha(), 0.0f);
        // The fade only lowers the alpha; the text itself stays in place.
        EXPECT_EQ(v.text(), "HELICOPTER");
        EXPECT_NEAR(v.game.time().real_time - real_start, (v.now() - start) / scale, 0.011);
    }
}

TEST(DronePopuptext, NonAsciiAndMarkupTextsTypeOutIntact) {
    const std::string messages[] = {
        "PILOT \xC3\x89LODIE \xD0\x96 \xF0\x9F\x9B\xA9",  // PILOT ÉLODIE Ж 🛩
        "<i>INTEL</i> <color=#00ff00>GREEN</color>",
    };
    for (const std::string& m : messages) {
        SCOPED_TRACE(m);
        DroneView v;
        // Splits the message into whole characters, so a letter or symbol of several UTF-8 bytes
        // is one entry and must appear in one piece.
        const auto chars = typewriter::chars(m);
        // Switched on beforehand so that the check at the end proves typing turns it off; the tags
        // are then shown as plain characters.
        v.ui->rich_text = true;
        v.drone->PlaceHolderCopy = m;
        v.drone->RandomTEXT();
        std::size_t states = 0;
        std::string last;
        // Frames of 0.01 s are shorter than the 0.05 s a character takes, so the loop sees each
        // intermediate text and none is skipped.
        while (!v.drone->ShowText) {
            // Each change must add exactly the next character: after n changes the text equals the
            // first n entries joined together.
            if (v.text() != last) {
                ++states;
                std::string expect;
                for (std::size_t i = 0; i < states; ++i) expect += chars[i];
                ASSERT_EQ(v.text(), expect);
                last = v.text();
            }
            v.step(kFrame);
        }
        // The line was built up one character at a time to the end, with no jump to the full text.
        EXPECT_EQ(states, chars.size());
        EXPECT_EQ(v.text(), m);
        EXPECT_FALSE(v.ui->rich_text);
        // The displayed form equals the message as well, so the tags were not taken out as markup.
        EXPECT_EQ(v.ui->shown_text(), m);
    }
}

}  // namespace
