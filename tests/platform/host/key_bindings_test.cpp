// Keys standing in for touches: a zone key holds a touch, a button key taps a UI object.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/host/key_bindings.hpp"
#include "platform/ui/ui_fixture.hpp"

namespace {

using pf::Key;
using pf::KeyBindings;

// Gives each test a fresh UI scene with one button, "Fire", and a count of its clicks. GoogleTest
// builds a new fixture per test, so neither bindings nor clicks carry over. The listener captures
// this, which holds because the scene is a member and goes with the fixture.
class KeyBindingsTest : public ::testing::Test {
protected:
    KeyBindingsTest() {
        pf::Object* fire = ui.element("Fire", 640.0f, 100.0f, 200.0f, 80.0f);
        fire->add_component<pf::Image>();
        fire->add_component<pf::Button>()->on_click.add_listener([this] { ++clicks; });
    }
    KeyBindings& keys() { return ui.game.system<KeyBindings>(); }
    pf::Input& input() { return ui.input(); }

    testutil::UiScene ui;
    int clicks = 0;
};

TEST_F(KeyBindingsTest, ZoneKeyHoldsATouchAtItsScreenPointWhileHeld) {
    ASSERT_TRUE(keys().bind_touch_zone(Key::Left, {0.1f, 0.25f}));
    // The binding picks its own touch id here, so the test has to ask for it.
    const int id = keys().find(Key::Left)->touch_id;
    input().push_key(Key::Left, true);
    // The key is seen in the first frame and its touch begins in the second; with one frame there
    // would be no touch yet, with three it would be past Began.
    ui.game.step_frames(2);
    const pf::Touch* t = input().find_touch(id);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, pf::TouchPhase::Began);
    // The zone is given in fractions of the screen, here 1280 x 720: 0.1 * 1280 = 128 and 0.25 *
    // 720 = 180.
    EXPECT_EQ(t->position, pf::Vec2(128.0f, 180.0f));
    ui.game.step_frames(5);
    ASSERT_NE(input().find_touch(id), nullptr) << "held as long as the key";

    input().push_key(Key::Left, false);
    // The release takes the same two frames to show; the Ended touch stays listed for that frame
    // and is gone in the next.
    ui.game.step_frames(2);
    t = input().find_touch(id);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, pf::TouchPhase::Ended);
    ui.game.step_frames(1);
    EXPECT_EQ(input().find_touch(id), nullptr);
}

