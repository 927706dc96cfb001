// Touches on the UI: a tap on a button calls its bound method and is marked as over the UI, so a world
// ray skips it; the topmost element takes the touch; input fields and scrollbars take touches too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui.hpp"
#include "platform/ui/ui_fixture.hpp"

namespace {

// A method target for buttons.
struct ClickTarget : pf::Component {
    int fired = 0;
    int other = 0;
    void Fire() { ++fired; }
    void Other() { ++other; }
    // The strings given here are the names that the tests pass to on_click.add, so they must match
    // letter for letter; a name that isn't listed ends in the unknown-method error tested below.
    static void describe(pf::TypeBuilder<ClickTarget>& t) {
        t.method("Fire", &ClickTarget::Fire);
        t.method("Other", &ClickTarget::Other);
    }
};

// What a game component that casts world rays from touches does: it skips touches over the UI.
struct WorldTapper : pf::Component {
    std::vector<pf::Vec2> rays;
    // Taking just the Began phase gives one ray per touch instead of one for each frame it is
    // held. It also means that over_ui must already be right in a touch's first frame.
    void on_frame() override {
        auto& in = game().system<pf::Input>();
        for (const pf::Touch& t : in.touches())
            if (t.phase == pf::TouchPhase::Began && !t.over_ui) rays.push_back(t.position);
    }
};

// Sets up one button bound to target->Fire and a WorldTapper beside it, so a test can see which
// side took a touch: fired counts the button's calls, rays holds what reached the world.
class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name registered here is the class name that the unknown-method test binds with and
        // expects in the log.
        pf::register_type<ClickTarget>("ClickTarget");
        target = ui.game.create_object("Target")->add_component<ClickTarget>();
        tapper = ui.game.create_object("World")->add_component<WorldTapper>();
        // The scene's screen and reference resolution are both 1280 x 720, so canvas units here
        // are the same numbers as touch pixels.
        pf::Object* b = ui.element("FireButton", 640, 100, 200, 80);  // 540..740 x 60..140
        b->add_component<pf::Image>();
        button = b->add_component<pf::Button>();
        button->on_click.add(*target, "Fire");
        ui.game.step_frame();
    }
    // Scripts the tap for the current game time, then runs three frames, which cover both press
    // and release: when tap returns, the click has been delivered and the counters can be
    // compared.
    void tap(float x, float y) {
        pf::InputAction a;
        a.kind = pf::InputAction::Kind::Tap;
        a.time = ui.game.time().time;
        a.position = {x, y};
        ui.input().script(a);
        ui.game.step_frames(3);
    }
    testutil::UiScene ui;
    // These pointers are borrowed: the objects belong to ui.game. Once a test destroys the
    // target's object, target must not be read again.
    ClickTarget* target = nullptr;
    WorldTapper* tapper = nullptr;
    pf::Button* button = nullptr;
};

TEST_F(EventSystemTest, TapOnButtonCallsItsMethodAndIsSkippedByWorldRays) {
    tap(640, 100);
    EXPECT_EQ(target->fired, 1);
    EXPECT_EQ(button->click_count(), 1u);
    EXPECT_TRUE(tapper->rays.empty());
    // Beside the button the touch is the world's.
    tap(100, 400);
    EXPECT_EQ(target->fired, 1);
    // Fatal on purpose, because the next line reads rays[0].
    ASSERT_EQ(tapper->rays.size(), 1u);
    EXPECT_EQ(tapper->rays[0], pf::Vec2(100, 400));
}

// Checks the mark in the same frame as the press. Were it set a frame later, WorldTapper would see
// a Began touch not yet over the UI and cast a ray through the button.
TEST_F(EventSystemTest, TouchIsMarkedOverUiFromItsFirstFrame) {
    ui.input().push_touch_down(3, {600, 90});
    ui.game.step_frame();
    // Stops the test here if the touch is missing, as the next line dereferences the result.
    ASSERT_NE(ui.input().find_touch(3), nullptr);
    EXPECT_EQ(ui.input().find_touch(3)->phase, pf::TouchPhase::Began);
    EXPECT_TRUE(ui.input().touch_over_ui(3));
    EXPECT_EQ(target->fired, 0);  // clicks come on release
    ui.input().push_touch_up(3, {600, 90});
    ui.game.step_frame();
    EXPECT_EQ(target->fired, 1);
}

