/*
 * Runs a building's collapse as a small state machine driven by hits and physics steps.
 * SegmentSemiDes and SegmentDestroy call each other: the first tracks hits, the second draws axes
 * and speeds and clears StopRot, which lets on_physics_step work through kFloors. Floor 1's first
 * step starts DestroyDebry, and that routine sets StopRot again at its end. StopRot thus tells
 * whether floors spin now, while collapsing_ stays set and keeps a second collapse from starting.
 */
#include "destruction/SegmentControl.hpp"

#include "contract/SceneContract.hpp"
#include "destruction/DestroyAllwindows.hpp"
#include "destruction/PartOps.hpp"
#include "level/LEVELtargets.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/fields/fields.hpp"

using namespace destruction;

// The order matters: row 0 is floor 1, which on_physics_step and DestroyDebry treat apart. Six
// floors share three axes and four speeds: floors 2, 5 and 6 all use TS2, but 5 and 6 divide it by
// 1.4 instead of 1.1 and so turn slower.
const std::array<SegmentControl::Floor, 6> SegmentControl::kFloors{{
    {&SegmentControl::SegmentLower1, &SegmentControl::O1, 1.5f, &SegmentControl::RD, &SegmentControl::TS1, 1.0f},
    {&SegmentControl::SegmentLower2, &SegmentControl::O2, 2.0f, &SegmentControl::RD1, &SegmentControl::TS2, 1.1f},
    {&SegmentControl::SegmentLower3, &SegmentControl::O3, 2.5f, &SegmentControl::RD, &SegmentControl::TS3, 1.2f},
    {&SegmentControl::SegmentLower4, &SegmentControl::O4, 3.0f, &SegmentControl::RD2, &SegmentControl::TS4, 1.3f},
    {&SegmentControl::SegmentLower5, &SegmentControl::O5, 3.5f, &SegmentControl::RD1, &SegmentControl::TS2, 1.4f},
    {&SegmentControl::SegmentLower6, &SegmentControl::O6, 3.8f, &SegmentControl::RD, &SegmentControl::TS2, 1.4f},
}};

namespace {

// Turns about the object's own axes. An axis of three equal draws can be zero: that turns nothing.
void spin(pf::Object& o, const pf::Vec3& axis, float degrees) { o.rotate(axis, degrees, pf::Space::Self); }

DestroyAllwindows* windows_of(const SegmentControl::ObjectLink& o) {
    return o ? o->get_component<DestroyAllwindows>() : nullptr;
}

constexpr std::array<SegmentControl::ObjectLink SegmentControl::*, 7> kRoofPieces{
    &SegmentControl::RoofSegmant1, &SegmentControl::RoofSegmant2, &SegmentControl::RoofSegmant3,
    &SegmentControl::RoofSegmant4, &SegmentControl::RoofSegmant5, &SegmentControl::RoofSegmant6,
    &SegmentControl::RoofSegmant7};
constexpr std::array<SegmentControl::ObjectLink SegmentControl::*, 3> kTopPieces{
    &SegmentControl::UpperSegment1, &SegmentControl::UpperSegment2, &SegmentControl::UpperSegmentRadarOther};

}  // namespace

void SegmentControl::describe(pf::TypeBuilder<SegmentControl>& t) {
    using T = SegmentControl;
    t.field("UpperSegment1", pf::field(&T::UpperSegment1));
    t.field("UpperSegment2", pf::field(&T::UpperSegment2));
    t.field("UpperSegmentRadarOther", pf::field(&T::UpperSegmentRadarOther));
    t.field("RoofSegmant1", pf::field(&T::RoofSegmant1));
    t.field("RoofSegmant2", pf::field(&T::RoofSegmant2));
    t.field("RoofSegmant3", pf::field(&T::RoofSegmant3));
    t.field("RoofSegmant4", pf::field(&T::RoofSegmant4));
    t.field("RoofSegmant5", pf::field(&T::RoofSegmant5));
    t.field("RoofSegmant6", pf::field(&T::RoofSegmant6));
    t.field("RoofSegmant7", pf::field(&T::RoofSegmant7));
    t.field("SegmentLower1", pf::field(&T::SegmentLower1));
    t.field("SegmentLower2", pf::field(&T::SegmentLower2));
    t.field("SegmentLower3", pf::field(&T::SegmentLower3));
    t.field("SegmentLower4", pf::field(&T::SegmentLower4));
    t.field("SegmentLower5", pf::field(&T::SegmentLower5));
    t.field("SegmentLower6", pf::field(&T::SegmentLower6));
    t.field("SubRoofSeg", pf::field(&T::SubRoofSeg));
    t.field("CapturePoint", pf::field(&T::CapturePoint));
}

void SegmentControl::on_start() {
    Once = true;
    // A hit before the first frame may already have started the collapse; setting StopRot then
    // would halt it.
    if (!collapsing_) StopRot = true;
    for (auto piece : kRoofPieces)
        if (pf::Object* o = (this->*piece).get()) enable_first<pf::BoxCollider>(o, false);
}

