// Input phases over frames from scripted and host input, the mouse as touch 0, keys, and input scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"

namespace {

using Phase = pf::TouchPhase;
// Stands outside the phases used here, so that "no touch" can sit in an expected list beside real
// phases.
constexpr Phase None = static_cast<Phase>(-1);  // no touch of that id this frame

Phase phase_of(const pf::Input& in, int id) {
    const pf::Touch* t = in.find_touch(id);
    return t ? t->phase : None;
}

// One scripted run for one touch id. The frames list has to reach past the script's last action,
// since the test also expects the script to be done when the list ends.
struct PhaseCase {
    const char* what;
    std::string script;
    int touch;
    std::vector<Phase> frames;  // the touch's phase in frames 1, 2, 3 ...
};

// Frames are 0.02 s of game time; frame n runs at t = 0.02 n.
const PhaseCase kPhases[] = {
    {"down, hold, up", "0.02 down 10 10\n0.08 up 10 10\n", 0,
     {Phase::Began, Phase::Stationary, Phase::Stationary, Phase::Ended, None}},
    {"down and up in one frame", "0.02 down 10 10\n0.02 up 10 10\n", 0, {Phase::Began, Phase::Ended, None}},
    {"tap", "0.04 tap 5 5\n", 0, {None, Phase::Began, Phase::Ended, None}},
    {"moves", "0.02 down 0 0 2\n0.04 move 5 0 2\n0.08 move 9 0 2\n0.10 up 9 0 2\n", 2,
     {Phase::Began, Phase::Moved, Phase::Stationary, Phase::Moved, Phase::Ended, None}},
    {"between frames", "0.03 down 1 1\n0.05 up 1 1\n", 0, {None, Phase::Began, Phase::Ended, None}},
    {"held longer", "0.03 down 1 1\n0.07 up 1 1\n", 0, {None, Phase::Began, Phase::Stationary, Phase::Ended, None}},
};

// An action takes effect in the first frame whose time has reached it: 0.03 falls after frame 1
// (0.02), so it acts in frame 2 (0.04), and 0.05 acts in frame 3 (0.06). Where down and up are due
// in the same frame, the up waits for the next one, so that Began is seen for a whole frame.
TEST(InputPhases, ScriptedTouchesAdvanceOncePerFrame) {
    for (const PhaseCase& c : kPhases) {
        SCOPED_TRACE(c.what);
        pf::Game game;
        auto& in = game.system<pf::Input>();
        std::vector<pf::InputAction> actions;
        ASSERT_FALSE(pf::parse_input_script(c.script, actions).has_value());
        in.script(actions);
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            game.step_frame();
            // Compared as ints so that a failure prints a plain number, with -1 for no touch.
            EXPECT_EQ(static_cast<int>(phase_of(in, c.touch)), static_cast<int>(c.frames[f])) << "frame " << f + 1;
        }
        EXPECT_TRUE(in.script_done());
    }
}

TEST(InputPhases, TouchZeroIsTheMouse) {
    pf::Game game;
    auto& in = game.system<pf::Input>();
    in.push_mouse_button(pf::MouseButton::Left, true, {30, 40});
    game.step_frame();
    EXPECT_TRUE(in.mouse_pressed());
    EXPECT_TRUE(in.mouse_held());
    EXPECT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).id, 0);
    EXPECT_EQ(in.touch(0).phase, Phase::Began);
    in.push_mouse_move({35, 45});
    game.step_frame();
    EXPECT_FALSE(in.mouse_pressed());
    EXPECT_EQ(in.touch(0).phase, Phase::Moved);
    // The delta is the step since the last frame: (35, 45) - (30, 40).
    EXPECT_EQ(in.touch(0).delta, pf::Vec2(5, 5));
    EXPECT_EQ(in.mouse_position(), pf::Vec2(35, 45));
    in.push_mouse_button(pf::MouseButton::Left, false, {35, 45});
    game.step_frame();
    EXPECT_TRUE(in.mouse_released());
    // In the frame of the release the button already counts as not held, while touch 0 is still
    // listed as Ended; it leaves the list one frame later.
    EXPECT_FALSE(in.mouse_held());
    EXPECT_EQ(in.touch(0).phase, Phase::Ended);
    game.step_frame();
    EXPECT_EQ(in.touch_count(), 0);
    // A touch 0 from a touch screen drives the mouse state just the same.
    in.push_touch_down(0, {7, 8});
    game.step_frame();
    EXPECT_TRUE(in.mouse_held());
    EXPECT_EQ(in.mouse_position(), pf::Vec2(7, 8));
    // The right button is only a button.
    in.push_mouse_button(pf::MouseButton::Right, true, {1, 1});
    game.step_frame();
    EXPECT_TRUE(in.mouse_pressed(pf::MouseButton::Right));
    // The one touch is touch 0, still down from above; a right button that made touches would
    // bring the count to 2.
    EXPECT_EQ(in.touch_count(), 1);
}

