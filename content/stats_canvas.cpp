#include "content/stats_canvas.hpp"

#include <string>

#include "contract/SceneContract.hpp"
#include "level/CountDelay.hpp"
#include "level/StatsControl.hpp"
#include "level/Typeouttext.hpp"
#include "platform/core/game.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content {

namespace n = stats_names;

namespace {

pf::Object* ui_object(pf::Game& game, std::string_view name, pf::Object* parent, pf::Vec2 at, pf::Vec2 size) {
    pf::Object* o = game.create_object(name, parent);
    o->set_layer(layer::UI);
    auto* rect = o->add_component<pf::RectTransform>();
    rect->anchored_position = at;
    rect->size_delta = size;
    return o;
}

pf::Text* ui_text(pf::Game& game, std::string_view name, pf::Object* parent, pf::Vec2 at, pf::Vec2 size,
                  int font_size = 18, pf::TextAlign align = pf::TextAlign::MiddleCenter,
                  pf::Vec4 colour = pf::Vec4(1.0f)) {
    auto* t = ui_object(game, name, parent, at, size)->add_component<pf::Text>();
    t->font_size = font_size;
    t->alignment = align;
    t->color = colour;
    return t;
}

pf::Image* ui_image(pf::Game& game, std::string_view name, pf::Object* parent, pf::Vec2 at, pf::Vec2 size,
                    std::string_view sprite, pf::Vec4 colour = pf::Vec4(1.0f)) {
    auto* image = ui_object(game, name, parent, at, size)->add_component<pf::Image>();
    image->sprite = std::string(sprite);
    image->color = colour;
    return image;
}

pf::Object* button(pf::Game& game, std::string_view name, pf::Object* parent, pf::Vec2 at, std::string_view label,
                   pf::Object& target, std::string_view method) {
    pf::Object* o = ui_object(game, name, parent, at, {200, 48});
    auto* image = o->add_component<pf::Image>();
    image->sprite = "Button";
    image->color = {0.2f, 0.3f, 0.45f, 1.0f};
    o->add_component<pf::Button>()->on_click.add(target, method);
    ui_text(game, std::string(name) + "Label", o, {0, 0}, {200, 48}, 22)->text = std::string(label);
    return o;
}

const pf::Vec4 kHeadline{1.0f, 0.85f, 0.3f, 1.0f};
const pf::Vec4 kCaption{0.7f, 0.75f, 0.8f, 1.0f};

}  // namespace

