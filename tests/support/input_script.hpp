#pragma once
// Input scripts in tests: the actions of a script file (a missing file or a line that cannot be read is
// a failure), and the input set up as the executable sets it up for a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/host/key_bindings.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"

namespace testsupport {

// A script of the game's own, under content/input/.
inline std::filesystem::path input_script_path(std::string_view file) {
    return std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content" / "input" / file;
}

inline std::vector<pf::InputAction> read_script(const std::filesystem::path& path) {
    std::vector<pf::InputAction> actions;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read the input script " << path;
        return actions;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (auto problem = pf::parse_input_script(text.str(), actions)) ADD_FAILURE() << path << ": " << *problem;
    return actions;
}

// The key bindings on and the script's positions on the screen's size, as the executable has them
// before it loads its first scene.
inline void set_up_script_input(pf::Game& game) {
    game.system<pf::KeyBindings>();
    const pf::Screen& screen = game.system<pf::Screen>();
    game.system<pf::Input>().set_screen_size(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
}

}  // namespace testsupport