// A zone given on a 16:9 screen keeps its place from the centre in units of the screen's height: the
// same as plain fractions on 16:9, beyond the edge of a narrower screen, inside a wider one.
TEST_F(KeyBindingsTest, ZoneKeyGivenOnAScreenShapePointsTheSameWayOnAnyOther) {
    const float aspect = 16.0f / 9.0f;
    ASSERT_TRUE(keys().bind_touch_zone(Key::A, {0.05f, 0.5f}, pf::KeyBindings::kOwnTouch, aspect));
    const int id = keys().find(Key::A)->touch_id;
    // 0.05 is 0.45 left of centre, and 0.45 * 16 / 9 = 0.8 screen heights. That puts x at 960 -
    // 864 = 96 on the first screen, 400 - 480 = -80 on the second, off its left edge, and 1280 -
    // 864 = 416 on the third.
    for (const auto& [w, h] : {std::pair{1920.0f, 1080.0f}, std::pair{800.0f, 600.0f}, std::pair{2560.0f, 1080.0f}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        input().set_screen_size(w, h);
        input().push_key(Key::A, true);
        ui.game.step_frames(2);
        const pf::Touch* t = input().find_touch(id);
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR((t->position.x - w * 0.5f) / h, -0.45f * aspect, 1e-5f);
        EXPECT_FLOAT_EQ(t->position.y, h * 0.5f);
        input().push_key(Key::A, false);
        // Two frames bring the touch to Ended and the third removes it, so the next screen starts
        // with a new touch.
        ui.game.step_frames(3);
    }
    input().set_screen_size(1920.0f, 1080.0f);
    input().push_key(Key::A, true);
    ui.game.step_frames(2);
    EXPECT_NEAR(input().find_touch(id)->position.x, 96.0f, 1e-3f) << "on 16:9, the plain fraction";
}

TEST_F(KeyBindingsTest, ZoneKeysSharingThePrimaryPointerHoldItAtTheLastPressedPoint) {
    ASSERT_TRUE(keys().bind_touch_zone(Key::Left, {0.1f, 0.5f}, 0));
    ASSERT_TRUE(keys().bind_touch_zone(Key::Right, {0.9f, 0.5f}, 0));
    // A touch id that cannot be used is refused through the return value.
    EXPECT_FALSE(keys().bind_touch_zone(Key::Up, {0.5f, 0.5f}, -7));
    const pf::Vec2 left{128.0f, 360.0f}, right{1152.0f, 360.0f};
    input().push_key(Key::Left, true);
    ui.game.step_frames(2);
    ASSERT_TRUE(input().mouse_held()) << "touch 0 is the primary pointer";
    EXPECT_EQ(input().mouse_position(), left);
    input().push_key(Key::Right, true);
    ui.game.step_frames(2);
    EXPECT_TRUE(input().mouse_held());
    EXPECT_EQ(input().mouse_position(), right);
    // Letting go of the newer key must not end the shared touch while the older key is down; the
    // touch goes back to the older key's point.
    input().push_key(Key::Right, false);
    ui.game.step_frames(2);
    EXPECT_TRUE(input().mouse_held()) << "Left is still held";
    EXPECT_EQ(input().mouse_position(), left);
    input().push_key(Key::Left, false);
    ui.game.step_frames(3);
    EXPECT_FALSE(input().mouse_held());
    EXPECT_EQ(input().touch_count(), 0);
}

TEST_F(KeyBindingsTest, AButtonListTapsTheFirstObjectThatIsThere) {
    EXPECT_FALSE(keys().bind_buttons(Key::Space, {}));
    // No object has the first name, so the tap falls through to "Fire", and the missing one is
    // passed over without a log line.
    ASSERT_TRUE(keys().bind_buttons(Key::Space, {"HiddenInThisView", "Fire"}));
    pf::LogCapture cap;
    input().push_key(Key::Space, true);
    // Press and release arrive before the same frame, and must still add up to one whole tap.
    input().push_key(Key::Space, false);
    ui.game.step_frames(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(cap.count("no UI object"), 0u);
}

TEST_F(KeyBindingsTest, ButtonKeyTapsTheNamedUiObject) {
    ASSERT_TRUE(keys().bind_button(Key::Space, "Fire"));
    std::vector<pf::InputAction> script;
    // The parser returns an error text or nothing, so false means the script was read. The key is
    // due at 0.1 s, in frame 5 of 0.02 s, which leaves 15 frames for the tap to finish.
    ASSERT_FALSE(pf::parse_input_script("0.1 key Space\n", script));
    input().script(script);
    ui.game.step_frames(20);
    EXPECT_EQ(clicks, 1);
}

TEST_F(KeyBindingsTest, RebindingKeepsOneBindingAndAKeyWithoutItsButtonDoesNothingSilently) {
    EXPECT_FALSE(keys().bind_button(Key::None, "Fire"));
    keys().bind_touch_zone(Key::B, {0.5f, 0.5f});
    keys().bind_button(Key::B, "NoSuchButton");
    // The second bind replaces the first for that key, even though the two are of different kinds.
    ASSERT_EQ(keys().bindings().size(), 1u);
    EXPECT_EQ(keys().find(Key::B)->kind, pf::KeyBinding::Kind::Button);

    pf::LogCapture cap;
    // Two rounds, because neither the first press nor a repeated one may log the missing name.
    for (int i = 0; i < 2; ++i) {
        input().push_key(Key::B, true);
        input().push_key(Key::B, false);
        ui.game.step_frames(4);
    }
    EXPECT_EQ(cap.count("NoSuchButton"), 0u);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
