/*
 * Blows out a building piece through one latched entry, DestroySeg, which a collision or an
 * outside caller can reach. It starts a routine that swaps the mesh for broken pieces at once and
 * then breaks the windows with random pauses between them. StartDebry is separate and is not
 * called by the blow-out.
 */
#include "destruction/DestroyAllwindows.hpp"

#include "contract/SceneContract.hpp"
#include "destruction/PartOps.hpp"
#include "destruction/WindowDoor.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/fields/fields.hpp"

using namespace destruction;

void DestroyAllwindows::describe(pf::TypeBuilder<DestroyAllwindows>& t) {
    using T = DestroyAllwindows;
    t.field("Window1", pf::field(&T::Window1));
    t.field("Window2", pf::field(&T::Window2));
    t.field("Window3", pf::field(&T::Window3));
    t.field("Window4", pf::field(&T::Window4));
    t.field("Window5", pf::field(&T::Window5));
    t.field("Window6", pf::field(&T::Window6));
    t.field("Segment1", pf::field(&T::Segment1));
    t.field("Segment2", pf::field(&T::Segment2));
    t.field("Segment3", pf::field(&T::Segment3));
    t.field("Segment4", pf::field(&T::Segment4));
    t.field("Segment5", pf::field(&T::Segment5));
    t.field("Segment6", pf::field(&T::Segment6));
    t.field("Segment7", pf::field(&T::Segment7));
    t.field("Debry1", pf::field(&T::Debry1));
    t.field("Debry2", pf::field(&T::Debry2));
    t.field("Debry3", pf::field(&T::Debry3));
}

void DestroyAllwindows::on_collision_enter(const pf::Collision& c) {
    if (c.other && c.other->object().compare_tag(tag::BuildingSegment)) DestroySeg();
}

bool DestroyAllwindows::DestroySeg() {
    // An inactive piece keeps its latch, so a later call can still start the blow-out.
    if (!Once || !object().active()) return false;
    // Cleared before the routine starts, so further contacts cannot start a second one.
    Once = false;
    start_routine(DestroyGlass());
    return true;
}

void DestroyAllwindows::StartDebry() {
    for (const ObjectLink* d : {&Debry1, &Debry2, &Debry3}) show(*d);
}

pf::Routine DestroyAllwindows::DestroyGlass() {
    renderer_off(object());
    for (const ObjectLink* s : {&Segment1, &Segment2, &Segment3, &Segment4, &Segment5, &Segment6, &Segment7}) {
        show(*s);
        release(*s);
    }
    bool first = true;
    for (const ObjectLink* w : {&Window1, &Window2, &Window3, &Window4, &Window5, &Window6}) {
        // Tests whether the link was set at all; whether its object still exists is checked after
        // the wait.
        if (!*w) continue;  // unset windows are skipped, with their wait
        // The first set window breaks without a pause: with only Window2 and Window5 set there is
        // a single wait, before Window5.
        if (!first) co_await pf::wait(random().range(0.0f, kWindowGapMax));
        first = false;
        // The window may have gone while this waited.
        if (pf::Object* o = w->get())
            if (auto* pane = o->get_component<WindowDoor>()) pane->DestroyTotal();
    }
}
