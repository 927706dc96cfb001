// The menu's player check run by the real executable, headless from the opening scene: the script
// ends by the exit sign, the run quits with status 0 and the store holds what the visit did.
#include <gtest/gtest.h>

#include <string>

#include "app/run_payload.hpp"
#include "platform/store/prefs.hpp"

namespace {

using testing_app::run_payload;
using testing_app::TempDir;

TEST(MenuLaunchRun, TheScriptedVisitQuitsByTheExitSignAndKeepsEverything) {
    TempDir dir;
    const auto store = dir / "prefs.sqlite";
    {
        pf::PrefStore s(store);
        s.set_int("LoyaltyCount", 21);  // past the early gifts: the visits below give none
        s.close();
    }
    const std::string script = std::string(PAYLOAD_SOURCE_DIR) + "/content/input/menu_launch.txt";
    const auto r = run_payload({"--headless", "--scene", "Opening", "--seconds", "120", "--input", script, "--prefs", store.string()}, dir);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_EQ(r.out.find("[error]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("== level end: AREA2 at "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("== run end: the game quit; scene ZORBMENU"), std::string::npos) << r.out;
    pf::PrefStore after(store);
    EXPECT_EQ(after.get_string("INTROPLAYED"), "INTROPLAYED");
    EXPECT_EQ(after.get_int("AREA2PLAYED"), 1);
    EXPECT_EQ(after.get_float("FILEselectNo"), 2.0f);
    EXPECT_EQ(after.get_string("WARLOCATION"), "TROUT SPRING FALLS");
    EXPECT_EQ(after.get_string("Player name"), "Ace <b>Bold</b>");
    EXPECT_EQ(after.get_float("typeBombTNTammo"), 5.0f);
    EXPECT_EQ(after.get_float("CentreGunammo"), 100.0f);
    EXPECT_EQ(after.get_string("ExtraONoff"), "NoExtraFuel");  // the second launch chose no options
}

}  // namespace
