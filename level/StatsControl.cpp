/*
 * Fills the end-of-level statistics screen from LevelPointControl. FindStats is the main entry: it
 * has the level finish its figures, copies them here, scores the stars, writes the texts and
 * finally publishes the same results as a list of strings. Two things go on after it returns: the
 * ShowStars routine reveals the stars, and on_physics_step runs the damage counter while counting
 * is set, until StopCount clears it. The constant tables near the top hold the score bands,
 * bonuses and field links, so most changes to scoring or layout are made there.
 */
#include "level/StatsControl.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "contract/LevelEndReasons.hpp"
#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "level/AreaTakeOver.hpp"
#include "level/CountDelay.hpp"
#include "level/LevelPointControl.hpp"
#include "level/Typeouttext.hpp"
#include "platform/core/game.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/host/level_end.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace {

// Points the economic damage (whole units) adds to the star score: the first row whose upper bound
// the cost does not exceed.
struct EconomyBand {
    std::int64_t up_to;
    int points;
};
// Bounds are inclusive and must stay in ascending order, since the first fitting row wins. A cost
// of 10'000 gives 10 points and 10'001 gives 20. Anything above 155'550'000 reaches the last row
// and gives 0.
constexpr std::array<EconomyBand, 11> kEconomyBands{{
    {3'999, 0},
    {10'000, 10},
    {15'000, 20},
    {22'000, 30},
    {30'000, 40},
    {44'000, 50},
    {66'000, 60},
    {88'000, 70},
    {100'000, 80},
    {155'550'000, 90},
    {std::numeric_limits<std::int64_t>::max(), 0},
}};

// Bonuses of the star score: a figure of the level at or above a threshold adds points. Promotion
// points appear twice (10 and 5 more).
struct StarBonus {
    double (*figure)(const LevelPointControl&);
    double at_least;
    int points;
};
// Each row is judged by itself and the points add up. With 200 promotion points both SPECIALcount
// rows match, giving 15 together; 199 gives nothing. All nine rows together are worth 75.
constexpr std::array<StarBonus, 9> kStarBonuses{{
    {[](const LevelPointControl& l) { return double(l.Casulties); }, 40, 10},
    {[](const LevelPointControl& l) { return double(l.CreatsEmpty); }, 20, 10},
    {[](const LevelPointControl& l) { return double(l.WindowsDestroyed); }, 40, 10},
    {[](const LevelPointControl& l) { return double(l.TOTALGunammoAA); }, 500, 10},
    {[](const LevelPointControl& l) { return double(l.TOTALGunammoCennter); }, 1000, 10},
    {[](const LevelPointControl& l) { return double(l.SPECIALcount); }, 200, 10},
    {[](const LevelPointControl& l) { return double(l.ALLtargets); }, 2, 5},
    {[](const LevelPointControl& l) { return double(l.ALLRescues); }, 2, 5},
    {[](const LevelPointControl& l) { return double(l.SPECIALcount); }, 200, 5},
}};

// Together these make the star at index i (from 0) light when the score is above 5 + 10 * i. A
// score of exactly 5 starts at 170, which is not below the threshold, so no star lights.
constexpr float kStarThreshold = 170.0f;  // MaxNumberStar2
constexpr float kStarBase = 175.0f;       // MaxNumberStar starts at this − the score
constexpr float kStarStep = 10.0f;

// The six big numbers and the counter each shows.
struct BigNumber {
    std::string_view name;
    StatsControl::TextLink StatsControl::*text;
    float LevelPointControl::*counter;
};
// The order matters beyond the screen: publish pairs row i with kBigNumberCaptions[i], so moving a
// row here without its caption would mislabel the figures.
constexpr std::array<BigNumber, 6> kBigNumbers{{
    {"TextAircraftNo", &StatsControl::TextAircraftNo, &LevelPointControl::AirCraftcounter},
    {"TextServiceMenNo", &StatsControl::TextServiceMenNo, &LevelPointControl::CasultiescounterMIL},
    {"TextCivilianNo", &StatsControl::TextCivilianNo, &LevelPointControl::CasultiescounterCIV},
    {"TextMilitaryNo", &StatsControl::TextMilitaryNo, &LevelPointControl::MilitaryUnits},
    {"TextCarTruckNo", &StatsControl::TextCarTruckNo, &LevelPointControl::CARtruckcounter},
    {"TextTurretsNo", &StatsControl::TextTurretsNo, &LevelPointControl::TurretDestroyed},
}};

// The count-up boxes, enabled in this order.
constexpr std::array<StatsControl::ObjectLink StatsControl::*, 6> kCountBoxes{
    &StatsControl::CountBox1, &StatsControl::CountBox2,
    &StatsControl::CountBox3, &StatsControl::CountBox4,
    &StatsControl::CountBox5, &StatsControl::CountBox6,
};

// The links a scene sets, by field name.
struct TextField {
    std::string_view name;
    StatsControl::TextLink StatsControl::*link;
};
// These names are the keys under which describe registers the fields, so a renamed entry no longer
// matches data stored under the old name.
constexpr TextField kTextFields[] = {
    {"TextAircraftNo", &StatsControl::TextAircraftNo},
    {"TextServiceMenNo", &StatsControl::TextServiceMenNo},
    {"TextCivilianNo", &StatsControl::TextCivilianNo},
    {"TextMilitaryNo", &StatsControl::TextMilitaryNo},
    {"TextCarTruckNo", &StatsControl::TextCarTruckNo},
    {"TextTurretsNo", &StatsControl::TextTurretsNo},
    {"TargetsAlltext", &StatsControl::TargetsAlltext},
    {"TargetsAlltextSubCopy", &StatsControl::TargetsAlltextSubCopy},
    {"RescueAlltext", &StatsControl::RescueAlltext},
    {"BuildingsAlltext", &StatsControl::BuildingsAlltext},
    {"CrateCount", &StatsControl::CrateCount},
    {"CrateContets", &StatsControl::CrateContets},
    {"ReasonLevelEndText", &StatsControl::ReasonLevelEndText},
    {"TextNoEconomyCost", &StatsControl::TextNoEconomyCost},
};
struct ObjectField {
    std::string_view name;
    StatsControl::ObjectLink StatsControl::*link;
};
constexpr ObjectField kObjectFields[] = {
    {"SmallstatsLeft", &StatsControl::SmallstatsLeft},
    {"SmallstatsRight", &StatsControl::SmallstatsRight},
    {"StatsInacurate", &StatsControl::StatsInacurate},
    {"CountBox1", &StatsControl::CountBox1},
    {"CountBox2", &StatsControl::CountBox2},
    {"CountBox3", &StatsControl::CountBox3},
    {"CountBox4", &StatsControl::CountBox4},
    {"CountBox5", &StatsControl::CountBox5},
    {"CountBox6", &StatsControl::CountBox6},
};

constexpr std::string_view kAllTargetsTaken = "ALL TARGERS TAKEN OUT ON MAP, NICELY DONE!";
constexpr std::string_view kNoGold = "NO GOLD FOUND";

std::string text_of(float v) { return pf::format_number(double(v)); }

// Writes a linked text; an unlinked one is skipped.
void show(const StatsControl& self, const StatsControl::TextLink& link, std::string_view field, std::string text) {
    // The field name serves only the report for an unlinked text. The string is taken by value and
    // moved in, so callers can pass temporaries cheaply.
    if (pf::Text* t = link.get())
        t->text = std::move(text);
    else
        self.missing(field);
}

void set_active(const StatsControl::ObjectLink& link, bool on) {
    if (pf::Object* o = link.get()) o->set_active(on);
}

}  // namespace

void StatsControl::describe(pf::TypeBuilder<StatsControl>& t) {
    t.method("FindStats", &StatsControl::FindStats)
        .method("BackToMenuPlz", &StatsControl::BackToMenuPlz)
        .method("RestartLevelnow", &StatsControl::RestartLevelnow)
        .method("StopCount", &StatsControl::StopCount);
    // The links are registered from the tables, so a new text or object link needs a row there and
    // no extra line here.
    for (const TextField& f : kTextFields) t.field(f.name, pf::field(f.link));
    for (const ObjectField& f : kObjectFields) t.field(f.name, pf::field(f.link));
    t.field("RANKim", pf::field(&StatsControl::RANKim))
        .field("EconomyCostcircle", pf::field(&StatsControl::EconomyCostcircle))
        .field("ENDstarsTotal", pf::field(&StatsControl::ENDstarsTotal));
}

int StatsControl::economy_points(std::int64_t cost) {
    for (const EconomyBand& b : kEconomyBands)
        if (cost <= b.up_to) return b.points;
    // Not reached while the last band's bound is the largest 64-bit value; it gives the function a
    // result on every path.
    return 0;
}

// Adds the level's own ENDSTARcount, the damage points and the bonuses. A base of 10 with a cost
// of 12'000 (20 points) and 40 windows destroyed (10 points) scores 40.
float StatsControl::star_score(const LevelPointControl& level, std::int64_t cost) {
    float score = static_cast<float>(level.ENDSTARcount) + static_cast<float>(economy_points(cost));
    for (const StarBonus& b : kStarBonuses)
        if (b.figure(level) >= b.at_least) score += static_cast<float>(b.points);
    return score;
}

// Counts lit stars by the same rule light_stars applies to the images, so the two must change
// together. With a score of 40 the value runs 135, 145, 155, 165, each below 170, and stops at
// 175: four stars light, given at least four. Once the test fails the value no longer moves, so
// the remaining stars stay dark too.
std::size_t StatsControl::lit_stars(float score, std::size_t stars) {
    float max_number = kStarBase - score;
    std::size_t lit = 0;
    for (std::size_t i = 0; i < stars; ++i) {
        if (max_number < kStarThreshold) {
            ++lit;
            max_number += kStarStep;
        }
    }
    return lit;
}

void StatsControl::on_create() {
    set_active(StatsInacurate, false);
    // These three are found by name and kept as handles, because FindStats needs them again later.
    OtherTargets = find(obj::OtherTargets);
    RZstatsAmmos = find(obj::RZstatsMain);
    RestartButton = find(obj::RestartButton);
    // The restart button belongs to the nuclear ending only (FindStats shows it there); found while
    // the canvas first shows, it is put away until then.
    set_active(RestartButton, false);
}

void StatsControl::FindStats() {
    // 1. The level state's final pass saves the results and builds the texts.
    LevelPointControl* level = level_state(*this);
    // Without a level state nothing is shown, counted or published.
    if (!level) return;
    counting = true;
    // The flag must be set before UpdateStats so that this pass runs as the final one. Everything
    // below reads figures and texts this call may change, so it has to stay first.
    level->FinalStatsCheck = true;
    level->UpdateStats();

    // 2.-3. Totals, the star base, the rank badge and the damage in whole units.
    AllTragets = level->ALLtargets;
    AllRescue = level->ALLRescues;
    AllBuildings = level->ALLbuildings;
    ENDSTARcountFinal = static_cast<float>(level->ENDSTARcount);
    if (pf::Image* rank = RANKim.get()) {
        const pf::Object* badge = level->RANKIMAGEmain.get();
        // A missing badge object and a badge without an image are treated alike: the screen keeps
        // the sprite it already has.
        if (const pf::Image* picture = badge ? badge->get_component<pf::Image>() : nullptr)
            rank->sprite = picture->sprite;
        else
            missing("rank badge image of the level");
    } else {
        missing("RANKim");
    }
    // Dropping the fraction first decides borderline bands: 3999.9 becomes 3999 and earns 0
    // points, where the unrounded value would pass the first bound.
    EconomyCost = pf::to_int64_clamped(std::trunc(double(level->EconomyCost)));

    // 4. The capture stopwatch stops and writes its line.
    if (auto* capture = level->object().get_component<AreaTakeOver>()) {
        capture->Count = false;
        capture->CheckResults();
    }

    // 5.-7. The star score, which stars light, and the routine that shows them one by one.
    ENDSTARcountFinal = star_score(*level, EconomyCost);
    // Runs before the routine starts, because it hides the stars that ShowStars then reveals.
    light_stars();
    start_routine(ShowStars());

    // 8. The big numbers.
    for (const BigNumber& n : kBigNumbers) show(*this, this->*n.text, n.name, text_of(level->*n.counter));

    // 9. The typed-out texts: ammunition, and the statistics text in both columns.
    ALLstatsSmall = level->STATSsmallcopy;
    RZstatsAmmo = level->STATSRZcopy;
    // Pairs each target with a pointer to its message. The pointers refer to the two members
    // filled just above, and both small columns share one text.
    const std::pair<const ObjectLink*, const std::string*> typed[] = {
        {&RZstatsAmmos, &RZstatsAmmo}, {&SmallstatsLeft, &ALLstatsSmall}, {&SmallstatsRight, &ALLstatsSmall}};
    for (const auto& [link, message] : typed) {
        pf::Object* o = link->get();
        pf::Text* t = o ? o->get_component<pf::Text>() : nullptr;
        auto* typer = o ? o->get_component<Typeouttext>() : nullptr;
        // Both components are needed; an incomplete target is reported by name if the object
        // exists, and the loop carries on with the next.
        if (!t || !typer) {
            missing(o ? "typed text \"" + o->name() + "\"" : std::string("a statistics text"));
            continue;
        }
        // The full message is placed in the text before typing starts, so that StartTypeing finds
        // it there.
        t->text = *message;
        typer->StartTypeing();
    }

    // 10. The damage counter runs for a fixed time.
    invoke(&StatsControl::StopCount, kCountingTime);

    // 11.-12. Mission targets.
    EnabledTragets = level->TargetsKilled;
    EnabledRescue = level->TargetsRescued;
    PlayerControledBuildings = level->TargetControled;
    set_active(OtherTargets, true);
    show(*this, TargetsAlltext, "TargetsAlltext", text_of(EnabledTragets) + " of " + text_of(AllTragets) + " targets killed");
    if (EnabledTragets == AllTragets) show(*this, TargetsAlltextSubCopy, "TargetsAlltextSubCopy", std::string(kAllTargetsTaken));
    show(*this, RescueAlltext, "RescueAlltext", text_of(EnabledRescue) + " of " + text_of(AllRescue) + " targets rescued");
    show(*this, BuildingsAlltext, "BuildingsAlltext",
         text_of(PlayerControledBuildings) + " of " + text_of(AllBuildings) + " Buildings controled");

    // 13. Crates.
    show(*this, CrateCount, "CrateCount",
         "<size=46>" + text_of(level->CreatsDestroyed) + "</size><size=26> CRATES DESTROYED</size>");
    // An empty list of crate contents is replaced by the fixed message, so the line is not left
    // blank.
    show(*this, CrateContets, "CrateContets", level->FoundinCrates.empty() ? std::string(kNoGold) : level->FoundinCrates);

    // 14. The reason; the nuclear ending adds the notice and the restart button.
    ReasonLevelEnd = level->ReasonLevelEnd;
    show(*this, ReasonLevelEndText, "ReasonLevelEndText", ReasonLevelEnd);
    // The reason is matched by its text, so wording unknown to find_level_end shows as it is but
    // brings neither notice nor button.
    if (const LevelEndReason* reason = find_level_end(ReasonLevelEnd); reason && reason->nuclear_notice) {
        set_active(StatsInacurate, true);
        set_active(RestartButton, true);
    }

    // 15. The count-up boxes read the numbers just written.
    for (std::size_t i = 0; i < kCountBoxes.size(); ++i) {
        pf::Object* box = (this->*kCountBoxes[i]).get();
        auto* count = box ? box->get_component<CountDelay>() : nullptr;
        if (count)
            count->set_enabled(true);
        else
            missing("CountDelay of CountBox" + std::to_string(i + 1));
    }

    // Comes last because publish reads several lines back from the text components written above.
    publish(*level);
}

// Builds the report in display order: reason, captioned big numbers, mission and crate lines,
// typed texts, damage. The typed texts come from the stored strings, not from the screen, where
// typing may still be under way.
void StatsControl::publish(const LevelPointControl& level) const {
    std::vector<std::string> texts{ReasonLevelEnd};
    for (std::size_t i = 0; i < kBigNumbers.size(); ++i)
        texts.push_back(std::string(kBigNumberCaptions[i]) + ": " + text_of(level.*kBigNumbers[i].counter));
    // Unlinked or empty texts are left out, so the report's length varies and a line cannot be
    // found by a fixed index.
    for (const TextLink* t : {&TargetsAlltext, &TargetsAlltextSubCopy, &RescueAlltext, &BuildingsAlltext, &CrateCount,
                              &CrateContets})
        if (const pf::Text* text = t->get(); text && !text->text.empty()) texts.push_back(text->text);
    texts.push_back(RZstatsAmmo);
    texts.push_back(ALLstatsSmall);
    // Uses the final cost rather than the running counter, which has only begun to climb at this
    // point.
    texts.push_back(std::string(kEconomyCaption) + ": " + pf::format_number(EconomyCost));
    game().system<pf::LevelEndReport>().publish(std::move(texts));
}

// Decides which star images are enabled and hides every linked star object. Being lit and being
// revealed are separate: ShowStars later activates dark stars too, but their disabled image draws
// nothing.
void StatsControl::light_stars() {
    MaxNumberStar2 = kStarThreshold;
    MaxNumberStar = kStarBase - ENDSTARcountFinal;
    for (const ObjectLink& link : ENDstarsTotal) {
        pf::Object* star = link.get();
        // An empty link is skipped without using up a step, so the next linked star is judged by
        // the same value.
        if (!star) continue;
        if (auto* image = star->get_component<pf::Image>()) {
            const bool lit = MaxNumberStar < MaxNumberStar2;
            image->set_enabled(lit);
            // Only a lit star raises the value; ten points of score therefore buy one more star.
            if (lit) MaxNumberStar += kStarStep;
        } else {
            missing("image of star \"" + star->name() + "\"");
        }
        star->set_active(false);
    }
}

pf::Routine StatsControl::ShowStars() {
    for (std::size_t i = 0; i < ENDstarsTotal.size(); ++i) {
        // The pause comes before each star, including the first, and an empty link still costs its
        // pause.
        co_await pf::wait(kStarPause);
        if (pf::Object* star = ENDstarsTotal[i].get()) star->set_active(true);
    }
}

void StatsControl::on_physics_step() {
    if (!counting) return;
    // Each step adds a share of what is still missing, so the number climbs fast at first and
    // slows near the end. The + 1 keeps it moving when the share rounds down to 0.
    Addamout = (EconomyCost - EconomyCostcounter) / kCounterSteps + 1;
    // Also guards the division below: with the counter at 0, a cost of 0 fails this test and the
    // percentage is not computed.
    if (EconomyCostcounter < EconomyCost) {
        EconomyCostcounter += Addamout;
        show(*this, TextNoEconomyCost, "TextNoEconomyCost", pf::format_number(EconomyCostcounter));
        EconomyPercent = static_cast<float>(double(EconomyCostcounter) / double(EconomyCost));
        if (pf::Image* circle = EconomyCostcircle.get())
            circle->fill_amount = EconomyPercent;
        else
            missing("EconomyCostcircle");
    }
}

// Freezes the counter and its circle wherever they are; it does not jump to the final cost.
void StatsControl::StopCount() { counting = false; }

// The preference is written before the scene load, so it is already set when the menu scene
// starts.
void StatsControl::BackToMenuPlz() {
    prefs::write(prefs(), keys::BankTrigger, flag::TRIGGER_TRIGGER);
    game().load_scene(scene::ZORBMENU);
}

// Restarts by loading the active scene again, whichever level that is.
void StatsControl::RestartLevelnow() { game().load_scene(game().active_scene()); }
