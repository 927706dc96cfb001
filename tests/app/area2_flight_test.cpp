// The scripted flight over AREA2, run headless by the real executable: it ends at the map's end, the
// statistics show what the bombs, guns and blasts did, and the store keeps the stocks left, the
// damage and the raised DEFCON.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/area2_flight.hpp"
#include "app/run_payload.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/store/prefs.hpp"

namespace {

using testing_app::run_payload;
using testing_app::TempDir;

// The number after `label` on its line of the printed statistics (up to `stop`).
std::optional<double> figure(const std::string& out, const std::string& label, char stop = '\n') {
    const auto at = out.find(label);
    if (at == std::string::npos) return std::nullopt;
    const auto end = out.find(stop, at + label.size());
    return pf::parse_number(out.substr(at + label.size(), end - at - label.size()));
}

TEST(Area2Flight, ScriptedFlightEndsAtTheMapEndWithItsStatistics) {
    TempDir dir;
    const auto store = dir / "prefs.sqlite";
    area2_flight::seed_store(store);
    const auto r = run_payload({"--headless", "--scene", "AREA2", "--seed", "5", "--start-shift", "-11", "--input", area2_flight::kScript, "--prefs", store.string()},
                               dir);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(r.out.find("[error]"), std::string::npos) << r.out;

    // The run ends when the level does, at the map's end, after the whole script.
    const auto end = r.out.find("== level end: AREA2 at ");
    ASSERT_NE(end, std::string::npos) << r.out;
    const std::string stats = r.out.substr(end);
    EXPECT_EQ(stats.find("You reached map end, Defcon Update\n"), stats.find('\n') + 1) << stats;
    EXPECT_NE(r.out.find("== run end: level ended; scene AREA2"), std::string::npos) << r.out;
    const auto level_end_time = figure(stats, "== level end: AREA2 at ", ' ');
    ASSERT_TRUE(level_end_time);
    // The map's end lies past FarBank and the fuel depot: the sweep meets it when the bomber is near
    // z 200, about 70 s into the flight; the script's last key comes long before.
    EXPECT_GT(*level_end_time, 65.0) << "the flight crosses every section";
    EXPECT_LT(*level_end_time, 80.0);

    struct Figure {
        const char* label;
        double at_least;
    };
    const Figure figures[] = {
        {"BOMBS DROPED: ", 10},          {"SPECIAL WEAPONS USED IN COMBAT: ", 5},
        {"NUCLEAR WEAPONS DROPPED: ", 3}, {"MISSILES USED ON BATTLEFIELD: ", 2},
        {"GLASS WINDOWS TOTALLY DESTROYED: ", 1}, {"ECONOMIC DAMAGE TO AREA: $", 1},
        {"7.21mm AMMO USED: ", 1},        {"50 CAL AMMO USED: ", 1},
        {"20MM SHELLS FIRED: ", 1},       {"ECONOMIC DAMAGE: ", 1},
    };
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.label);
        const auto v = figure(stats, f.label);
        ASSERT_TRUE(v) << stats;
        EXPECT_GE(*v, f.at_least) << stats;
    }
    EXPECT_NE(stats.find("2 of 2 targets killed"), std::string::npos) << stats;
    // The rescue waits for medics; the fuel depot and the pump house (taken only by a trooper's
    // landing, and this flight drops none) are counted among the buildings.
    EXPECT_NE(stats.find("0 of 1 targets rescued"), std::string::npos) << stats;
    EXPECT_NE(stats.find("of 2 Buildings controled"), std::string::npos) << stats;

    // The store: every stock as the flight left it, the damage of the flight, the DEFCON one up.
    pf::PrefStore after(store);
    for (const auto& s : area2_flight::kStocks) EXPECT_FLOAT_EQ(after.get_float(s.key), s.left) << s.key;
    EXPECT_NEAR(after.get_float("DIS#DIS"), *figure(stats, "ECONOMIC DAMAGE: "), 1.0);
    EXPECT_FLOAT_EQ(after.get_float(area2_flight::kDefconKey), area2_flight::kDefconBefore + 1);
    for (const char* target : {"TROUT HATCHERY", "FALLS SLUICE GATE"})
        EXPECT_EQ(after.get_string(std::string(target) + "AREA2"), std::string(target) + "AREA2") << target;
}

}  // namespace
