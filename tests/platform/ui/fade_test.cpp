// Cross-fades of a UI element's alpha, in game time and in real time, under a slowed time scale.
#include <gtest/gtest.h>

#include "platform/ui/ui.hpp"
#include "platform/ui/ui_fixture.hpp"

namespace {

struct FadeCase {
    const char* what;
    bool real_time;
    double real_seconds;  // stepped at time scale 0.1
    float expect_alpha;
};

// A fade from 1 to 0 over 1 s with the time scale at 0.1: in game time it needs 10 s of real time,
// in real time 1 s.
const FadeCase kFades[] = {
    {"game time, 0.5 s real", false, 0.5, 0.95f},
    {"game time, 5 s real", false, 5.0, 0.5f},
    {"game time, 10 s real", false, 10.0, 0.0f},
    {"real time, 0.5 s real", true, 0.5, 0.5f},
    {"real time, 1 s real", true, 1.0, 0.0f},
    {"real time, 3 s real", true, 3.0, 0.0f},
};

TEST(UiFade, CrossFadeAtTimeScaleOneTenth) {
    for (const FadeCase& c : kFades) {
        SCOPED_TRACE(c.what);
        testutil::UiScene ui;
        auto* text = ui.element("Label", 100, 100, 200, 40)->add_component<pf::Text>();
        ui.game.step_frame();  // the text has had its first frame
        ui.game.set_time_scale(0.1);
        text->cross_fade_alpha(0.0f, 1.0, c.real_time);
        EXPECT_FLOAT_EQ(text->alpha(), 1.0f);  // a fade starts from where the alpha is
        ui.game.step_seconds(c.real_seconds);
        EXPECT_NEAR(text->alpha(), c.expect_alpha, 1e-3f);
        EXPECT_EQ(text->fading(), c.expect_alpha > 0.0f);
        EXPECT_NEAR(text->drawn_color().w, text->color.w * text->alpha(), 1e-6f);
    }
}

TEST(UiFade, ZeroDurationAndRetargeting) {
    testutil::UiScene ui;
    auto* img = ui.element("Img", 100, 100, 50, 50)->add_component<pf::Image>();
    ui.game.step_frame();
    img->cross_fade_alpha(0.25f, 0.0, false);
    EXPECT_FLOAT_EQ(img->alpha(), 0.25f);
    img->cross_fade_alpha(1.0f, 1.0, false);
    ui.game.step_seconds(0.5);
    EXPECT_NEAR(img->alpha(), 0.625f, 1e-3f);
    // A new fade starts from the current alpha.
    img->cross_fade_alpha(0.0f, 0.5, false);
    ui.game.step_seconds(0.2);
    EXPECT_NEAR(img->alpha(), 0.375f, 1e-3f);
    // At time scale 0 a game-time fade holds.
    ui.game.set_time_scale(0.0);
    ui.game.step_seconds(1.0);
    EXPECT_NEAR(img->alpha(), 0.375f, 1e-3f);
}

}  // namespace