TEST(InputPhases, KeysArePressedHeldAndReleased) {
    pf::Game game;
    auto& in = game.system<pf::Input>();
    std::vector<pf::InputAction> actions;
    // "key" is a press and a release in one action, "keydown" and "keyup" are the separate halves.
    // Key names are read without regard to case: "Left" and "left" are the same key.
    ASSERT_FALSE(pf::parse_input_script("0.02 key space\n0.06 keydown Left\n0.10 keyup left\n", actions));
    in.script(actions);
    struct Row {
        bool space_pressed, space_held, space_released, left_held;
    };
    // Left goes down at 0.06, frame 3, and up at 0.10, frame 5, so it is held in frames 3 and 4
    // alone.
    const Row rows[] = {
        {true, true, false, false},   // frame 1
        {false, false, true, false},  // frame 2: the release waited a frame
        {false, false, false, true},  // frame 3
        {false, false, false, true},
        {false, false, false, false},
    };
    for (const Row& r : rows) {
        game.step_frame();
        EXPECT_EQ(in.key_pressed(pf::Key::Space), r.space_pressed);
        EXPECT_EQ(in.key_held(pf::Key::Space), r.space_held);
        EXPECT_EQ(in.key_released(pf::Key::Space), r.space_released);
        EXPECT_EQ(in.key_held(pf::Key::Left), r.left_held);
    }
}

TEST(InputPhases, ActionsByFrameNumberAndUnderTimeScale) {
    pf::Game game;
    auto& in = game.system<pf::Input>();
    pf::InputAction a;
    a.kind = pf::InputAction::Kind::TouchDown;
    // This action is due by frame number: two frames pass with no touch and the third begins it.
    a.frame = 3;
    in.script(a);
    game.step_frames(2);
    EXPECT_EQ(in.touch_count(), 0);
    game.step_frame();
    EXPECT_EQ(phase_of(in, 0), Phase::Began);
    // Timed actions run on the unscaled clock: paused (time scale 0), the script goes on, so a
    // script that pauses the game can resume it.
    pf::InputAction b;
    b.kind = pf::InputAction::Kind::TouchDown;
    b.touch = 4;
    // Three frames have passed, so the real time is 0.06 and the action is due at 0.11. The next
    // frames fall at 0.08, 0.10 and 0.12, and the third of them is the first to reach it.
    b.time = game.time().real_time + 0.05;
    in.script(b);
    game.set_time_scale(0.0);
    game.step_frames(2);
    EXPECT_EQ(phase_of(in, 4), None);
    game.step_frame();
    EXPECT_EQ(phase_of(in, 4), Phase::Began);
    EXPECT_NEAR(game.time().time, 0.06, 1e-9) << "game time stood still";
}

