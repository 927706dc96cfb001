/*
 * Plays a fixed timetable once: on_start launches one routine, which sleeps until an entry is due
 * and then switches the linked object on or off. The table holds member pointers, so one static
 * table serves every component with its own links.
 */
#include "aircraft/DroneCam.hpp"

#include "platform/core/game.hpp"

// Keep the entries in rising time order: the routine walks them in sequence, and an entry placed
// after a later one would be applied late.
const std::array<DroneCam::Change, 10> DroneCam::kTimetable{{
    {3.0, &DroneCam::Bar0, false},
    {6.0, &DroneCam::Bar1, false},
    {9.0, &DroneCam::Bar2, false},
    {12.0, &DroneCam::Bar3, false},
    {15.0, &DroneCam::Bar4, false},
    {16.5, &DroneCam::TextLowSignal, true},
    {17.5, &DroneCam::ExtraGrain, true},
    {18.0, &DroneCam::Bar5, false},
    {21.0, &DroneCam::Bar6, false},
    {24.0, &DroneCam::Bar7, false},
}};

void DroneCam::describe(pf::TypeBuilder<DroneCam>& t) {
    t.field("Bar0", pf::field(&DroneCam::Bar0));
    t.field("Bar1", pf::field(&DroneCam::Bar1));
    t.field("Bar2", pf::field(&DroneCam::Bar2));
    t.field("Bar3", pf::field(&DroneCam::Bar3));
    t.field("Bar4", pf::field(&DroneCam::Bar4));
    t.field("Bar5", pf::field(&DroneCam::Bar5));
    t.field("Bar6", pf::field(&DroneCam::Bar6));
    t.field("Bar7", pf::field(&DroneCam::Bar7));
    t.field("TextLowSignal", pf::field(&DroneCam::TextLowSignal));
    t.field("ExtraGrain", pf::field(&DroneCam::ExtraGrain));
}

void DroneCam::on_start() { start_routine(FadeSignal()); }

pf::Routine DroneCam::FadeSignal() {
    // Each change is due at its time from the start, not from the one before.
    const double start = time().time;
    for (const Change& c : kTimetable) {
        // With start at 100.0 and the clock at 115.02, the 16.5 entry waits 1.48 s, so a late
        // wake-up does not add to the next wait.
        const double wait = start + c.time - time().time;
        if (wait > 0.0) co_await pf::wait(wait);
        if (pf::Object* o = (this->*c.part).get()) o->set_active(c.on);
    }
}
