// The missiles' and drones' player check: content/input/missiles_area2.txt flown over AREA2 as the
// executable flies it headless, on a store whose payload choices are set (drone 2, guided missile 3,
// air strike 1). A drone dropped from the bay is steered by touch into a house and blows it up, a
// guided missile is steered into the power station, an air-strike missile hits the touched ground, and
// a second drone is left with EXIT and flies on to explode by itself. Every weapon that explodes under
// control gives back cruise speed 4 and the main view; the one left with EXIT gave them back at EXIT
// and changes nothing when it explodes.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/AnroidMoveArrowcontrol.hpp"
#include "aircraft/GuidedMissileControl.hpp"
#include "app/area2_flight.hpp"
#include "app/run_payload.hpp"
#include "content/content.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/PowerStationMain.hpp"
#include "destruction/WindowDoor.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/host/level_end.hpp"
#include "platform/render/camera.hpp"
#include "platform/store/prefs.hpp"

namespace {

namespace fs = std::filesystem;
using testing_app::TempDir;

const std::string kScript = std::string(PAYLOAD_SOURCE_DIR) + "/content/input/missiles_area2.txt";
constexpr const char* kDroneTarget = "OldTownHouse4";
constexpr const char* kPowerStation = "MillPowerStation";
constexpr std::int64_t kFrameCap = 8000;

// What the flight saw of each weapon.
struct Flight {
    weapons::MissileKind kind;
    pf::Handle<GuidedMissileControl> control;
    bool exited = false;
    float cruise_at_exit = 0.0f;
    bool main_at_exit = false, side_at_exit = false;
    bool exploded = false;
    double time = 0.0;        // when it exploded (unscaled clock)
    pf::Vec3 at{0.0f};        // where it exploded
    pf::Vec3 target{0.0f};    // the launcher's target (the touched point)
    float cruise_before = 0.0f, cruise_after = 0.0f;  // the frame before its explosion and after it
    bool main_before = false, main_after = false;
};

struct Blast {
    std::string name;
    pf::Vec3 at;
};

struct Flown {
    std::vector<Flight> flights;
    std::vector<Blast> blasts;
    std::vector<std::string> report;  // the statistics screen's texts
    std::vector<std::string> log;
    std::vector<std::string> errors;
    bool ended = false;
    bool station_hit = false;
    int target_windows_broken = 0;
    pf::Vec3 drone_target{0.0f}, station_at{0.0f};  // where the steered-at buildings stand
};

bool active(const pf::Game& g, std::string_view name) {
    const pf::Object* o = g.find(name);
    return o && o->active();
}

// An object by name, active or not (the map's sections sleep until the sweep wakes them).
pf::Object* anywhere(const pf::Game& g, std::string_view name) {
    std::vector<pf::Object*> roots;
    g.roots(roots);
    for (pf::Object* r : roots) {
        if (r->name() == name) return r;
        if (pf::Object* o = r->find_descendant(name)) return o;
    }
    return nullptr;
}

Flown fly(const fs::path& folder) {
    Flown run;
    pf::LogCapture log;
    const fs::path store = folder / "prefs.sqlite";
    {
        pf::PrefStore s(store);
        s.set_float("DroneSet", 2);
        s.set_float("GmissileSet", 3);
        s.set_float("NmissileSet", 1);
        s.set_float("AirStrikeammo", 1);
        s.set_float("typeMissileStrikeUserGuidedammo", 1);
        s.set_string("BOMBER#TYPE", "B52");
        s.close();
    }
    pf::Game game(store);
    // Seed 5 as the executable's headless flights are run in the tests; -11 the start the script was
    // written for.
    if (!area2_flight::start_scripted_flight(game, 5, -11, area2_flight::read_script(kScript))) return run;

    pf::Handle<AnroidMoveArrowcontrol> flight = game.find(obj::BOMBERPLANE)->get_component<AnroidMoveArrowcontrol>();
    pf::Handle<PowerStationMain> station = anywhere(game, kPowerStation)->get_component<PowerStationMain>();
    std::vector<pf::Handle<WindowDoor>> target_windows;
    {
        std::vector<WindowDoor*> panes;
        anywhere(game, kDroneTarget)->get_components_in_children(panes, true);
        for (WindowDoor* p : panes) target_windows.emplace_back(p);
    }
    run.drone_target = anywhere(game, kDroneTarget)->position();
    run.station_at = anywhere(game, kPowerStation)->position();
    const auto& ends = game.system<pf::LevelEndReport>().reports();
    std::vector<pf::Id> seen_blasts;
    float cruise_before = flight->NormalizeSpeeds;
    bool main_before = active(game, obj::Main_Camera);
    for (std::int64_t f = 1; f <= kFrameCap && ends.empty(); ++f) {
        game.step_frame(0.02);
        std::vector<GuidedMissileControl*> weapons;
        game.find_all_of_type(weapons);
        for (GuidedMissileControl* w : weapons) {
            auto known = std::find_if(run.flights.begin(), run.flights.end(),
                                      [&](const Flight& fl) { return fl.control.get() == w; });
            if (known == run.flights.end()) {
                run.flights.push_back({w->kind(), w});
                known = run.flights.end() - 1;
            }
            Flight& fl = *known;
            if (w->AlreadyExit && !fl.exited) {
                fl.exited = true;
                fl.cruise_at_exit = flight->NormalizeSpeeds;
                fl.main_at_exit = active(game, obj::Main_Camera);
                fl.side_at_exit = active(game, "CameraSide1");
            }
            if (!w->onoff && !fl.exploded) {
                fl.exploded = true;
                fl.time = game.time().real_time;
                fl.at = w->object().position();
                fl.target = w->myTarget;
                fl.cruise_before = cruise_before;
                fl.main_before = main_before;
                fl.cruise_after = flight->NormalizeSpeeds;
                fl.main_after = active(game, obj::Main_Camera);
            }
        }
        std::vector<pf::Object*> roots;
        game.roots(roots);
        for (pf::Object* r : roots) {
            const std::string& n = r->name();
            if (n != "BombTNTground" && n != "BombV2" && n != "BombV3" && n != "BombTNTwater") continue;
            if (std::find(seen_blasts.begin(), seen_blasts.end(), r->id()) != seen_blasts.end()) continue;
            seen_blasts.push_back(r->id());
            run.blasts.push_back({n, r->position()});
        }
        cruise_before = flight ? flight->NormalizeSpeeds : 0.0f;
        main_before = active(game, obj::Main_Camera);
    }
    EXPECT_FALSE(ends.empty()) << "the flight did not reach the map's end";
    run.ended = !ends.empty();
    for (const auto& r : ends)
        for (const auto& t : r.texts) run.report.push_back(t);
    if (PowerStationMain* s = station.get()) run.station_hit = !s->Once2 || !s->Once;
    for (const auto& p : target_windows)
        if (p && (p->DestroyTotal1 || p->DestroyDone)) ++run.target_windows_broken;
    for (const auto& l : log.lines()) {
        run.log.push_back(l.text);
        if (l.level == pf::LogLevel::Error) run.errors.push_back(l.text);
    }
    game.quit();
    return run;
}

std::optional<double> figure(const std::vector<std::string>& texts, const std::string& label) {
    for (const std::string& t : texts) {
        const auto at = t.find(label);
        if (at == std::string::npos) continue;
        const auto end = t.find('\n', at + label.size());
        return pf::parse_number(t.substr(at + label.size(), end - at - label.size()));
    }
    return std::nullopt;
}

// The blast made where a weapon exploded, or null.
const Blast* blast_at(const Flown& run, const pf::Vec3& at) {
    for (const Blast& b : run.blasts)
        if (pf::distance(b.at, at) < 1e-3f) return &b;
    return nullptr;
}

float across(const pf::Vec3& a, const pf::Vec3& b) { return glm::length(pf::Vec2(a.x - b.x, a.z - b.z)); }

// How far across the ground `at` lies outside a building's footprint (its centre and half sizes).
float off_footprint(const pf::Vec3& at, const pf::Vec3& centre, const pf::Vec2& half) {
    const pf::Vec2 d = glm::max(glm::abs(pf::Vec2(at.x - centre.x, at.z - centre.z)) - half, pf::Vec2(0.0f));
    return glm::length(d);
}

TEST(MissilesArea2, SteeredWeaponsHitWhatTheyAreSteeredIntoAndGiveTheBomberBack) {
    TempDir dir("missiles-area2");
    const Flown run = fly(dir.path());
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
    ASSERT_TRUE(run.ended);
    ASSERT_EQ(run.flights.size(), 4u);
    using K = weapons::MissileKind;
    const struct {
        K kind;
        const char* payload;
        bool exited;
        const char* target;  // the building steered into; null: the launcher's target (the touched point)
        pf::Vec2 half;       // the building's footprint, half sizes
    } expected[] = {
        {K::Drone, "BombV2", false, kDroneTarget, {4.5f, 3.5f}},  // the corner shop is 9 x 7
        {K::AirStrike, "BombTNTground", false, nullptr, {}},
        {K::Guided, "BombV3", false, kPowerStation, {3.0f, 3.0f}},  // the station's body is 6 x 6
        {K::Drone, "BombV2", true, nullptr, {}},
    };
    EXPECT_EQ(run.blasts.size(), std::size(expected)) << "one explosion a weapon";
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& e = expected[i];
        const Flight& f = run.flights[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(f.kind, e.kind);
        ASSERT_TRUE(f.exploded);
        const Blast* b = blast_at(run, f.at);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->name, e.payload);
        EXPECT_EQ(f.exited, e.exited);
        if (e.target) {
            // Into its walls, or the ground at their foot.
            const pf::Vec3 centre = e.target == std::string(kDroneTarget) ? run.drone_target : run.station_at;
            EXPECT_LT(off_footprint(f.at, centre, e.half), 2.5f) << "into " << e.target;
        } else if (!e.exited) {
            EXPECT_LT(across(f.at, f.target), 5.0f) << "at the touched point";
        }
        if (!e.exited) {
            EXPECT_FLOAT_EQ(f.cruise_after, 4.0f);
            EXPECT_TRUE(f.main_after);
        } else {
            EXPECT_FLOAT_EQ(f.cruise_at_exit, 4.0f);
            EXPECT_TRUE(f.main_at_exit || f.side_at_exit);
            EXPECT_FLOAT_EQ(f.cruise_after, f.cruise_before) << "its explosion changes nothing";
            EXPECT_EQ(f.main_after, f.main_before);
        }
    }
    EXPECT_NE(std::find(run.log.begin(), run.log.end(), "DRONE EXIT"), run.log.end());

    // What broke: the house's windows, the power station, and the statistics of the flight.
    EXPECT_GT(run.target_windows_broken, 0);
    EXPECT_TRUE(run.station_hit);
    const struct {
        const char* label;
        double at_least;
    } figures[] = {{"MISSILES USED ON BATTLEFIELD: ", 2},
                   {"GLASS WINDOWS TOTALLY DESTROYED: ", 1},
                   {"ECONOMIC DAMAGE: ", 1}};
    for (const auto& fig : figures) {
        const auto v = figure(run.report, fig.label);
        ASSERT_TRUE(v) << fig.label;
        EXPECT_GE(*v, fig.at_least) << fig.label;
    }
    EXPECT_EQ(figure(run.report, "MISSILES USED ON BATTLEFIELD: "), 2.0);
}

}  // namespace