TEST(InputPhases, ScriptPositionsFollowTheScreenSize) {
    // Script text places touches on a 1920 x 1080 screen; on any other screen they land on the same
    // place of the view. Actions made in code keep their pixels.
    for (const auto& [w, h] : {std::pair{1920.0f, 1080.0f}, std::pair{1280.0f, 720.0f}, std::pair{720.0f, 1280.0f}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        pf::Game game;
        auto& in = game.system<pf::Input>();
        in.set_screen_size(w, h);
        std::vector<pf::InputAction> script;
        // (960, 270) is half the width and a quarter of the height of the script screen. Each axis
        // is scaled by itself, so it lands on (640, 180) at 1280 x 720 and on (360, 320) at 720 x
        // 1280.
        ASSERT_FALSE(pf::parse_input_script("0 down 960 270 1\n", script));
        pf::InputAction own;
        own.kind = pf::InputAction::Kind::TouchDown;
        own.touch = 2;
        own.position = {100.0f, 50.0f};
        // Parsed actions and ones made in code may share a list; whether a position is scaled goes
        // with the action, not with the list.
        script.push_back(own);
        in.script(script);
        game.step_frame();
        ASSERT_NE(in.find_touch(1), nullptr);
        EXPECT_FLOAT_EQ(in.find_touch(1)->position.x, w * 0.5f);
        EXPECT_FLOAT_EQ(in.find_touch(1)->position.y, h * 0.25f);
        ASSERT_NE(in.find_touch(2), nullptr);
        EXPECT_EQ(in.find_touch(2)->position, pf::Vec2(100.0f, 50.0f));
    }
}

// A script that must be refused, and a part of the message it must give. Only the part is looked
// for, so the words around it may change.
struct ScriptError {
    const char* text;
    const char* expect;
};

const ScriptError kBadScripts[] = {
    {"abc down 1 2", "line 1"},
    {"0.5", "action is missing"},
    {"# comment\n0.5 jump 1 2", "line 2: unknown action \"jump\""},
    {"0.5 down 1", "takes <x> <y>"},
    {"0.5 down 1 nan", "bad coordinates"},
    {"0.5 key NoKey", "unknown key \"NoKey\""},
    {"0.5 tap-ui", "takes an object name"},
    {"-1 tap 1 1", "line 1"},
    {"0.5 hold-world Box", "takes <seconds held> <object name>"},
    {"0.5 hold-world 0 Box", "takes <seconds held> <object name>"},
    {"0.5 hold-world 2", "takes <seconds held> <object name>"},
    {"0.5 hold-world-below 2 Box", "takes <seconds held> <pixels> <object name>"},
    {"0.5 hold-world-below 2 -5 Box", "takes <seconds held> <pixels> <object name>"},
    {"0.5 hold-world-below 2 100", "takes <seconds held> <pixels> <object name>"},
};

TEST(InputScripts, BadLinesAreNamed) {
    for (const ScriptError& e : kBadScripts) {
        SCOPED_TRACE(e.text);
        std::vector<pf::InputAction> out;
        auto err = pf::parse_input_script(e.text, out);
        ASSERT_TRUE(err.has_value());
        EXPECT_NE(err->find(e.expect), std::string::npos) << *err;
        // A refused line leaves no action behind in the output.
        EXPECT_TRUE(out.empty());
    }
}

TEST(InputScripts, GoodScriptReadsEveryAction) {
    std::vector<pf::InputAction> out;
    // Blank lines are skipped, and a # ends the line even after an action. A target runs to the
    // end of its line: the space inside "Play Button" is kept and the ones after it are dropped.
    auto err = pf::parse_input_script("# demo\n\n1.5 tap-ui Play Button  \n2 key Escape\n2.5 up 3 4 1 # end\n", out);
    ASSERT_FALSE(err.has_value()) << *err;
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, pf::InputAction::Kind::TapObject);
    EXPECT_EQ(out[0].target, "Play Button");
    EXPECT_DOUBLE_EQ(out[0].time, 1.5);
    EXPECT_EQ(out[1].key, pf::Key::Escape);
    EXPECT_EQ(out[2].kind, pf::InputAction::Kind::TouchUp);
    EXPECT_EQ(out[2].touch, 1);
    // The parser keeps the numbers as written. Scaling to the real screen comes later, in the
    // input system, which knows the screen size.
    EXPECT_EQ(out[2].position, pf::Vec2(3, 4));
}

