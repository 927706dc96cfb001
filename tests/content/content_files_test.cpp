// The content folder: every layout file checks out, and every scene it registers builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/layout.hpp"

namespace {

std::filesystem::path content_dir() { return std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content"; }

std::vector<std::filesystem::path> layout_files() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(content_dir()))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    return files;
}

TEST(ContentFiles, EveryLayoutFileValidates) {
    pf::set_content_root(content_dir());
    pf::Game game;
    ASSERT_NO_THROW(content::register_all(game));
    const auto files = layout_files();
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        SCOPED_TRACE(f.string());
        try {
            pf::validate_layout(game, f);
        } catch (const pf::ContentError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(ContentFiles, DemoSceneBuildsWithoutErrors) {
    pf::set_content_root(content_dir());
    pf::Game game;
    content::register_all(game);
    pf::LogCapture log;
    ASSERT_TRUE(game.load_scene_now(content::kDemoScene));
    game.step_seconds(1.0);
    for (const auto& line : log.lines()) EXPECT_NE(line.level, pf::LogLevel::Error) << line.text;
    for (const char* name : {"Ground", "Crate", "Tower", "HUD", "HUD/Title", "PlayButton", "NameField", "DemoControl"})
        EXPECT_NE(game.find(name), nullptr) << name;
}

}  // namespace
