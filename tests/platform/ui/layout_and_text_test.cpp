// UI layout against the reference resolution, and text markup read only where a text opts in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui.hpp"
#include "platform/ui/ui_fixture.hpp"

namespace {

// One RectTransform setup, the screen it is laid out on and the rectangle expected.
struct RectCase {
    const char* what;
    float screen_w, screen_h;
    // Anchors and pivot are fractions; pos and size are canvas units. Size is added to the span
    // between the anchors, so a stretched element uses negative numbers as margins: 1280 - 40 =
    // 1240 wide.
    pf::Vec2 anchor_min, anchor_max, pivot, pos, size;
    // The y axis points up and x, y is the lower-left corner. For the top-left row the upper edge
    // is at 720 - 20 = 700, so y is 700 - 40 = 660.
    pf::Rect expect;  // pixels
};

// Reference resolution 1280 x 720, match 0.5.
const RectCase kRects[] = {
    {"centre, same size as reference", 1280, 720, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
    {"top-left corner, pivot top-left", 1280, 720, {0, 1}, {0, 1}, {0, 1}, {20, -20}, {300, 40}, {20, 660, 300, 40}},
    {"stretched with margins", 1280, 720, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
    {"double screen scales by 2", 2560, 1440, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {240, 80}, {1040, 80, 480, 160}},
    {"wider screen: blended scale", 2560, 720, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 100}, {14.142136f, 14.142136f, 141.42136f, 141.42136f}},
    {"right edge, pivot right", 1280, 720, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {200, 100}, {1070, 310, 200, 100}},
};

// The blended row shows how match 0.5 works: the width ratio is 2560 / 1280 = 2, the height ratio
// 720 / 720 = 1, and the scale is their geometric mean, 1.4142, not the average 1.5. So 10 units
// become 14.142 pixels.
TEST(UiLayout, ScreenRectsFollowAnchorsPivotAndScale) {
    for (const RectCase& c : kRects) {
        SCOPED_TRACE(c.what);
        testutil::UiScene ui;
        // Built by hand because ui.element fixes the anchors at the lower-left corner and the
        // pivot at the centre, which are the values to vary here.
        pf::Object* o = ui.game.create_object("E", ui.canvas_obj);
        auto* rt = o->add_component<pf::RectTransform>();
        rt->anchor_min = c.anchor_min;
        rt->anchor_max = c.anchor_max;
        rt->pivot = c.pivot;
        rt->anchored_position = c.pos;
        rt->size_delta = c.size;
        pf::Rect r = rt->screen_rect(c.screen_w, c.screen_h);
        EXPECT_NEAR(r.x, c.expect.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expect.y, 1e-3f);
        EXPECT_NEAR(r.w, c.expect.w, 1e-3f);
        EXPECT_NEAR(r.h, c.expect.h, 1e-3f);
    }
}

// The label's anchors span its parent, not the canvas: 400 - 20 = 380 wide and 200 - 20 = 180
// high. The margin is split evenly, so the left edge is 440 + 10 = 450.
TEST(UiLayout, ChildrenLayOutInsideTheirParent) {
    testutil::UiScene ui;
    pf::Object* panel = ui.element("Panel", 640, 360, 400, 200);  // 440..840 x 260..460
    pf::Object* label = ui.game.create_object("Label", panel);
    auto* rt = label->add_component<pf::RectTransform>();
    rt->anchor_min = {0, 0};
    rt->anchor_max = {1, 1};
    rt->size_delta = {-20, -20};
    pf::Rect r = rt->screen_rect(1280, 720);
    EXPECT_NEAR(r.x, 450.0f, 1e-3f);
    EXPECT_NEAR(r.y, 270.0f, 1e-3f);
    EXPECT_NEAR(r.w, 380.0f, 1e-3f);
    EXPECT_NEAR(r.h, 180.0f, 1e-3f);
}

// The three vectors run in parallel, one entry per expected run, and must have equal lengths
// because the test reads them with one index.
struct MarkupCase {
    const char* text;
    bool rich;
    std::vector<std::string> runs;  // texts of the runs
    // 14 is the size of a text that sets none itself.
    std::vector<int> sizes;
    std::vector<bool> bold;
};

// Tags nest and a closing tag restores the style outside it: in the fourth row B keeps size 20
// after the bold ends, and C is back at 14. Markup that can't be read, such as a stray closing
// tag, a size that is no number or an unknown tag, stays in the text as written and starts no new
// run. A tag left open holds to the end.
const MarkupCase kMarkup[] = {
    {"Kills <size=40>12</size>", false, {"Kills <size=40>12</size>"}, {14}, {false}},
    {"Kills <size=40>12</size>", true, {"Kills ", "12"}, {14, 40}, {false, false}},
    {"<b>Bold</b> and <i>it</i>", true, {"Bold", " and ", "it"}, {14, 14, 14}, {true, false, false}},
    {"<size=20><b>A</b>B</size>C", true, {"A", "B", "C"}, {20, 20, 14}, {true, false, false}},
    {"a < b </b> <size=x>c", true, {"a < b </b> <size=x>c"}, {14}, {false}},
    {"<unknown>tag", true, {"<unknown>tag"}, {14}, {false}},
    {"open <b>to the end", true, {"open ", "to the end"}, {14, 14}, {false, true}},
};

TEST(UiText, MarkupIsReadOnlyWhereTheTextOptsIn) {
    for (const MarkupCase& c : kMarkup) {
        SCOPED_TRACE(c.text);
        testutil::UiScene ui;
        auto* t = ui.element("T", 0, 0, 100, 30)->add_component<pf::Text>();
        t->text = c.text;
        t->rich_text = c.rich;
        auto runs = t->runs();
        // Fatal, so that the loop can't index past the expected vectors.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i]);
            EXPECT_EQ(runs[i].style.size, c.sizes[i]);
            EXPECT_EQ(runs[i].style.bold, c.bold[i]);
        }
    }
}

// Colours come as hex digits with an optional alpha pair or as a name: 80 in hex is 128, giving an
// alpha of 128 / 255, about 0.5.
TEST(UiText, ColourMarkupAndShownText) {
    testutil::UiScene ui;
    auto* t = ui.element("T", 0, 0, 100, 30)->add_component<pf::Text>();
    t->text = "<color=#ff000080>red</color><color=yellow>y</color>";
    t->rich_text = true;
    auto runs = t->runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].style.color, pf::Vec4(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(runs[1].style.color, pf::Vec4(1.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(t->shown_text(), "redy");
    // Runs and shown text are worked out from the flag when asked for, so flipping it is enough to
    // bring the tags back.
    t->rich_text = false;
    EXPECT_EQ(t->shown_text(), t->text);
}

}  // namespace