TEST(InputScripts, HoldWorldFollowsAnObjectOnScreenUntilItLetsGo) {
    // A camera looking down +z and an object (no collider) that moves right: the held touch follows
    // its projection every frame for the time held, then ends where it last was.
    pf::Game game;
    auto& in = game.system<pf::Input>();
    in.set_screen_size(1920.0f, 1080.0f);
    pf::Object* cam = game.create_object("Cam");
    auto* camera = cam->add_component<pf::Camera>();
    pf::Object* target = game.create_object("Target Box");
    target->set_position({0.0f, 0.0f, 20.0f});
    std::vector<pf::InputAction> script;
    // The first number is when the hold starts, the second how long it lasts, and the rest of the
    // line is the object's name, spaces included.
    ASSERT_FALSE(pf::parse_input_script("0.02 hold-world 0.1 Target Box\n", script));
    ASSERT_EQ(script.size(), 1u);
    EXPECT_EQ(script[0].kind, pf::InputAction::Kind::HoldWorld);
    EXPECT_DOUBLE_EQ(script[0].hold, 0.1);
    in.script(script);
    std::vector<Phase> phases;
    for (int f = 0; f < 8; ++f) {
        game.step_frame();
        phases.push_back(phase_of(in, 0));
        // The Ended frame is left out: the touch ends where it last was, while the object has
        // already moved on.
        if (const pf::Touch* t = in.find_touch(0); t && t->phase != Phase::Ended) {
            const pf::Vec3 p = camera->world_to_screen_point(target->position());
            EXPECT_NEAR(t->position.x, p.x, 1e-3f) << "frame " << f;
            EXPECT_NEAR(t->position.y, p.y, 1e-3f) << "frame " << f;
        }
        // Moved only after the checks, so the projection above is taken from the same position the
        // frame itself saw.
        target->set_position(target->position() + pf::Vec3(0.5f, 0.0f, 0.0f));
    }
    // Held from 0.02 for 0.1 s, the touch lets go at 0.12, which is frame 6. That leaves Began in
    // frame 1, four frames of Moved, then Ended.
    const std::vector<Phase> expected{Phase::Began, Phase::Moved, Phase::Moved, Phase::Moved, Phase::Moved,
                                      Phase::Ended, None, None};
    EXPECT_EQ(phases, expected);
    EXPECT_TRUE(in.script_done());
}

TEST(InputScripts, AHoldDueInTheFrameTheLastOneLetsGoBeginsItsOwnTouch) {
    // The second hold starts in the frame the first one ends: the touch ends over the left box,
    // begins again a frame later over the right one, follows it, and ends when its own time is up.
    pf::Game game;
    auto& in = game.system<pf::Input>();
    in.set_screen_size(1920.0f, 1080.0f);
    pf::Object* cam = game.create_object("Cam");
    auto* camera = cam->add_component<pf::Camera>();
    game.create_object("Left Box")->set_position({-5.0f, 0.0f, 20.0f});
    pf::Object* right = game.create_object("Right Box");
    right->set_position({5.0f, 0.0f, 20.0f});
    std::vector<pf::InputAction> script;
    // The first hold ends at 0.02 + 0.1 = 0.12, just when the second is due. Both use touch 0,
    // which cannot be Ended and Began in one frame, so the second begins in frame 7. It still lets
    // go at 0.12 + 0.1 = 0.22, frame 11, and so is down for one frame less than the first.
    ASSERT_FALSE(pf::parse_input_script("0.02 hold-world 0.1 Left Box\n0.12 hold-world 0.1 Right Box\n", script));
    in.script(script);
    std::vector<Phase> phases;
    std::vector<bool> on_right;
    for (int f = 0; f < 14; ++f) {
        game.step_frame();
        phases.push_back(phase_of(in, 0));
        const pf::Touch* t = in.find_touch(0);
        // False also when there is no touch, so the list shows both where the touch is and whether
        // it is there.
        on_right.push_back(t && std::abs(t->position.x - camera->world_to_screen_point(right->position()).x) < 1e-3f);
    }
    // The second touch begins a frame after the first ended; its hold time runs from its script time.
    const std::vector<Phase> expected{Phase::Began, Phase::Moved, Phase::Moved, Phase::Moved, Phase::Moved,
                                      Phase::Ended, Phase::Began, Phase::Moved, Phase::Moved, Phase::Moved,
                                      Phase::Ended, None,         None,         None};
    // The boxes stand still, yet the frames in between are Moved: a hold places its touch anew in
    // each frame, and that counts as a move even to the same point.
    EXPECT_EQ(phases, expected);
    // The last true is the Ended frame; the box has not moved, so the touch ends on it.
    const std::vector<bool> right_from_six{false, false, false, false, false, false, true,
                                           true,  true,  true,  true,  false, false, false};
    EXPECT_EQ(on_right, right_from_six);
    EXPECT_TRUE(in.script_done());
}

