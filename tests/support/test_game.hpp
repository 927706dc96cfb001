#pragma once
// The game most tests start from: a real preference file in a fresh temporary folder, every level
// scene name building the level objects, and a stand-in for the menu scene. Set the store first
// (store()), then load() a scene; the first frame runs the set-ups. Test folders derive from it and
// add only what their own tests need.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "aircraft/AircraftTypes.hpp"
#include "aircraft/CameraControl.hpp"
#include "aircraft/PlayerHealthFuel.hpp"
#include "content/content.hpp"
#include "content/level_objects.hpp"
#include "content/test_hooks.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/ObjectPool.hpp"
#include "level/LevelPointControl.hpp"
#include "level/LevelTypes.hpp"
#include "platform/core/game.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/text.hpp"
#include "support/step_until.hpp"
#include "support/temp_dir.hpp"

namespace testsupport {

// The object the menu stand-in builds: tests see that a button led to the menu.
inline constexpr std::string_view kMenuStandIn = "Office";

class TestGame {
public:
    TempDir dir;
    pf::Game game;

    explicit TestGame(const std::string& label = "game") : dir(label), game(dir.file("prefs.sqlite")) {
        register_level_types();
        register_aircraft_types();
        for (const auto& s : scene::kLevelScenes) content::register_level_scene(game, s.name);
        content::set_layer_collisions(game.system<pf::Physics>());  // as the game sets its physics
        game.register_scene(scene::ZORBMENU, [](pf::Game& g) { g.create_object(kMenuStandIn); });
    }
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    // Every level scene builds the level objects, then `extra` (objects a test places on the map).
    void build_level_scenes_with(std::function<void(pf::Game&)> extra) {
        extra_ = std::move(extra);
        for (const auto& s : scene::kLevelScenes)
            game.register_scene(s.name, [this](pf::Game& g) {
                content::build_level_objects(g);
                if (extra_) extra_(g);
            });
    }

    // Loads a scene now; a scene that does not load fails the test.
    void load(std::string_view scene_name = scene::AREA2) {
        ASSERT_TRUE(game.load_scene_now(scene_name)) << scene_name;
    }
    pf::PrefStore& store() { return game.prefs(); }
    // For tests that time other things in game seconds from the first frame.
    void skip_slow_start() { content::skip_slow_start(game); }

    // Steps frames until `seconds` of game time have passed.
    void step_game_seconds(double seconds) {
        const double until = game.time().time + seconds;
        while (game.time().time < until - 1e-9) game.step_frame();
    }
    // Steps frames until `done` holds or `limit` seconds of game time have passed (see
    // testsupport::step_until); false when it never held.
    bool step_until(const std::function<bool()>& done, double limit, const std::function<void()>& after_frame = {}) {
        return testsupport::step_until(game, done, limit, kFrame, after_frame);
    }

    // Taps a UI object at its centre, as a finger would, and runs the frames the tap takes.
    void tap_ui(std::string_view name) {
        pf::InputAction a;
        a.kind = pf::InputAction::Kind::TapObject;
        a.time = game.time().time;
        a.target = std::string(name);
        game.system<pf::Input>().script(a);
        game.step_frames(3);
    }

    // Objects found by name while active (the bomber's parts are gone from lookups once the
    // statistics view deactivated the bomber: keep a handle from before).
    pf::Object* object(std::string_view name) const { return game.find(name); }
    // Root objects of that name (weapons and explosions are created at the root).
    std::vector<pf::Object*> roots_named(std::string_view name) const {
        std::vector<pf::Object*> roots, out;
        game.roots(roots);
        for (pf::Object* r : roots)
            if (r->name() == name) out.push_back(r);
        return out;
    }
    // The component C of the active object of that name; a missing object or component fails the
    // test with both names (rather than a null dereference).
    template <class C>
    C& component(std::string_view object_name) const {
        pf::Object* o = game.find(object_name);
        C* c = o ? o->get_component<C>() : nullptr;
        if (!c) throw std::runtime_error("no " + std::string(o ? "component on " : "active object ") +
                                         std::string(object_name));
        return *c;
    }
    // The text of a UI text found by name (active objects only).
    std::string text_of(std::string_view name) const {
        pf::Object* o = game.find(name);
        const pf::Text* t = o ? o->get_component<pf::Text>() : nullptr;
        return t ? t->text : std::string("<no text>");
    }

    // The level state and its object pool, the bomber's fuel and health, the cameras' switchboard.
    LevelPointControl& level() const { return component<LevelPointControl>(obj::LevelControl); }
    ObjectPool& pool() const { return component<ObjectPool>(obj::LevelControl); }
    PlayerHealthFuel& health() const { return component<PlayerHealthFuel>(obj::TargetPlayer); }
    CameraControl& cameras() const { return component<CameraControl>(obj::Bombdrop); }

    static constexpr double kFrame = 0.02;

private:
    std::function<void(pf::Game&)> extra_;
};

}  // namespace testsupport
