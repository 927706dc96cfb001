/*
 * Draws the level's sky once at the start: one number picks a row of kGroups and switches on its
 * fighter groups, a second decides whether RandomTimerStuff runs the fly-by, which then goes on by
 * its own waits.
 */
#include "world/EnviromentControl.hpp"

#include "platform/core/random.hpp"
#include "platform/fields/fields.hpp"

namespace {
void switch_on(const pf::Handle<pf::Object>& o, bool on) {
    // A false flag leaves the group as it is instead of switching it off, so the groups must begin
    // inactive.
    if (pf::Object* p = o.get(); p && on) p->set_active(true);
}
}  // namespace

void EnviromentControl::describe(pf::TypeBuilder<EnviromentControl>& t) {
    t.field("FighterMig1", pf::field(&EnviromentControl::FighterMig1))
        .field("FighterMig2", pf::field(&EnviromentControl::FighterMig2))
        .field("F15", pf::field(&EnviromentControl::F15))
        .field("F16", pf::field(&EnviromentControl::F16))
        .field("FigherJets", pf::field(&EnviromentControl::FigherJets));
}

void EnviromentControl::on_start() {
    group_draw = random().range(1, kGroupDrawHi + 1);
    // The rows cover 1 to 53 without overlap, so one row applies: a draw of 45 falls in 41 to 48
    // and switches on both Mig groups.
    for (const Group& g : kGroups) {
        if (group_draw < g.lo || group_draw > g.hi) continue;
        switch_on(FighterMig1, g.mig1);
        switch_on(FighterMig2, g.mig2);
        switch_on(F15, g.f15);
        switch_on(F16, g.f16);
    }
    flyby_draw = random().range(1, kFlyByDrawHi + 1);
    if (flyby_draw >= kFlyByLo && flyby_draw <= kFlyByHi) start_routine(RandomTimerStuff());
}

pf::Routine EnviromentControl::RandomTimerStuff() {
    co_await pf::wait(double(random().range(kFirstWaitLo, kFirstWaitHi + 1)));
    for (int pass = 0; pass < 5; ++pass) {
        ++passes;
        // Resolved again after each wait, since the jets may be gone by then.
        if (pf::Object* jets = FigherJets.get()) jets->set_active(true);
        co_await pf::wait(kPassSeconds);
        if (pf::Object* jets = FigherJets.get()) jets->set_active(false);
        if (pass < 4) co_await pf::wait(double(random().range(1, kWaitsBetween[std::size_t(pass)] + 1)));
    }
}
