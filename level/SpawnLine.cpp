/*
 * Creates a targeting line when the object is enabled and destroys it on disable. Clone links the
 * two: CreateLine stores the line there and on_disable reads it.
 */
#include "level/SpawnLine.hpp"

#include "level/TargetLineSetting.hpp"
#include "platform/core/game.hpp"

void SpawnLine::describe(pf::TypeBuilder<SpawnLine>& t) {
    t.field("LineTargeter", pf::field(&SpawnLine::LineTargeter)).field("DelayInfo", pf::field(&SpawnLine::DelayInfo));
}

void SpawnLine::on_create() { Once = true; }

void SpawnLine::on_enable() {
    if (!Once) return;
    if (!DelayInfo) {
        CreateLine();
        // Only this immediate path clears Once, so later enables create no further line; the
        // delayed path leaves it set.
        Once = false;
        return;
    }
    start_routine(DelayedLine());
}

void SpawnLine::on_disable() {
    // A line still waiting would mark what is no longer a target.
    stop_all_routines();
    if (pf::Object* line = Clone.get()) game().destroy(line);
}

pf::Routine SpawnLine::DelayedLine() {
    co_await pf::wait(double(random().range(kDelayFrom, kDelayEnd)));
    CreateLine();
}

void SpawnLine::CreateLine() {
    pf::Object* line = LineTargeter.instantiate(game(), object().position(), object().rotation());
    if (!line) {
        missing("targeting line template (LineTargeter)");
        return;
    }
    // Stored before the component lookup, so on_disable can remove even a line without a
    // TargetLineSetting.
    Clone = line;
    if (auto* setting = line->get_component<TargetLineSetting>())
        setting->LinePositionEnd = &object();
    else
        missing("TargetLineSetting on the targeting line");
}
