// The shop's player check run by the real executable, and the newcomer's first run (what ./run.sh plays
// without a display). The player check runs headless from the menu on a store that has only seen the
// intro: the first gift, a TNT pack and a gold exchange on the laptop, the vault, an AREA2
// flight that drops three bombs on the old town, and the second gift and the damage total on the way back.
#include <gtest/gtest.h>

#include <string>

#include "app/run_payload.hpp"
#include "platform/store/prefs.hpp"

namespace {

using testing_app::run_payload;
using testing_app::TempDir;

TEST(ShopArea2Run, TheBoughtBombsFlyAndTheMenuCountsWhatCameBack) {
    TempDir dir;
    const auto store = dir / "prefs.sqlite";
    {
        pf::PrefStore s(store);
        s.set_string("INTROPLAYED", "INTROPLAYED");
        s.close();
    }
    const std::string script = std::string(PAYLOAD_SOURCE_DIR) + "/content/input/shop_area2.txt";
    const auto r = run_payload({"--headless", "--scene", "ZORBMENU", "--seconds", "110", "--start-shift", "-37", "--input", script, "--prefs", store.string()}, dir);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(r.out.find("[error]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("GOLD AMMOUNT 29"), std::string::npos) << r.out;  // the vault after the exchange
    EXPECT_NE(r.out.find("== level end: AREA2 at "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("BOMBS DROPED: 3"), std::string::npos) << r.out;
    // The last warehouse redraw: 18 bought, 3 dropped, 6 from the second gift.
    const auto last = r.out.rfind("GUN ");
    ASSERT_NE(last, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(last, r.out.find('\n', last) - last), "GUN 958   GAT 800   VALC 5   TNT 21   BUNKER 0   MOAB 1   NUKE2k 0");
    pf::PrefStore after(store);
    EXPECT_EQ(after.get_float("typeBombTNTammo"), 21.0f);
    EXPECT_EQ(after.get_float("HARDCASH2"), 289.0f);         // 599 - 500 + 139 + 51
    EXPECT_EQ(after.get_float("GovernmentCredits2"), 32.0f);  // 32 - 3 + 3
    EXPECT_EQ(after.get_int("LoyaltyCount"), 3);
    // The menu took the flight's damage into the running total toward the shipment goal.
    EXPECT_EQ(after.get_float("DIS#DIS"), 0.0f);
    EXPECT_GT(after.get_float("DIS#DISTOTAL"), 0.0f);
}

}  // namespace

// What ./run.sh plays without a display: from the opening cut-scene through the menu (the first gift, a
// TNT pack), the first launch (the intro on a fresh store, AREA2 otherwise) left by the pause menu,
// then a whole AREA2 flight; the run ends with the level and prints its statistics.
TEST(FirstRun, TheMenuAndTheShopLeadToAWholeAreaTwoFlightOnAFreshOrAPlayedStore) {
    for (const bool intro_played : {false, true}) {
        TempDir dir;
        const auto store = dir / "prefs.sqlite";
        if (intro_played) {
            pf::PrefStore s(store);
            s.set_string("INTROPLAYED", "INTROPLAYED");
            s.close();
        }
        const std::string script = std::string(PAYLOAD_SOURCE_DIR) + "/content/input/first_run.txt";
        const auto r = run_payload({"--headless", "--scene", "Opening", "--input", script, "--prefs", store.string()}, dir);
        const std::string label = intro_played ? "played store" : "fresh store";
        ASSERT_EQ(r.status, 0) << label << r.err << r.out;
        EXPECT_EQ(r.out.find("[error]"), std::string::npos) << label << r.out;
        EXPECT_NE(r.out.find("== level end: AREA2 at "), std::string::npos) << label << r.out;
        EXPECT_NE(r.out.find("BOMBS DROPED: 4"), std::string::npos) << label << r.out;
        EXPECT_NE(r.out.find("== run end: level ended; scene AREA2"), std::string::npos) << label << r.out;
        pf::PrefStore after(store);
        // 10 from the first gift, 8 bought, 6 from the second gift (back from the first launch), 4 dropped.
        EXPECT_EQ(after.get_float("typeBombTNTammo"), 20.0f) << label;
        EXPECT_EQ(after.get_float("HARDCASH2"), 150.0f) << label;  // 599 - 500 + 51
        EXPECT_EQ(after.get_string("INTROPLAYED"), "INTROPLAYED") << label;
    }
}
