// One game owns a preference store at a time: the real executable, started on a store that another
// game holds, says so in one line and stops without touching the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "app/run_payload.hpp"
#include "platform/core/log.hpp"
#include "platform/store/prefs.hpp"

namespace {

using testing_app::read_file;
using testing_app::run_payload;
using testing_app::TempDir;

TEST(StoreInUse, ASecondGameOnTheSameStoreSaysSoInOneLineAndExitsThree) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite";
    {
        pf::PrefStore seed(file);
        seed.set_int("LoyaltyCount", 6);
        ASSERT_TRUE(seed.commit());
    }
    const std::string before = read_file(file);
    pf::PrefStore owner(file);  // the game that runs on it
    ASSERT_TRUE(owner.is_persistent());

    const auto r = run_payload({"--headless", "--scene", "AREA2", "--frames", "50", "--prefs", file.string()}, dir);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("another game (process " + std::to_string(getpid()) + ")"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");  // no flight, no log: nothing started

    EXPECT_EQ(read_file(file), before);  // not a byte written
    EXPECT_EQ(owner.get_int("LoyaltyCount"), 6);
    owner.close();
    // Once the first game has ended, the next start plays the store and counts its level start.
    const auto next = run_payload({"--headless", "--scene", "AREA2", "--frames", "5", "--prefs", file.string()}, dir);
    ASSERT_EQ(next.status, 0) << next.err;
    pf::LogCapture quiet;
    pf::PrefStore after(file);
    EXPECT_EQ(after.get_int("LoyaltyCount"), 7);
}

}  // namespace
