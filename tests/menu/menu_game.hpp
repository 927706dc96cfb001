#pragma once
// The menu office as the game builds it: the shared test game with the real content registered over
// its stand-ins, and taps that go through the input system as a player's would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <string_view>

#include "content/content.hpp"
#include "contract/SceneContract.hpp"
#include "menu/MenuControlmain.hpp"
#include "menu/TouchObjects2.hpp"
#include "platform/core/game.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/layout.hpp"
#include "platform/ui/event_system.hpp"
#include "support/input_script.hpp"
#include "support/test_game.hpp"

namespace menutest {

class MenuGame : public testsupport::TestGame {
public:
    // `seed` fills the store before the menu loads.
    explicit MenuGame(const std::function<void(pf::PrefStore&)>& seed = {}) : TestGame("menu") {
        pf::set_content_root(std::filesystem::path(PAYLOAD_SOURCE_DIR) / "content");
        content::register_all(game);
        if (seed) seed(store());
        game.system<pf::Input>().set_screen_size(1920.0f, 1080.0f);
    }

    // Loads the menu and runs its first frame.
    void open_menu() {
        load(scene::ZORBMENU);
        game.step_frame();
    }

    MenuControlmain& menu() const { return component<MenuControlmain>("Office"); }
    TouchObjects2& taps() const { return component<TouchObjects2>("Office"); }
    pf::Object& obj(std::string_view name) const {
        pf::Object* o = game.find(name);
        if (!o) ADD_FAILURE() << "no active object " << name;
        return *o;
    }
    bool shown(std::string_view name) const { return game.find(name) != nullptr; }

    // A press and release at a screen point (touch 0), a frame each.
    void tap_at(const pf::Vec2& p) {
        auto& input = game.system<pf::Input>();
        input.push_touch_down(0, p);
        game.step_frame();
        input.push_touch_up(0, p);
        game.step_frame();
    }
    // A tap where the player sees the object's collider.
    void tap_world(std::string_view name) {
        std::string why;
        auto p = game.system<pf::Input>().locate_world(name, why);
        ASSERT_TRUE(p) << name << " " << why;
        tap_at(*p);
    }
    void run(double game_seconds) { step_game_seconds(game_seconds); }
};

}  // namespace menutest
