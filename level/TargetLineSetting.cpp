/*
 * Draws a line and an end marker between two objects for a short spell. on_create can switch the
 * object off by a stored setting; on_start finds the start point and schedules StartLine and
 * DisableLine. Show gates the physics step, which then moves both line ends to the objects'
 * current positions. DisableLine, or the loss of the end object, finishes it by deactivating the
 * whole object.
 */
#include "level/TargetLineSetting.hpp"

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/render/renderer.hpp"
#include "platform/fields/fields.hpp"

using TLS = TargetLineSetting;

void TargetLineSetting::describe(pf::TypeBuilder<TargetLineSetting>& t) {
    t.method("StartLine", &TLS::StartLine).method("DisableLine", &TLS::DisableLine);
    t.field("Line", pf::field(&TLS::Line))
        .field("TargetCircle", pf::field(&TLS::TargetCircle))
        .field("InfoAlwaysOn", pf::field(&TLS::InfoAlwaysOn));
}

void TargetLineSetting::on_create() {
    if (InfoAlwaysOn) return;
    Targeting = prefs::read(prefs(), keys::TARGETSON);
    if (Targeting == flag::TARGETSOFF) object().set_active(false);
}

void TargetLineSetting::on_start() {
    LinePositionStart = find(obj::LINEspawn);
    if (!LinePositionStart) missing("\"LINEspawn\"");
    Show = false;
    if (pf::Object* marker = TargetCircle.get()) marker->set_active(false);
    // The two ranges do not overlap, so the start is due before the end: the line is up for 2.1 s
    // (4.9 to 7.0) to 3.3 s (4.5 to 7.8).
    invoke(&TLS::StartLine, random().range(kStartMin, kStartMax));
    invoke(&TLS::DisableLine, random().range(kEndMin, kEndMax));
}

void TargetLineSetting::StartLine() {
    Show = true;
    if (pf::Object* marker = TargetCircle.get()) marker->set_active(true);
}

void TargetLineSetting::on_physics_step() {
    if (!Show) return;
    const pf::Object* start = LinePositionStart.get();
    if (!start) return;
    const pf::Object* end = LinePositionEnd.get();
    if (!end) {
        // What it pointed at is gone.
        object().set_active(false);
        return;
    }
    if (pf::LineRenderer* line = Line.get()) {
        // Points 0 and 1 are written next, so the line needs at least two.
        if (line->position_count() < 2) line->set_position_count(2);
        line->set_position(0, start->position());
        line->set_position(1, end->position());
    } else {
        missing("line renderer (Line)");
    }
    if (pf::Object* marker = TargetCircle.get()) marker->set_position(end->position());
}

void TargetLineSetting::DisableLine() { object().set_active(false); }