// One touch that goes down at one point, moves to another and is released there, with the number
// of clicks expected.
struct PressCase {
    const char* what;
    pf::Vec2 down, up;
    bool interactable;
    int fired;
    // The mark expected right after the press, before the move; where the touch ends has no part
    // in it.
    bool over_ui;
};

// The button covers 540..740 x 60..140, so (600, 100) and (700, 120) are inside and (900, 400) is
// outside. In the last row the press is inside, yet over_ui is false: a button that isn't
// interactable leaves the touch to the world.
const PressCase kPresses[] = {
    {"released inside", {600, 100}, {700, 120}, true, 1, true},
    {"dragged off before release", {600, 100}, {900, 400}, true, 0, true},
    {"began outside, released inside", {900, 400}, {600, 100}, true, 0, false},
    {"not interactable", {600, 100}, {600, 100}, false, 0, false},
};

TEST_F(EventSystemTest, PressesClickOnlyWhenTheyBeginAndEndOnAnInteractableButton) {
    for (const PressCase& c : kPresses) {
        SCOPED_TRACE(c.what);
        // The rows share one scene, so the count and the interactable flag are set afresh for
        // each.
        target->fired = 0;
        button->interactable = c.interactable;
        ui.input().push_touch_down(1, c.down);
        ui.game.step_frame();
        EXPECT_EQ(ui.input().touch_over_ui(1), c.over_ui);
        // Gives the touch a frame at its new place before it is released there.
        ui.input().push_touch_move(1, c.up);
        ui.game.step_frame();
        ui.input().push_touch_up(1, c.up);
        // The next row presses with touch id 1 again, so this release gets two frames to be worked
        // off first.
        ui.game.step_frames(2);
        EXPECT_EQ(target->fired, c.fired);
    }
}

// Two buttons share the centre (640, 100) on different canvases, and the canvases' sorting_order
// decides which one is called. The two counters tell them apart: Fire for the scene's button,
// Other for the one added here.
TEST_F(EventSystemTest, TopmostCanvasTakesTheTouch) {
    // A second canvas over the first with a button at the same place.
    pf::Object* top = ui.game.create_object("TopCanvas");
    auto* c = top->add_component<pf::Canvas>();
    c->reference_resolution = {1280, 720};
    // 5 puts this canvas above the scene's own, and the later -1 puts it below, so the scene's
    // canvas has to keep an order between the two.
    c->sorting_order = 5;
    pf::Object* b2 = ui.element("OtherButton", 640, 100, 100, 100, top);
    auto* other = b2->add_component<pf::Button>();
    other->on_click.add(*target, "Other");
    ui.game.step_frame();
    // This object has no Image; the button component itself is what the hit test returns.
    EXPECT_EQ(ui.events().hit_test({640, 100}), other);
    tap(640, 100);
    EXPECT_EQ(target->other, 1);
    EXPECT_EQ(target->fired, 0);
    // Lowered below the first canvas, it loses the touch.
    c->sorting_order = -1;
    tap(640, 100);
    // The other counter stays at 1 here, which is why the last tap is expected to bring it to 2.
    EXPECT_EQ(target->fired, 1);
    // A disabled canvas takes nothing.
    ui.canvas->set_enabled(false);
    tap(640, 100);
    // With the upper canvas disabled the touch falls through to the lowered one.
    EXPECT_EQ(target->other, 2);
}

// Aims a scripted tap by object name instead of by position, then repeats it with a name that
// doesn't exist, which must end in a log entry carrying that name.
TEST_F(EventSystemTest, ScriptedTapOnUiObjectByName) {
    pf::InputAction a;
    a.kind = pf::InputAction::Kind::TapObject;
    a.time = ui.game.time().time;
    a.target = "FireButton";
    ui.input().script(a);
    ui.game.step_frames(3);
    EXPECT_EQ(target->fired, 1);
    pf::LogCapture log;
    a.target = "NoSuchButton";
    // The clock has moved on by three frames since the first tap, so the reused action needs a new
    // time.
    a.time = ui.game.time().time;
    ui.input().script(a);
    ui.game.step_frames(3);
    EXPECT_TRUE(log.contains("NoSuchButton"));
}

