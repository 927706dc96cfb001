// Video players: length from the video table, time advancing in game time, pause, end of clip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/video/video_player.hpp"

namespace {

// Loads the video table before making the player, because set_clip looks clip names up in it.
// PAYLOAD_SOURCE_DIR has to be defined by the build.
struct VideoFixture : ::testing::Test {
    pf::Game game;
    pf::VideoPlayer* player = nullptr;
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // player.
        ASSERT_TRUE(pf::load_video_table_from(PAYLOAD_SOURCE_DIR, &error)) << error;
        pf::Object* o = game.create_object("NewsScreen");
        player = o->add_component<pf::VideoPlayer>();
    }
};

TEST_F(VideoFixture, LengthComesFromTheTableAndTimeAdvancesInGameTime) {
    ASSERT_TRUE(player->set_clip("NewsStatic"));
    // Ties the test to the table: NewsStatic must stay 2 seconds long for the times in these tests
    // to hold.
    EXPECT_DOUBLE_EQ(player->length(), 2.0);
    EXPECT_FALSE(player->is_playing());
    player->play();
    game.step_seconds(0.5);
    EXPECT_NEAR(player->time(), 0.5, 1e-9);
    game.set_time_scale(0.5);
    game.step_seconds(0.5);
    // Half a real second at scale 0.5 adds 0.25 to the 0.5 already played.
    EXPECT_NEAR(player->time(), 0.75, 1e-9);
    game.set_time_scale(0.0);
    game.step_seconds(1.0);
    EXPECT_NEAR(player->time(), 0.75, 1e-9);
    // A stopped clock is not a pause: time stands still, but the player still counts as playing.
    EXPECT_TRUE(player->is_playing());
}

TEST_F(VideoFixture, PauseHoldsAndTheEndStopsOrLoops) {
    ASSERT_TRUE(player->set_clip("NewsStatic"));
    player->play();
    game.step_seconds(1.0);
    player->pause();
    EXPECT_FALSE(player->is_playing());
    EXPECT_TRUE(player->is_paused());
    game.step_seconds(1.0);
    EXPECT_NEAR(player->time(), 1.0, 1e-9);
    // Resumes at 1.0, so 1.1 seconds more pass the end at 2.0. Had it started again from 0, it
    // would still be playing at 1.1.
    player->play();
    game.step_seconds(1.1);
    EXPECT_FALSE(player->is_playing());  // ended
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    player->looping = true;
    player->play();
    game.step_seconds(2.5);
    EXPECT_TRUE(player->is_playing());
    // 2.5 seconds of a 2 second loop leave 0.5 in the second round.
    EXPECT_NEAR(player->time(), 0.5, 1e-6);
}

TEST_F(VideoFixture, UnknownClipsAreLoggedAndPlayNothing) {
    pf::LogCapture cap;
    EXPECT_FALSE(player->set_clip("NoSuchVideo"));
    EXPECT_TRUE(cap.contains("Unknown video clip \"NoSuchVideo\""));
    // After a failed set_clip there is no clip, and play must leave the player stopped.
    player->play();
    EXPECT_FALSE(player->is_playing());
    EXPECT_DOUBLE_EQ(player->length(), 0.0);
}

// Needs no player, so it stands outside the fixture. A negative length must be refused with a
// message that names the file, the clip and the field.
TEST(VideoTable, AFaultNamesFileClipAndField) {
    const auto dir = std::filesystem::temp_directory_path() / "payload_video_table_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "clips.json";
    // The temporary stream is closed at the end of the statement, so the loader finds a complete
    // file.
    std::ofstream(file) << R"({"clips":[{"name":"Bad","length":-2}]})";
    pf::LogCapture cap;
    std::string error;
    EXPECT_FALSE(pf::load_video_table(file, &error));
    // These checks are non-fatal, so the folder is removed below even when one of them fails.
    EXPECT_NE(error.find(file.string()), std::string::npos);
    EXPECT_NE(error.find("\"Bad\""), std::string::npos);
    EXPECT_NE(error.find("\"length\""), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
