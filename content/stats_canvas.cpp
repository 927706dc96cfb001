#include "content/stats_canvas.hpp"

#include <string>

#include "level/CountDelay.hpp"
#include "level/SceneContract.hpp"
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
    auto* rect = o->add_component<pf::RectTransform>();
    rect->anchored_position = at;
    rect->size_delta = size;
    return o;
}

pf::Text* ui_text(pf::Game& game, std::string_view name, pf::Object* parent, pf::Vec2 at, pf::Vec2 size,
                  int font_size = 18) {
    auto* t = ui_object(game, name, parent, at, size)->add_component<pf::Text>();
    t->font_size = font_size;
    t->color = pf::Vec4(1.0f);
    return t;
}

pf::Image* ui_image(pf::Game& game, std::string_view name, pf::Object* parent, pf::Vec2 at, pf::Vec2 size,
                    std::string_view sprite) {
    auto* image = ui_object(game, name, parent, at, size)->add_component<pf::Image>();
    image->sprite = std::string(sprite);
    return image;
}

pf::Object* button(pf::Game& game, std::string_view name, pf::Object* parent, pf::Vec2 at, std::string_view label,
                   pf::Object& target, std::string_view method) {
    pf::Object* o = ui_object(game, name, parent, at, {160, 40});
    o->add_component<pf::Image>()->sprite = "Button";
    o->add_component<pf::Button>()->on_click.add(target, method);
    ui_text(game, std::string(name) + "Label", o, {0, 0}, {160, 40}, 20)->text = std::string(label);
    return o;
}

}  // namespace

void build_stats_canvas(pf::Game& game, pf::Object& canvas) {
    auto* stats = canvas.get_component<StatsControl>();
    if (!stats) stats = canvas.add_component<StatsControl>();
    pf::Object* root = &canvas;

    stats->ReasonLevelEndText = ui_text(game, n::ReasonLevelEndText, root, {0, 270}, {700, 40}, 30);
    stats->RANKim = ui_image(game, n::RANKim, root, {-340, 250}, {80, 80}, "Rank0");

    for (int i = 1; i <= n::kStars; ++i)
        stats->ENDstarsTotal.emplace_back(
            &ui_image(game, std::string(n::Star) + std::to_string(i), root, {-300.0f + 40.0f * float(i), 210}, {36, 36},
                      "Star")
                 ->object());

    // The six big numbers; each is a count-up box that counts to the number written into it.
    StatsControl::TextLink StatsControl::*numbers[] = {&StatsControl::TextAircraftNo,  &StatsControl::TextServiceMenNo,
                                                       &StatsControl::TextCivilianNo,  &StatsControl::TextMilitaryNo,
                                                       &StatsControl::TextCarTruckNo,  &StatsControl::TextTurretsNo};
    pf::Handle<pf::Object> StatsControl::*boxes[] = {&StatsControl::CountBox1, &StatsControl::CountBox2,
                                                     &StatsControl::CountBox3, &StatsControl::CountBox4,
                                                     &StatsControl::CountBox5, &StatsControl::CountBox6};
    for (std::size_t i = 0; i < n::kCountBoxes.size(); ++i) {
        pf::Text* number = ui_text(game, n::kCountBoxes[i], root, {-300.0f + 120.0f * float(i), 150}, {110, 50}, 36);
        number->text = "0";
        auto* count = number->object().add_component<CountDelay>();
        count->CountUpText = number;
        count->DelayTimer = 0.2f * float(i);
        count->set_enabled(false);  // enabled by the screen once its number is written
        stats->*numbers[i] = number;
        stats->*boxes[i] = &number->object();
    }

    pf::Object* targets = ui_object(game, obj::OtherTargets, root, {0, 80}, {700, 100});
    stats->TargetsAlltext = ui_text(game, n::TargetsAlltext, targets, {0, 30}, {700, 24});
    stats->TargetsAlltextSubCopy = ui_text(game, n::TargetsAlltextSubCopy, targets, {0, 8}, {700, 24});
    stats->RescueAlltext = ui_text(game, n::RescueAlltext, targets, {0, -14}, {700, 24});
    stats->BuildingsAlltext = ui_text(game, n::BuildingsAlltext, targets, {0, -36}, {700, 24});

    pf::Text* crates = ui_text(game, n::CrateCount, root, {-200, 20}, {300, 50});
    crates->rich_text = true;
    stats->CrateCount = crates;
    stats->CrateContets = ui_text(game, n::CrateContets, root, {150, 20}, {300, 30});

    // The typed-out texts: ammunition, and the statistics text in two columns (each receives the whole
    // text; the layout shows the left and right halves).
    for (std::string_view name : {obj::RZstatsMain, n::SmallstatsLeft, n::SmallstatsRight}) {
        const float x = name == obj::RZstatsMain ? 0.0f : name == n::SmallstatsLeft ? -200.0f : 200.0f;
        const float y = name == obj::RZstatsMain ? -40.0f : -170.0f;
        pf::Text* t = ui_text(game, name, root, {x, y}, {380, name == obj::RZstatsMain ? 80.0f : 200.0f}, 14);
        t->object().add_component<Typeouttext>();
        if (name == n::SmallstatsLeft) stats->SmallstatsLeft = &t->object();
        if (name == n::SmallstatsRight) stats->SmallstatsRight = &t->object();
    }

    pf::Text* economy = ui_text(game, n::TextNoEconomyCost, root, {300, 20}, {160, 40}, 26);
    economy->text = "0";
    stats->TextNoEconomyCost = economy;
    pf::Image* circle = ui_image(game, n::EconomyCostcircle, root, {300, 20}, {120, 120}, "Circle");
    circle->type = pf::Image::Type::Filled;
    circle->fill_method = pf::Image::FillMethod::Radial360;
    circle->fill_amount = 0.0f;
    stats->EconomyCostcircle = circle;

    pf::Text* notice = ui_text(game, n::StatsInacurate, root, {0, -250}, {700, 30}, 16);
    notice->text = "STATISTICS MAY BE INACCURATE";
    stats->StatsInacurate = &notice->object();

    button(game, n::BackButton, root, {-100, -280}, "MENU", canvas, "BackToMenuPlz");
    button(game, obj::RestartButton, root, {100, -280}, "RESTART", canvas, "RestartLevelnow");
}

}  // namespace content
