// The shop's player check run by the real executable, headless from the menu on a store that has only
// seen the intro: the first gift, a TNT pack and a gold exchange on the laptop, the vault, an AREA2
// flight that drops three bombs, and the second gift on the way back.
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
    const auto r = run_payload({"--headless", "--scene", "ZORBMENU", "--seconds", "110", "--input", script, "--prefs", store.string()}, dir);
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
}

}  // namespace