TEST_F(EventSystemTest, UnknownMethodIsAnErrorNamingClassAndMethod) {
    // Without this, the Fire binding from SetUp would still run and fired would be 1.
    button->on_click.clear();
    button->on_click.add(target->object(), "Fier", "ClickTarget");
    // Capture starts after the binding was added, so the error it finds comes from the click and
    // not from add.
    pf::LogCapture log;
    tap(640, 100);
    EXPECT_TRUE(log.contains("Unknown method \"Fier\" of class ClickTarget")) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_EQ(target->fired, 0);
    // A destroyed target is skipped.
    button->on_click.clear();
    button->on_click.add(*target, "Fire");
    // Destroys the object while the button still holds a binding to it; the frame that follows
    // lets the removal take effect before the tap.
    ui.game.destroy(&target->object());
    ui.game.step_frame();
    tap(640, 100);
    // click_count counts clicks, not successful calls: the one with the unknown method and the one
    // with the destroyed target make 2.
    EXPECT_EQ(button->click_count(), 2u);
}

// Follows one edit from focus to end. The target's counters serve the field's events here: fired
// counts value changes, other counts ended edits.
TEST_F(EventSystemTest, InputFieldTakesTapsAndText) {
    pf::Object* f = ui.element("NameField", 640, 500, 300, 40);
    auto* field = f->add_component<pf::InputField>();
    auto* shown = ui.game.create_object("Typed", f)->add_component<pf::Text>();
    auto* placeholder = ui.game.create_object("Placeholder", f)->add_component<pf::Text>();
    field->text_component = shown;
    field->placeholder = placeholder;
    field->character_limit = 5;
    field->on_value_changed.add(*target, "Fire");
    field->on_end_edit.add(*target, "Other");
    ui.game.step_frame();
    EXPECT_TRUE(placeholder->enabled());

    field->type_text("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    // The field covers 490..790 x 480..520, well away from the fire button, so this tap doesn't
    // disturb the fired count.
    tap(640, 500);
    EXPECT_TRUE(field->focused());
    EXPECT_EQ(ui.events().focused_input(), field);
    field->type_text("Zoë");
    // "Zoë" uses 3 of the 5 characters, which leaves room for "Ör". In UTF-8 "Zoë" is already 4
    // bytes, so a cut at 5 bytes would split the "Ö".
    field->type_text("Örn!!");  // cut at 5 characters, not bytes
    EXPECT_EQ(field->text(), "ZoëÖr");
    EXPECT_EQ(shown->text, "ZoëÖr");
    EXPECT_FALSE(placeholder->enabled());
    // One event for each type_text call that changed the text, not one per character; the call
    // made without focus raised none.
    EXPECT_EQ(target->fired, 2);
    field->backspace();
    EXPECT_EQ(field->text(), "ZoëÖ");
    // A tap elsewhere ends the edit.
    tap(100, 300);
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(target->other, 1);
    // False keeps on_value_changed quiet: backspace took fired from 2 to 3, and it is still 3
    // below. The placeholder returns all the same, because the field is empty.
    field->set_text("", false);
    EXPECT_TRUE(placeholder->enabled());
    EXPECT_EQ(target->fired, 3);
}

TEST_F(EventSystemTest, ScrollbarFollowsADrag) {
    pf::Object* s = ui.element("Scroll", 1200, 360, 20, 400);  // 1190..1210 x 160..560
    auto* bar = s->add_component<pf::Scrollbar>();
    bar->direction = pf::Scrollbar::Direction::BottomToTop;
    bar->set_size(0.25f);  // handle 100 px: the centre travels 210..510
    bar->on_value_changed.add(*target, "Fire");
    ui.game.step_frame();
    ui.input().push_touch_down(2, {1200, 210});
    ui.game.step_frame();
    // The press lands where the handle's centre already is, so the value stays 0 and no change
    // event is raised.
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    ui.input().push_touch_move(2, {1200, 360});
    ui.game.step_frame();
    // The position within the centre's travel gives the value: (360 - 210) / 300 = 0.5.
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
    ui.input().push_touch_move(2, {1200, 900});
    ui.game.step_frame();
    // The touch is now far above the bar's end at 560, but the drag goes on and the value is held
    // at 1.
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_EQ(target->fired, 2);
    // NaN has no place in 0..1, and a range check alone can let it through since comparisons with
    // it are false. The old value must stay.
    bar->set_value(std::nanf(""));
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
}

}  // namespace
