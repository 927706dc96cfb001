/*
 * Keeps a capture clock that lasts across flights: on_create loads the stored times, each physics
 * step adds to timetaken and stores it, and CheckResults settles the best time once the targets
 * are done. Count gates the clock and is cleared when the captures are found complete. The minutes
 * and seconds shown are derived from timetaken, so split_time must run before clock_text is given
 * them.
 */
#include "level/AreaTakeOver.hpp"

#include <cmath>
#include <cstdio>

#include "contract/PrefKeys.hpp"
#include "platform/core/game.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/text.hpp"

namespace {

// Member pointers in target order, index 0 being TargetName1; describe numbers its field names by
// this order.
constexpr std::array<AreaTakeOver::NameField, AreaTakeOver::kTargets> kTargetNames{
    &AreaTakeOver::TargetName1, &AreaTakeOver::TargetName2,  &AreaTakeOver::TargetName3,  &AreaTakeOver::TargetName4,
    &AreaTakeOver::TargetName5, &AreaTakeOver::TargetName6,  &AreaTakeOver::TargetName7,  &AreaTakeOver::TargetName8,
    &AreaTakeOver::TargetName9, &AreaTakeOver::TargetName10, &AreaTakeOver::TargetName11,
};
constexpr std::string_view kTimeSoFar = "<size=41> TIME SO FAR: </size>";
constexpr std::string_view kBestTime = "<size=41>BEST TIME: </size>";

void show(const AreaTakeOver& self, const pf::Handle<pf::Text>& link, std::string_view field, std::string text) {
    if (pf::Text* t = link.get()) {
        t->text = std::move(text);
        return;
    }
    self.missing("text linked as " + std::string(field));
}
}  // namespace

const std::array<AreaTakeOver::NameField, AreaTakeOver::kTargets>& AreaTakeOver::target_names() { return kTargetNames; }

void AreaTakeOver::describe(pf::TypeBuilder<AreaTakeOver>& t) {
    t.method("CheckResults", &AreaTakeOver::CheckResults);
    for (std::size_t i = 0; i < kTargetNames.size(); ++i)
        t.field("TargetName" + std::to_string(i + 1), pf::field(kTargetNames[i]));
    t.field("timertext", pf::field(&AreaTakeOver::timertext)).field("timertext2", pf::field(&AreaTakeOver::timertext2));
}

std::string AreaTakeOver::clock_text(int m, int s) {
    char two[8];
    // Pads the seconds to two digits: 2 and 5 give "2:05".
    std::snprintf(two, sizeof two, "%02d", s);
    return std::to_string(m) + ":" + two;
}

bool AreaTakeOver::all_captured() const {
    const std::string& scene = game().active_scene();
    for (NameField name : kTargetNames)
        if (!prefs::target_done(prefs(), this->*name, scene)) return false;  // stops at the first open one
    return true;
}

void AreaTakeOver::split_time() {
    // A NaN, infinite or negative time is shown as 0, while timetaken itself stays as it is. For
    // 125.7 s the minutes are floor(2.095) = 2 and the seconds floor(125.7 - 120) = 5.
    const double t = std::isfinite(timetaken) && timetaken > 0.0f ? double(timetaken) : 0.0;
    minutes = pf::to_int_clamped(std::floor(t / 60.0));
    seconds = pf::to_int_clamped(std::floor(t - double(minutes) * 60.0));
}

void AreaTakeOver::on_create() {
    Count = true;
    const float best = prefs::read(prefs(), keys::timetakenBEST_timetakenBEST);
    // A stored 0 is taken as no best time; kNoBestTime then lets the first finished capture pass
    // the BestTime >= timetaken test.
    BestTime = best == 0.0f ? kNoBestTime : best;
    timetaken = prefs::read(prefs(), keys::timetaken_timetaken);
    split_time();
    show(*this, timertext, "timertext", clock_text(minutes, seconds));
    if (all_captured()) Count = false;
}

void AreaTakeOver::on_physics_step() {
    if (!Count) return;
    timetaken += static_cast<float>(time().delta);
    split_time();
    // Stored on every counted step, so the next on_create resumes from the latest total.
    prefs::write(prefs(), keys::timetaken_timetaken, timetaken);
    const std::string clock = clock_text(minutes, seconds);
    show(*this, timertext, "timertext", clock);
    show(*this, timertext2, "timertext2", clock);
}

void AreaTakeOver::CheckResults() {
    split_time();
    const std::string clock = clock_text(minutes, seconds);
    show(*this, timertext2, "timertext2", std::string(kTimeSoFar) + clock);
    if (!all_captured()) return;
    Count = false;
    // Equal times pass too. With a best of 300 and a time of 280 the best becomes 280, and a
    // repeated call compares 280 with 280 and stores the same value again.
    if (BestTime >= timetaken) {
        BestTime = timetaken;
        prefs::write(prefs(), keys::timetakenBEST_timetakenBEST, timetaken);
    }
    show(*this, timertext2, "timertext2", std::string(kBestTime) + clock);
}
