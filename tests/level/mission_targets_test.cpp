// Mission targets on the level objects: the done mark per scene and its restoring, kill, rescue and
// capture with their texts, voices and counters, held buildings and their loss, the follow-up text
// and the mission's end; and the capture stopwatch with its best time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "aircraft/AircraftTypes.hpp"
#include "aircraft/CameraControl.hpp"
#include "content/stats_canvas.hpp"
#include "level/AreaTakeOver.hpp"
#include "level/LEVELtargets.hpp"
#include "level/LevelTypes.hpp"
#include "level/StatsControl.hpp"
#include "level/TextPopUp.hpp"
#include "scene_game.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "world/TurretControl.hpp"

namespace {

// Serves as object name, target name and first part of the stored key: with scene AREA2 the key is
// "TowerAREA2". The tests spell out such keys, and one cuts the reset mark at fixed positions, so
// a new name here means changing them too.
constexpr std::string_view kTower = "Tower";

// One instance can be started several times. Each start runs `extra` again and so builds new
// objects, while the preference store carries over; that is how the tests play a second flight.
// Pointers taken from an earlier start must be fetched again.
struct TargetGame : leveltest::SceneGame {
    // The first target of the scene, active or not.
    LEVELtargets* target() const {
        std::vector<LEVELtargets*> all;
        // Inactive objects are included because a person target that is already done is switched
        // off at the start and would otherwise not be found.
        game.find_all_of_type(all, true);
        return all.empty() ? nullptr : all[0];
    }
    std::string popup_text(std::string_view name) const { return text_of(name); }
    // Counts the one-shot sources that exist now, not those ever played. A 2 s voice started 1.3 s
    // after completion counts as 1 at 1.4 s and as 0 again at 4.4 s.
    int one_shots_of(const pf::AudioClip* clip) const {
        std::vector<pf::AudioSource*> sources;
        game.find_all_of_type(sources);
        int n = 0;
        for (const pf::AudioSource* s : sources)
            if (s->object().name() == pf::kOneShotAudioName && s->clip == clip) ++n;
        return n;
    }
};

// A target object tagged "INFOcube" named after its target, set up by `set`.
std::function<void(pf::Game&)> one_target(std::function<void(LEVELtargets&, pf::Game&)> set) {
    // `set` is copied into the returned function, which runs at every start. Whatever `set` itself
    // captures by reference must therefore live as long as the game is being started.
    return [set](pf::Game& g) {
        pf::Object* o = g.create_object(kTower);
        o->set_tag(tag::INFOcube);
        auto* t = o->add_component<LEVELtargets>();
        t->TargetName = std::string(kTower);
        set(*t, g);
    };
}

// ---------------------------------------------------------------- the done mark

TEST(TargetDoneMark, OnlyTheExactMarkOfThisSceneCountsAsDone) {
    struct Case {
        const char* what;
        std::function<void(pf::PrefStore&)> store;
        bool done;
    };
    // A target is done only if the value equals its key, here "TowerAREA2" stored under
    // "TowerAREA2". The near misses each differ in one respect: length, case, scene, or the type
    // of the stored value.
    const Case cases[] = {
        {"absent", [](pf::PrefStore&) {}, false},
        {"exact", [](pf::PrefStore& s) { s.set_string("TowerAREA2", "TowerAREA2"); }, true},
        {"empty", [](pf::PrefStore& s) { s.set_string("TowerAREA2", ""); }, false},
        {"trailing space", [](pf::PrefStore& s) { s.set_string("TowerAREA2", "TowerAREA2 "); }, false},
        {"other case", [](pf::PrefStore& s) { s.set_string("TowerAREA2", "towerAREA2"); }, false},
        {"the other scene's mark", [](pf::PrefStore& s) { s.set_string("TowerAREA2", "TowerAREA3"); }, false},
        {"done in another scene only", [](pf::PrefStore& s) { s.set_string("TowerAREA3", "TowerAREA3"); }, false},
        {"the reset mark", [](pf::PrefStore& s) { s.set_string("TowerAREA2", "Tower EDIT 17AREA2"); }, false},
        {"a number under the key", [](pf::PrefStore& s) { s.set_float("TowerAREA2", 1.0f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargetGame g;
        g.extra = one_target([](LEVELtargets& t, pf::Game&) { t.TargetPerson = true; });
        // The mark has to be in the store before the start, since that is when the target looks
        // for it.
        c.store(g.store());
        LevelPointControl& lpc = g.start(scene::AREA2);
        // A target that is already done still belongs to the total, so the total stays 1 in every
        // case and only the killed count differs.
        EXPECT_EQ(lpc.ALLtargets, 1.0f);
        EXPECT_EQ(lpc.TargetsKilled, c.done ? 1.0f : 0.0f);
        EXPECT_EQ(g.target()->object().active_self(), !c.done);
        EXPECT_EQ(g.target()->done(), c.done);
    }
}

TEST(TargetDoneMark, StoredUnderNameAndSceneAndRestoredAtTheNextStart) {
    TargetGame g;
    g.extra = one_target([](LEVELtargets& t, pf::Game&) { t.TargetPerson = true; });
    g.start(scene::AREA6);
    g.target()->TargetKilledRescueCapture();
    EXPECT_EQ(g.store().get_string("TowerAREA6"), "TowerAREA6");
    EXPECT_EQ(g.store().type_of("TowerAREA2"), pf::PrefStore::Type::None);
    g.game.step_seconds(0.5);

    LevelPointControl& again = g.start(scene::AREA6);
    EXPECT_EQ(again.TargetsKilled, 1.0f);
    EXPECT_FALSE(g.target()->object().active_self()) << "gone from the start";

    // The store still holds "TowerAREA6", but in this scene the key is "TowerAREA2", so the same
    // target is open again.
    LevelPointControl& other = g.start(scene::AREA2);
    EXPECT_EQ(other.TargetsKilled, 0.0f);
    EXPECT_TRUE(g.target()->object().active_self());
}

// ---------------------------------------------------------------- completions

TEST(TargetCompletion, KillRescueAndCaptureEachCountAndAnnounceOnce) {
    struct Case {
        const char* what;
        std::function<void(LEVELtargets&)> set;
        std::string_view channel;  // the text the headline is typed into
        std::string_view headline;
        // A pointer to member lets one loop body check a different counter for each case, read as
        // lpc.*c.counter.
        float LevelPointControl::*counter;
    };
    const Case cases[] = {
        {"kill", [](LEVELtargets& t) { t.TargetPerson = true; }, "TextPopUpBig", "Target Distroyed",
         &LevelPointControl::TargetsKilled},
        {"rescue by a medic",
         [](LEVELtargets& t) {
             // A rescue needs both flags; without Medic the attempt counts nothing, as a later
             // test shows.
             t.RescuePerson = true;
             t.Medic = true;
         },
         "TextPopUpSmall", "Rescue Complete", &LevelPointControl::TargetsRescued},
        {"capture", [](LEVELtargets& t) { t.BuildingCapture = true; }, "TextPopUpSmall", "Building Captured",
         &LevelPointControl::TargetControled},
        {"capture with its own headline",
         [](LEVELtargets& t) {
             // Text already present in BuildingCaptureTEXT is kept as the headline; the case
             // before leaves it unset and gets "Building Captured".
             t.BuildingCapture = true;
             t.BuildingCaptureTEXT = "BANK IS OURS";
         },
         "TextPopUpSmall", "BANK IS OURS", &LevelPointControl::TargetControled},
    };
    const pf::AudioClip* voice = pf::define_clip("TargetVoice", 2.0, pf::ClipKind::Voice);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargetGame g;
        // The voice plays only with this exact value; the next test shows that another value, or
        // none, keeps it silent.
        g.store().set_string("HIRE#HIRE", "HIRE");
        g.extra = one_target([&](LEVELtargets& t, pf::Game&) {
            c.set(t);
            t.playsoundvoice = {voice};
        });
        LevelPointControl& lpc = g.start();
        LEVELtargets* t = g.target();
        EXPECT_TRUE(t->TargetKilledRescueCapture());
        EXPECT_FALSE(t->TargetKilledRescueCapture()) << "spent";
        // A third attempt, by the other entry point, must not count either: both calls share the
        // same spent state, so the counter stays at 1.
        t->SaveObjectDetails();
        EXPECT_EQ(lpc.*c.counter, 1.0f);
        // The headline ends up in this field for kills and rescues too, not only for captures.
        EXPECT_EQ(t->BuildingCaptureTEXT, c.headline);
        EXPECT_TRUE(t->done());

        g.game.step_seconds(1.2);
        EXPECT_EQ(g.one_shots_of(voice), 0) << "the voice waits 1.3 s";
        EXPECT_EQ(g.popup_text(c.channel), c.headline);
        // Total time is now 1.4 s, just past the 1.3 s delay, so the voice has started and its 2 s
        // are not over.
        g.game.step_seconds(0.2);
        EXPECT_EQ(g.one_shots_of(voice), 1);
        g.game.step_seconds(3.0);
        EXPECT_EQ(lpc.*c.counter, 1.0f);
        EXPECT_EQ(g.one_shots_of(voice), 0);
    }
}

TEST(TargetCompletion, TheVoiceFollowsTheVoiceSetting) {
    const pf::AudioClip* voice = pf::define_clip("TargetVoice", 2.0, pf::ClipKind::Voice);
    for (const char* setting : {"FIRE", ""}) {
        SCOPED_TRACE(setting);
        TargetGame g;
        // The empty setting writes nothing, so that round covers a missing key and not an empty
        // string.
        if (*setting) g.store().set_string("HIRE#HIRE", setting);
        g.extra = one_target([&](LEVELtargets& t, pf::Game&) {
            t.TargetPerson = true;
            t.playsoundvoice = {voice};
        });
        g.start();
        g.target()->TargetKilledRescueCapture();
        // Past the 1.3 s delay and within the clip's 2 s, so a voice that was started would still
        // be counted here.
        g.game.step_seconds(1.5);
        EXPECT_EQ(g.one_shots_of(voice), 0);
    }
}

TEST(TargetCompletion, ARescueReachedByAnythingButAMedicIsSpentForThisFlight) {
    TargetGame g;
    g.extra = one_target([](LEVELtargets& t, pf::Game&) { t.RescuePerson = true; });
    LevelPointControl& lpc = g.start();
    LEVELtargets* t = g.target();
    t->TargetKilledRescueCapture();  // a blast
    t->Medic = true;
    t->SaveObjectDetails();  // the medic comes too late
    EXPECT_EQ(lpc.TargetsRescued, 0.0f);
    // The failed attempt uses up the target for this flight but leaves no mark, which is why the
    // next start offers the rescue again.
    EXPECT_EQ(g.store().type_of("TowerAREA2"), pf::PrefStore::Type::None);

    LevelPointControl& next = g.start();
    // The start has built a new target, so the old pointer must not be used any more.
    t = g.target();
    t->Medic = true;
    t->SaveObjectDetails();
    EXPECT_EQ(next.TargetsRescued, 1.0f);
    EXPECT_TRUE(t->done());
}

TEST(TargetCompletion, ACompletionAfterTheLevelEndedSavesAndCountsWithoutMessages) {
    TargetGame g;
    g.extra = one_target([](LEVELtargets& t, pf::Game&) {
        t.TargetPerson = true;
        // The follow-up text and the mission end are both set, so the delayed steps also run into
        // the ended level and not just the headline.
        t.SubText = "follow-up";
        t.LoadMenu = true;
    });
    LevelPointControl& lpc = g.start();
    g.game.find(obj::Bombdrop)->get_component<CameraControl>()->StatsScreen();  // "BOMBERPLANE" is off now
    // Capturing starts after the level has ended, so only messages from the completion onwards are
    // counted.
    pf::LogCapture log;
    g.target()->TargetKilledRescueCapture();
    // DelayText is called directly on top of the completion, giving a second occasion to miss the
    // popup; the message must still appear only once.
    g.target()->DelayText();
    // Eight seconds go beyond the seven after which LoadMenu would end the mission, so a late
    // overwrite of the end reason would show.
    g.game.step_seconds(8.0);
    EXPECT_EQ(lpc.TargetsKilled, 1.0f);
    EXPECT_TRUE(g.target()->done());
    EXPECT_EQ(log.count("LEVELtargets: TextPopUp on \"BOMBERPLANE\" is missing"), 1u) << "logged once";
    EXPECT_EQ(lpc.ReasonLevelEnd, "Level Ended") << "the level had already ended";
}

// ---------------------------------------------------------------- follow-up text and the mission's end

TEST(TargetSubText, TypedAfterTheClearAndTheMissionEndsSevenSecondsAfterCompletion) {
    TargetGame g;
    g.extra = one_target([](LEVELtargets& t, pf::Game&) {
        t.TargetPerson = true;
        t.SubText = "CONVOY STOPPED, RETURN TO BASE";
        t.LoadMenu = true;
    });
    LevelPointControl& lpc = g.start();
    pf::Handle<CameraControl> cams(g.game.find(obj::Bombdrop)->get_component<CameraControl>());
    g.target()->TargetKilledRescueCapture();
    g.game.step_seconds(3.9);
    EXPECT_EQ(g.popup_text("TextPopUpBig"), "Target Distroyed");
    EXPECT_NE(g.popup_text("TextPopUpSmall"), "C");
    // Now 4.2 s after completion. The follow-up starts between 3.9 s and this point, and only its
    // first letter is checked because the typing is still under way.
    g.game.step_seconds(0.3);
    EXPECT_EQ(g.popup_text("TextPopUpSmall").substr(0, 1), "C") << "typing after the clear";
    g.game.step_seconds(2.6);  // 6.8 s after completion
    EXPECT_EQ(g.popup_text("TextPopUpSmall"), "CONVOY STOPPED, RETURN TO BASE");
    EXPECT_FALSE(cams->level_ended());
    // Reaches 7.1 s; at 6.8 s the level was still running, so the end is pinned to the 0.3 s
    // around the seven second mark.
    g.game.step_seconds(0.3);
    EXPECT_TRUE(cams->level_ended());
    EXPECT_EQ(lpc.ReasonLevelEnd, "MISSION COMPLETED");
    // The end reason must also reach the statistics object, and there has to be exactly one of
    // them for the player to see the right one.
    std::vector<StatsControl*> stats;
    g.game.find_all_of_type(stats);
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0]->ReasonLevelEnd, "MISSION COMPLETED");
}

TEST(TargetSubText, WithoutLoadMenuTheLevelGoesOn) {
    TargetGame g;
    g.extra = one_target([](LEVELtargets& t, pf::Game&) {
        t.BuildingCapture = true;
        t.SubText = "FACTORY SECURED";
    });
    g.start();
    pf::Handle<CameraControl> cams(g.game.find(obj::Bombdrop)->get_component<CameraControl>());
    g.target()->TargetKilledRescueCapture();
    g.game.step_seconds(6.0);
    EXPECT_EQ(g.popup_text("TextPopUpSmall"), "FACTORY SECURED");
    // Eleven seconds in all, well past the moment at which a target with LoadMenu would have ended
    // the level.
    g.game.step_seconds(5.0);
    EXPECT_FALSE(cams->level_ended());
}

// ---------------------------------------------------------------- held buildings

struct Building {
    pf::Handle<pf::Object> flag, hidden, info;
    std::vector<pf::Handle<TurretControl>> turrets;
};

// The returned function keeps a reference to `b`, so `b` must outlive every start of the game that
// uses it.
std::function<void(pf::Game&)> building(Building& b) {
    return one_target([&b](LEVELtargets& t, pf::Game& g) {
        t.BuildingCapture = true;
        t.TypeBANK = true;
        t.TypeFACTORYbomb = true;
        t.PlayerFlag = g.create_object("Flag");
        t.DisableOnFriendly = g.create_object("EnemyBanner");
        t.InfoCube = g.create_object("InfoMarker");
        b.flag = t.PlayerFlag;
        b.hidden = t.DisableOnFriendly;
        b.info = t.InfoCube;
        // Without the clearing, a second start would append its turrets behind the old ones, and
        // turrets[0] would still refer to the previous flight.
        b.turrets.clear();
        for (auto link : {&LEVELtargets::Turrettaken, &LEVELtargets::Turrettaken3}) {
            pf::Object* o = g.create_object("Turret");
            b.turrets.emplace_back(o->add_component<TurretControl>());
            t.*link = o;
        }
    });
}

TEST(HeldBuilding, ACapturedBuildingIsHeldInTheNextFlight) {
    TargetGame g;
    Building b;
    g.extra = building(b);
    LevelPointControl& first = g.start();
    // With no mark stored the building starts in enemy hands: flag hidden, banner shown, turrets
    // hostile. The second start below expects the reverse of each.
    EXPECT_FALSE(b.flag->active_self());
    EXPECT_TRUE(b.hidden->active_self());
    EXPECT_FALSE(b.turrets[0]->FRENDLY);
    g.target()->SaveObjectDetails();
    EXPECT_EQ(first.TargetControled, 1.0f);
    // Each type flag set on the target raises its own counter, so one building can count under
    // several types; the fuel counter stays at 0 because its flag was not set.
    EXPECT_EQ(first.TypeBANKcountbuilding, 1.0f);
    EXPECT_EQ(first.TypeFactoryBombcountbuilding, 1.0f);
    EXPECT_EQ(first.TypeFUELcountbuilding, 0.0f);

    LevelPointControl& next = g.start();
    LEVELtargets* t = g.target();
    // Set when a capture target finds its mark at the start, which tells a building held from
    // before apart from one captured in this level.
    EXPECT_TRUE(t->LostBuilding);
    EXPECT_EQ(next.TargetControled, 1.0f);
    EXPECT_EQ(next.TypeBANKcountbuilding, 1.0f);
    EXPECT_EQ(next.TypeFactoryBombcountbuilding, 1.0f);
    EXPECT_TRUE(b.flag->active_self());
    EXPECT_FALSE(b.hidden->active_self());
    EXPECT_FALSE(b.info->active_self());
    for (auto& turret : b.turrets) EXPECT_TRUE(turret->FRENDLY);
    EXPECT_TRUE(t->object().active_self()) << "a held building stays in the scene";
    // It can be captured again in this level, which counts it again.
    t->SaveObjectDetails();
    EXPECT_EQ(next.TargetControled, 2.0f);
}

TEST(HeldBuilding, LosingAHeldBuildingLowersTheCountOnceHoweverManyPartsFall) {
    TargetGame g;
    Building b;
    g.extra = building(b);
    // Writing the mark directly makes the building held from the start, without playing a first
    // flight.
    g.store().set_string("TowerAREA2", "TowerAREA2");
    LevelPointControl& lpc = g.start();
    EXPECT_EQ(lpc.TargetControled, 1.0f);
    LEVELtargets* t = g.target();
    // The count goes from 1 to 0 with the first part and stays there; lowering it on every call
    // would give -2.
    for (int part = 0; part < 3; ++part) t->Destroyedsoreset();
    EXPECT_EQ(lpc.TargetControled, 0.0f);
    EXPECT_FALSE(t->done());
    const std::string mark = g.store().get_string("TowerAREA2");
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(mark.rfind("Tower EDIT ", 0), 0u) << mark;
    EXPECT_EQ(mark.substr(mark.size() - 5), "AREA2") << mark;
    // The prefix "Tower EDIT " takes 11 characters and the scene name 5, together 16. For "Tower
    // EDIT 17AREA2", 18 characters long, this cuts 2 characters from position 11 and gives 17.
    const int draw = std::stoi(mark.substr(11, mark.size() - 16));
    EXPECT_GE(draw, 1);
    EXPECT_LE(draw, 7999);

    // The rewritten mark no longer equals its key, so the building opens as not captured.
    LevelPointControl& next = g.start();
    EXPECT_EQ(next.TargetControled, 0.0f);
    for (auto& turret : b.turrets) EXPECT_FALSE(turret->FRENDLY) << "its turrets stay hostile";
    EXPECT_FALSE(b.flag->active_self());
}

TEST(HeldBuilding, ABuildingCapturedInThisLevelIsNotTakenOffTheCount) {
    TargetGame g;
    Building b;
    g.extra = building(b);
    LevelPointControl& lpc = g.start();
    LEVELtargets* t = g.target();
    t->SaveObjectDetails();
    t->Destroyedsoreset();
    // The loss clears the stored mark but leaves this level's count alone, so the two may disagree
    // until the next start.
    EXPECT_EQ(lpc.TargetControled, 1.0f);
    EXPECT_FALSE(t->done());
}

TEST(HeldBuilding, OnlyCaptureTargetsAreReset) {
    TargetGame g;
    g.extra = one_target([](LEVELtargets& t, pf::Game&) { t.TargetPerson = true; });
    g.start();
    g.target()->SaveObjectDetails();
    // For a person target this call changes nothing, so a kill stays done even when its object is
    // destroyed afterwards.
    g.target()->Destroyedsoreset();
    EXPECT_TRUE(g.target()->done());
}

// ---------------------------------------------------------------- capture stopwatch

std::function<void(pf::Game&)> capture_area(pf::Handle<AreaTakeOver>& out) {
    return [&out](pf::Game& g) {
        pf::Object* control = g.find(obj::LevelControl);
        // The component goes on the scene's existing control object. `out` is set again at each
        // start, because every load builds a new one.
        auto* area = control->add_component<AreaTakeOver>();
        // target_names() yields pointers to the name fields, so the loop fills them as "Site1",
        // "Site2" and so on, the same names that capture_all marks.
        for (std::size_t i = 0; i < AreaTakeOver::kTargets; ++i)
            area->*AreaTakeOver::target_names()[i] = "Site" + std::to_string(i + 1);
        pf::Object* hud = g.create_object("CaptureClock");
        area->timertext = hud->add_component<pf::Text>();
        pf::Object* line = g.create_object("CaptureLine");
        area->timertext2 = line->add_component<pf::Text>();
        out = area;
    };
}

// Marks the first `how_many` sites as done, with key and value both such as "Site1AREA3". The
// scene is fixed, so this works only for AREA3, and it has to run before the load that should see
// the marks.
void capture_all(pf::PrefStore& store, std::size_t how_many) {
    for (std::size_t i = 1; i <= how_many; ++i) {
        const std::string key = "Site" + std::to_string(i) + "AREA3";
        store.set_string(key, key);
    }
}

TEST(CaptureStopwatch, ClockText) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Fractions are cut off, not rounded, so 59.9 shows 0:59. Seconds always have two digits, and
    // minutes run on past the hour: 3600 gives 60:00.
    const Case cases[] = {{0, "0:00"}, {7.5f, "0:07"}, {59.9f, "0:59"}, {61, "1:01"}, {3600, "60:00"}, {6000.2f, "100:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        TargetGame g;
        pf::Handle<AreaTakeOver> area;
        g.extra = capture_area(area);
        g.store().set_float("timetaken#timetaken", c.seconds);
        g.load(scene::AREA3);
        EXPECT_EQ(area->timertext->text, c.shown);
    }
}

TEST(CaptureStopwatch, CountsAcrossFlightsUntilEveryCaptureIsDone) {
    TargetGame g;
    pf::Handle<AreaTakeOver> area;
    g.extra = capture_area(area);
    // Starting at 58 takes the clock over a full minute within the 3 s step, so the carry to 1:01
    // is checked along with the counting.
    g.store().set_float("timetaken#timetaken", 58.0f);
    g.load(scene::AREA3);
    EXPECT_TRUE(area->Count);
    g.game.step_seconds(3.0);
    // The tolerance allows for a sum of frame times that need not land on exactly 61.
    EXPECT_NEAR(g.store().get_float("timetaken#timetaken"), 61.0f, 0.05f);
    EXPECT_EQ(area->timertext->text, "1:01");
    EXPECT_EQ(area->timertext2->text, "1:01");

    capture_all(g.store(), 10);
    // The marks are looked at when the scene loads, so each change to them is followed by a new
    // load.
    g.load(scene::AREA3);
    EXPECT_TRUE(area->Count) << "one capture still open";
    capture_all(g.store(), 11);
    g.load(scene::AREA3);
    EXPECT_FALSE(area->Count);
    const float kept = g.store().get_float("timetaken#timetaken");
    g.game.step_seconds(2.0);
    // Exact comparison is right here: a stopped clock must not add even a single frame.
    EXPECT_EQ(g.store().get_float("timetaken#timetaken"), kept) << "stopped";
}

TEST(CaptureStopwatch, TheStatisticsScreenKeepsTheBetterTime) {
    struct Case {
        const char* what;
        std::size_t captured;
        float stored_best;  // 0 = none
        float taken;
        float best_after;
        const char* line;
    };
    // The time taken is 125 s, shown as 2:05. The line always shows this run's time, even under
    // "BEST TIME": in the last case the stored best stays 100 while the text still reads 2:05.
    const Case cases[] = {
        {"not finished", 10, 0, 125, 0, "<size=41> TIME SO FAR: </size>2:05"},
        {"first finish", 11, 0, 125, 125, "<size=41>BEST TIME: </size>2:05"},
        {"a better time", 11, 200, 125, 125, "<size=41>BEST TIME: </size>2:05"},
        {"an equal time", 11, 125, 125, 125, "<size=41>BEST TIME: </size>2:05"},
        {"a worse time keeps the best", 11, 100, 125, 100, "<size=41>BEST TIME: </size>2:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargetGame g;
        pf::Handle<AreaTakeOver> area;
        g.extra = capture_area(area);
        capture_all(g.store(), c.captured);
        // Zero stands for no best time, so the key is left out and the component falls back to
        // kNoBestTime.
        if (c.stored_best != 0) g.store().set_float("timetakenBEST#timetakenBEST", c.stored_best);
        g.store().set_float("timetaken#timetaken", c.taken);
        g.load(scene::AREA3);
        EXPECT_EQ(area->BestTime, c.stored_best != 0 ? c.stored_best : AreaTakeOver::kNoBestTime);
        // Opening the statistics screen stops the clock and settles the best time, so both are
        // checked right after it without a step.
        g.game.find(obj::Bombdrop)->get_component<CameraControl>()->StatsScreen();
        EXPECT_FALSE(area->Count);
        // When captures are still open nothing is stored, and reading the missing key gives 0, the
        // expected value of the first case.
        EXPECT_EQ(g.store().get_float("timetakenBEST#timetakenBEST"), c.best_after);
        EXPECT_EQ(area->timertext2->text, c.line);
    }
}

}  // namespace
