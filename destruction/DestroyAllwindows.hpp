#pragma once
// A floor or roof piece of a collapsing building. The first time it touches a "BuildingSegment" (or
// its building starts to fall) it blows out: its own mesh goes, its broken pieces are shown and
// released, and its windows shatter one after the other, 0 to 0.4 s apart. StartDebry shows its
// debris objects.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

class DestroyAllwindows : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    ObjectLink Window1, Window2, Window3, Window4, Window5, Window6;  // objects with a WindowDoor
    ObjectLink Segment1, Segment2, Segment3, Segment4, Segment5, Segment6, Segment7;  // hidden broken pieces
    ObjectLink Debry1, Debry2, Debry3;  // hidden debris objects
    bool Once = true;  // not yet blown out

    static constexpr float kWindowGapMax = 0.4f;  // seconds between two windows, drawn from 0..this

    static void describe(pf::TypeBuilder<DestroyAllwindows>& t);
    void on_collision_enter(const pf::Collision& c) override;

    // Starts the blow-out; true when it started (once, and only while the piece is in the scene).
    bool DestroySeg();
    // Shows the debris objects.
    void StartDebry();

private:
    pf::Routine DestroyGlass();
};