// The screen on the 1280 x 720 canvas, positions from its centre: the reason with the rank badge at
// the top, the stars, the six big numbers with their captions; on the left the statistics text, on
// the right the targets, the crates, the ammunition text and the damage counter; the buttons below.
void build_stats_canvas(pf::Game& game, pf::Object& canvas) {
    auto* stats = canvas.get_component<StatsControl>();
    if (!stats) stats = canvas.add_component<StatsControl>();
    pf::Object* root = &canvas;

    // A dark backdrop over the whole view, so the screen reads over whatever the camera shows.
    pf::Image* backdrop = ui_image(game, n::Backdrop, root, {0, 0}, {0, 0}, "Panel", {0.05f, 0.07f, 0.1f, 1.0f});
    auto* backdrop_rt = backdrop->object().get_component<pf::RectTransform>();
    backdrop_rt->anchor_min = {0.0f, 0.0f};
    backdrop_rt->anchor_max = {1.0f, 1.0f};

    pf::Text* reason = ui_text(game, n::ReasonLevelEndText, root, {0, 312}, {900, 50}, 34, pf::TextAlign::MiddleCenter, kHeadline);
    // The capture stopwatch's time line (rich text) between the stars and the numbers, written in
    // capture areas only.
    ui_text(game, n::CaptureTime, root, {0, 236}, {700, 20}, 18, pf::TextAlign::MiddleCenter, kHeadline);
    reason->bold = true;
    stats->ReasonLevelEndText = reason;
    stats->RANKim = ui_image(game, n::RANKim, root, {-560, 300}, {72, 72}, "", {0.85f, 0.7f, 0.3f, 1.0f});

    for (int i = 1; i <= n::kStars; ++i)
        stats->ENDstarsTotal.emplace_back(
            &ui_image(game, std::string(n::Star) + std::to_string(i), root, {-288.0f + 36.0f * float(i), 262}, {30, 30},
                      "Star", {1.0f, 0.85f, 0.2f, 1.0f})
                 ->object());

    // The six big numbers; each is a count-up box that counts to the number written into it.
    StatsControl::TextLink StatsControl::*numbers[] = {&StatsControl::TextAircraftNo,  &StatsControl::TextServiceMenNo,
                                                       &StatsControl::TextCivilianNo,  &StatsControl::TextMilitaryNo,
                                                       &StatsControl::TextCarTruckNo,  &StatsControl::TextTurretsNo};
    pf::Handle<pf::Object> StatsControl::*boxes[] = {&StatsControl::CountBox1, &StatsControl::CountBox2,
                                                     &StatsControl::CountBox3, &StatsControl::CountBox4,
                                                     &StatsControl::CountBox5, &StatsControl::CountBox6};
    for (std::size_t i = 0; i < n::kCountBoxes.size(); ++i) {
        const float x = -475.0f + 190.0f * float(i);
        pf::Text* number = ui_text(game, n::kCountBoxes[i], root, {x, 200}, {170, 46}, 36);
        number->text = "0";
        ui_text(game, std::string(n::kCountBoxes[i]) + "Caption", root, {x, 166}, {170, 22}, 14,
                pf::TextAlign::MiddleCenter, kCaption)
            ->text = std::string(StatsControl::kBigNumberCaptions[i]);
        auto* count = number->object().add_component<CountDelay>();
        count->CountUpText = number;
        count->DelayTimer = 0.2f * float(i);
        count->set_enabled(false);  // enabled by the screen once its number is written
        stats->*numbers[i] = number;
        stats->*boxes[i] = &number->object();
    }

    // Left: the statistics text. Both columns receive the whole text; with no clipping in the UI they
    // stand on the same spot and read as one column.
    for (std::string_view name : {n::SmallstatsLeft, n::SmallstatsRight}) {
        pf::Text* t = ui_text(game, name, root, {-330, -30}, {560, 330}, 14, pf::TextAlign::UpperLeft);
        t->object().add_component<Typeouttext>();
        (name == n::SmallstatsLeft ? stats->SmallstatsLeft : stats->SmallstatsRight) = &t->object();
    }

    // Right: the mission targets, the crates and the ammunition used.
    pf::Object* targets = ui_object(game, obj::OtherTargets, root, {330, 100}, {560, 100});
    const auto line = [&](std::string_view name, float y) {
        return ui_text(game, name, targets, {0, y}, {560, 24}, 16, pf::TextAlign::MiddleLeft);
    };
    stats->TargetsAlltext = line(n::TargetsAlltext, 36);
    stats->TargetsAlltextSubCopy = line(n::TargetsAlltextSubCopy, 12);
    stats->TargetsAlltextSubCopy->color = kHeadline;
    stats->RescueAlltext = line(n::RescueAlltext, -12);
    stats->BuildingsAlltext = line(n::BuildingsAlltext, -36);

    pf::Text* crates = ui_text(game, n::CrateCount, root, {330, 14}, {560, 52}, 20, pf::TextAlign::MiddleLeft);
    crates->rich_text = true;
    stats->CrateCount = crates;
    stats->CrateContets = ui_text(game, n::CrateContets, root, {330, -24}, {560, 26}, 16, pf::TextAlign::MiddleLeft, kCaption);

    pf::Text* ammo = ui_text(game, obj::RZstatsMain, root, {330, -92}, {560, 90}, 14, pf::TextAlign::UpperLeft);
    ammo->object().add_component<Typeouttext>();

    // The damage counter in its filling circle.
    ui_text(game, n::EconomyCaption, root, {330, -160}, {560, 24}, 16, pf::TextAlign::MiddleLeft, kCaption)->text =
        std::string(StatsControl::kEconomyCaption) + " $";
    pf::Image* circle = ui_image(game, n::EconomyCostcircle, root, {500, -220}, {110, 110}, "Circle",
                                 {0.85f, 0.25f, 0.15f, 0.9f});
    circle->type = pf::Image::Type::Filled;
    circle->fill_method = pf::Image::FillMethod::Radial360;
    circle->fill_amount = 0.0f;
    stats->EconomyCostcircle = circle;
    pf::Text* economy = ui_text(game, n::TextNoEconomyCost, root, {300, -220}, {240, 40}, 28, pf::TextAlign::MiddleLeft);
    economy->text = "0";
    stats->TextNoEconomyCost = economy;

    pf::Text* notice = ui_text(game, n::StatsInacurate, root, {0, -262}, {700, 26}, 16, pf::TextAlign::MiddleCenter,
                               {1.0f, 0.4f, 0.3f, 1.0f});
    notice->text = "STATISTICS MAY BE INACCURATE";
    stats->StatsInacurate = &notice->object();

    button(game, n::BackButton, root, {-120, -316}, "MENU", canvas, "BackToMenuPlz");
    button(game, obj::RestartButton, root, {120, -316}, "RESTART", canvas, "RestartLevelnow");
}

}  // namespace content
