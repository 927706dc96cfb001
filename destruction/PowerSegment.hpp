#pragma once
// A segment of a power station, pylon or crane (tagged "PowerS2" before its first frame). It breaks
// when it lands on the ground, a "BuildingSegmant" or a "DoorWindow" (once by itself), or when a blast
// breaks it (only with DirectExpEffect): the main segment goes, its broken parts are shown and released,
// bits and dust appear, a fan on it stops turning and a crane's cab lets its sections fall. A later
// break shows the same parts again.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class PowerSegment : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    // ---- settings
    ObjectLink Segment1, Segment2, Segment3;  // broken parts, hidden before the first frame
    ObjectLink PArtBits, PArtDust;            // hidden effect objects
    ObjectLink OtherScriptDisable;            // an object whose RandomRotate stops when this breaks
    bool CraneCabControl = false;             // it carries a CraneCab
    bool DirectExpEffect = false;             // a blast's heavy band breaks it

    // ---- state
    ObjectLink MainSegmant;  // its own object
    bool OnceOnly1 = true;   // has not yet broken by landing
    bool OnceOnly2 = true;   // the fan has not yet been stopped

    contract::StageLog stages;

    static void describe(pf::TypeBuilder<PowerSegment>& t);
    void on_start() override;
    void on_trigger_enter(pf::Collider& other) override;

    // The break; returns true (it has no guard of its own and may run again).
    bool TotalDestroy();
};