// Roof pieces 1 in 2, top pieces 1 in 4 fall; the segment itself loosens.
void SegmentControl::first_hit() {
    // A second hit draws again for the same pieces, so over two hits a linked roof piece falls
    // with chance 3 in 4 and a top piece with 7 in 16.
    for (auto piece : kRoofPieces) {
        pf::Object* o = (this->*piece).get();
        if (!o || !draw_hits(random(), 2, 3, 3)) continue;
        enable_first<pf::BoxCollider>(o, true);
        o->detach();
        fall(o);
    }
    for (auto piece : kTopPieces) {
        pf::Object* o = (this->*piece).get();
        if (!o || !draw_hits(random(), 1, 4, 4)) continue;
        o->detach();
        fall(o);
    }
    fall_with_drag(&object(), kLooseDrag);
}

bool SegmentControl::SegmentSemiDes() {
    // Every hit resets the building's capture, also after its collapse began.
    if (CapturePoint)
        if (auto* target = CapturePoint->get_component<LEVELtargets>()) target->Destroyedsoreset();
    if (collapsing_) return false;
    if (SecondHit) {
        object().set_tag(tag::Untagged);
        // SecondHit is already true, so SegmentDestroy does not call back. Afterwards first_hit
        // runs once more and both stages are noted, the collapse first.
        SegmentDestroy();
    }
    SecondHit = true;
    first_hit();
    return stages.note(true, "SegmentSemiDes");
}

bool SegmentControl::SegmentDestroy() {
    // Once the collapse runs, later hits neither restart it nor wake floors that have settled.
    if (collapsing_) return false;
    // A total hit on an untouched building takes the first hit too. This must come before
    // collapsing_ is set, because SegmentSemiDes does no more than reset the capture while that
    // flag is up.
    if (!SecondHit) SegmentSemiDes();
    collapsing_ = true;
    StopRot = false;
    RA = static_cast<float>(random().range(-360, 360));
    RA1 = static_cast<float>(random().range(-360, 360));
    RA2 = static_cast<float>(random().range(-360, 360));
    // All three components are equal, so the axes lie on one diagonal and the sign of a draw sets
    // the direction of turn.
    RD = pf::Vec3(RA);
    RD1 = pf::Vec3(RA1);
    RD2 = pf::Vec3(RA2);
    for (float* ts : {&TS1, &TS2, &TS3, &TS4}) *ts = random().range(0.1f, 8.0f);
    return stages.note(true, "SegmentDestroy");
}

void SegmentControl::first_step_of_floor1(pf::Object& floor) {
    if (Once) {
        start_routine(DestroyDebry());
        Once = false;
    }
    fall_with_drag(&object(), kLooseDrag);
    if (DestroyAllwindows* sub = windows_of(SubRoofSeg)) sub->DestroySeg();
    fall_with_drag(&floor, kFloors[0].drag);
}

void SegmentControl::on_physics_step() {
    if (StopRot) return;
    const float dt = static_cast<float>(time().delta);
    for (std::size_t i = 0; i < kFloors.size(); ++i) {
        const Floor& f = kFloors[i];
        pf::Object* floor = (this->*f.link).get();
        if (!floor) continue;
        bool& first = this->*f.released_flag;
        // Linked floors are all released within the first step of the collapse, in table order;
        // the cleared flag keeps later steps from setting the drag again.
        if (first) {
            first = false;
            if (i == 0)
                first_step_of_floor1(*floor);
            else
                fall_with_drag(floor, f.drag);
        }
        // For example, a speed of 6.5 on floor 4 (divisor 1.3) with a 0.02 s step gives 6.5 / 1.3
        // x 0.02 = 0.1 degrees.
        const float degrees = this->*f.speed / f.divisor * dt;
        const pf::Vec3& axis = this->*f.axis;
        if (i == 0) spin(object(), axis, degrees);
        spin(*floor, axis, degrees);
    }
}

// Debris of floors 6 down to 1, then the spinning ends (the pieces keep falling under physics).
pf::Routine SegmentControl::DestroyDebry() {
    // The index runs from 5 to 1, which is floors 6 to 2; floor 1 follows the loop with a longer
    // wait. A missing floor still takes its wait, so the loop lasts 5 x 0.5 = 2.5 to 5 x 0.8 = 4
    // s, and the final 3 to 4 s bring the total to 5.5 to 8 s.
    for (std::size_t i = kFloors.size(); i-- > 1;) {
        if (DestroyAllwindows* w = windows_of(this->*kFloors[i].link)) w->StartDebry();
        co_await pf::wait(random().range(0.5f, 0.8f));
    }
    if (DestroyAllwindows* w = windows_of(SegmentLower1)) w->StartDebry();
    co_await pf::wait(random().range(3.0f, 4.0f));
    StopRot = true;
}
