#pragma once
// A building made of stacked segments, on its top segment (tagged "ROOF", with a rigid body). The first
// hit loosens it: roof and top pieces may fall and the segment starts to sag. A second hit (or a total
// one) starts the collapse: each physics step the floors below are released one by one on their first
// step, with rising drag, and spin about random axes until the debris routine ends the spinning some
// 5.5 to 8 s later. The collapse starts once; later hits leave the building alone.
#include <array>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

class SegmentControl : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    // ---- settings (links may be empty)
    ObjectLink UpperSegment1, UpperSegment2, UpperSegmentRadarOther;  // top pieces that may fall on a first hit
    ObjectLink RoofSegmant1, RoofSegmant2, RoofSegmant3, RoofSegmant4, RoofSegmant5, RoofSegmant6,
        RoofSegmant7;  // roof pieces, each with a box collider (off until released) and a rigid body
    ObjectLink SegmentLower1, SegmentLower2, SegmentLower3, SegmentLower4, SegmentLower5,
        SegmentLower6;   // the floors below, each with a rigid body and a DestroyAllwindows
    ObjectLink SubRoofSeg;    // a roof piece with a DestroyAllwindows, blown out when floor 1 starts to fall
    ObjectLink CapturePoint;  // a mission target whose capture a hit resets

    // ---- state
    bool SecondHit = false;  // hit once already
    bool StopRot = true;     // no collapse running (set before the first frame)
    bool Once = true;        // the floor debris routine has not started
    bool O1 = true, O2 = true, O3 = true, O4 = true, O5 = true, O6 = true;  // floor N not yet released
    float RA = 0.0f, RA1 = 0.0f, RA2 = 0.0f;  // spin draws
    pf::Vec3 RD{0.0f}, RD1{0.0f}, RD2{0.0f};  // spin axes
    float TS1 = 0.0f, TS2 = 0.0f, TS3 = 0.0f, TS4 = 0.0f;  // spin speeds, degrees per second

    contract::StageLog stages;

    // The segment's own drag once loosened.
    static constexpr float kLooseDrag = 1.4f;

    static void describe(pf::TypeBuilder<SegmentControl>& t);
    void on_start() override;
    void on_physics_step() override;

    // Each returns whether a stage ran: the first hit, or the collapse.
    bool SegmentSemiDes();
    bool SegmentDestroy();

    bool collapsing() const { return collapsing_; }

    // One floor of the collapse: its link and release flag, the drag it falls with, and the axis and
    // speed of its spin (speed / divisor x frame time degrees per step).
    struct Floor {
        ObjectLink SegmentControl::*link;
        bool SegmentControl::*released_flag;
        float drag;
        pf::Vec3 SegmentControl::*axis;
        float SegmentControl::*speed;
        float divisor;
    };
    static const std::array<Floor, 6> kFloors;

private:
    void first_hit();
    void first_step_of_floor1(pf::Object& floor);
    pf::Routine DestroyDebry();
    bool collapsing_ = false;  // the collapse has started (it starts once)
};
