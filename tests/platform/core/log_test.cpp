/*
 * Logs short lines and checks where each one lands: in the innermost live capture if there is one,
 * otherwise in the installed sink. The fixture's sink appends to a list, which shows what got past
 * the captures. The sink and the once-keys outlast a test, so the fixture resets both before and
 * after each one.
 */
#include "platform/core/log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Sends uncaptured lines to a list for the test's lifetime.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::log_once_reset();
        pf::set_log_sink([this](pf::LogLevel level, std::string_view text) {
            sunk.emplace_back(level, std::string(text));
        });
    }
    void TearDown() override {
        // The sink holds this fixture's address, so it has to be replaced before the fixture is
        // destroyed.
        pf::set_log_sink({});
        pf::log_once_reset();
    }
    std::vector<std::pair<pf::LogLevel, std::string>> sunk;
};

TEST_F(LogTest, UncapturedLinesReachTheSinkWithTheirLevel) {
    pf::log_info("a");
    pf::log_warning("b");
    pf::log_error("c");
    ASSERT_EQ(sunk.size(), 3u);
    EXPECT_EQ(sunk[0], std::make_pair(pf::LogLevel::Info, std::string("a")));
    EXPECT_EQ(sunk[1], std::make_pair(pf::LogLevel::Warning, std::string("b")));
    EXPECT_EQ(sunk[2], std::make_pair(pf::LogLevel::Error, std::string("c")));
}

TEST_F(LogTest, CaptureRecordsAndSilencesOrPassesOn) {
    {
        pf::LogCapture quiet;
        pf::log_warning("missing object \"Bomber\"");
        pf::log_info("loaded");
        EXPECT_TRUE(quiet.contains("Bomber"));
        EXPECT_FALSE(quiet.contains("Turret"));
        // Counts lines, not occurrences: the letter appears twice in the first line and once in
        // the second, yet the answer is 2.
        EXPECT_EQ(quiet.count("o"), 2u);
        ASSERT_EQ(quiet.lines().size(), 2u);
        EXPECT_EQ(quiet.lines()[0].level, pf::LogLevel::Warning);
        quiet.clear();
        EXPECT_TRUE(quiet.lines().empty());
    }
    EXPECT_TRUE(sunk.empty());
    {
        // With false the capture records the line and still passes it on to the sink.
        pf::LogCapture loud(false);
        pf::log_error("seen by both");
        EXPECT_EQ(loud.count("seen by both"), 1u);
    }
    ASSERT_EQ(sunk.size(), 1u);
    pf::log_info("after");
    EXPECT_EQ(sunk.size(), 2u);  // capture ended: lines go to the sink again
}

TEST_F(LogTest, InnermostCaptureRecordsAndOuterResumesAfterIt) {
    pf::LogCapture outer;
    pf::log_info("one");
    {
        pf::LogCapture inner;
        pf::log_info("two");
        EXPECT_EQ(inner.lines().size(), 1u);
        EXPECT_TRUE(inner.contains("two"));
    }
    pf::log_info("three");
    ASSERT_EQ(outer.lines().size(), 2u);
    EXPECT_EQ(outer.lines()[0].text, "one");
    EXPECT_EQ(outer.lines()[1].text, "three");
    EXPECT_TRUE(sunk.empty());
}

TEST_F(LogTest, LogOnceLogsEachKindOnceUntilReset) {
    pf::LogCapture cap;
    EXPECT_TRUE(pf::log_once("missing:Bomber", "no object Bomber"));
    EXPECT_FALSE(pf::log_once("missing:Bomber", "no object Bomber"));
    EXPECT_TRUE(pf::log_once("missing:Turret", "no object Turret"));
    // The key alone decides: a new text under a used key is still dropped.
    EXPECT_FALSE(pf::log_once("missing:Turret", "no object Turret (again)"));
    EXPECT_EQ(cap.count("Bomber"), 1u);
    EXPECT_EQ(cap.count("Turret"), 1u);
    ASSERT_FALSE(cap.lines().empty());
    EXPECT_EQ(cap.lines()[0].level, pf::LogLevel::Warning);

    pf::log_once_reset();
    EXPECT_TRUE(pf::log_once("missing:Bomber", "no object Bomber"));
    // The capture still holds the line from before the reset, which forgets only the keys.
    EXPECT_EQ(cap.count("Bomber"), 2u);
}

TEST_F(LogTest, SinkMayLogWithoutDeadlock) {
    int depth = 0;
    pf::set_log_sink([&](pf::LogLevel, std::string_view text) {
        sunk.emplace_back(pf::LogLevel::Info, std::string(text));
        // Logging only at depth 0 ends the recursion after one nested line.
        if (depth++ == 0) pf::log_info("from sink");
    });
    pf::log_info("first");
    ASSERT_EQ(sunk.size(), 2u);
    EXPECT_EQ(sunk[1].second, "from sink");
}

}  // namespace