TEST(InputScripts, HoldWorldBelowKeepsTheTouchUnderTheObjectOnAnyScreenAndNotUnderTheBottomEdge) {
    // The pixels below are those of the 1920 x 1080 script screen, scaled like every script position;
    // an object near the bottom edge keeps the touch on the edge.
    for (const float height : {1080.0f, 540.0f}) {
        SCOPED_TRACE(height);
        pf::Game game;
        auto& in = game.system<pf::Input>();
        // The width follows the height to keep 16:9, 1920 and 960, so both passes show the same
        // view and differ only in scale.
        in.set_screen_size(height * 16.0f / 9.0f, height);
        pf::Object* cam = game.create_object("Cam");
        auto* camera = cam->add_component<pf::Camera>();
        pf::Object* target = game.create_object("Target Box");
        target->set_position({0.0f, 2.0f, 20.0f});
        std::vector<pf::InputAction> script;
        ASSERT_FALSE(pf::parse_input_script("0.02 hold-world-below 0.2 100 Target Box\n", script));
        ASSERT_EQ(script.size(), 1u);
        EXPECT_EQ(script[0].target, "Target Box");
        in.script(script);
        // The hold lasts until 0.22, frame 11, so the touch is down in all six frames and none of
        // the checks is skipped.
        for (int f = 0; f < 6; ++f) {
            game.step_frame();
            if (const pf::Touch* t = in.find_touch(0); t && t->phase != Phase::Ended) {
                const pf::Vec3 p = camera->world_to_screen_point(target->position());
                EXPECT_NEAR(t->position.x, p.x, 1e-3f) << "frame " << f;
                // Screen y grows upwards, so below means a smaller y, and 0 is the bottom edge.
                // The 100 script pixels are 100 on the taller screen and 50 on the one of 540. As
                // the object drops by 3 units a frame, the difference goes below 0 and the touch
                // has to stay at 0.
                EXPECT_NEAR(t->position.y, std::max(p.y - 100.0f * height / 1080.0f, 0.0f), 1e-3f) << "frame " << f;
            }
            target->set_position(target->position() + pf::Vec3(0.0f, -3.0f, 0.0f));  // down to the bottom edge
        }
    }
}

TEST(InputScripts, HoldWorldKeepsToTheEdgeTowardSomethingOffScreenAndNeedsItInTheScene) {
    pf::Game game;
    auto& in = game.system<pf::Input>();
    in.set_screen_size(1920.0f, 1080.0f);
    game.create_object("Cam")->add_component<pf::Camera>();
    // At 100 to the side and 20 ahead, the object is about 79 degrees off the camera's axis, far
    // outside the view.
    game.create_object("Right")->set_position({100.0f, 0.0f, 20.0f});
    std::vector<pf::InputAction> script;
    ASSERT_FALSE(pf::parse_input_script("0 hold-world 1 Right\n", script));
    in.script(script);
    game.step_frame();
    ASSERT_NE(in.find_touch(0), nullptr);
    // The touch is kept on the last pixel column, 1920 - 1, and not at 1920, which would be off
    // the screen. The object is level with the camera, so y stays in the middle, 1080 / 2.
    EXPECT_NEAR(in.find_touch(0)->position.x, 1919.0f, 1e-3f) << "the right edge";
    EXPECT_NEAR(in.find_touch(0)->position.y, 540.0f, 1e-3f);

    // Capturing starts before the second game is made, so the message is caught whenever the hold
    // reports it.
    pf::LogCapture log;
    pf::Game other;
    other.create_object("Cam")->add_component<pf::Camera>();
    script.clear();
    // Reading the script succeeds although no such object exists, as the parser knows nothing of
    // the scene. The missing name comes to light when the script is played: a log line and no
    // touch.
    ASSERT_FALSE(pf::parse_input_script("0 hold-world 1 Nowhere\n", script));
    other.system<pf::Input>().script(script);
    other.step_frames(3);
    EXPECT_EQ(other.system<pf::Input>().find_touch(0), nullptr);
    EXPECT_TRUE(log.contains("Scripted hold: \"Nowhere\" is not in the scene"));
}

}  // namespace
